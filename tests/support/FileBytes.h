// A file's bytes as they are on disk, for tests that check what was written
// (or that nothing was).
#pragma once

#include <QByteArray>
#include <QString>

namespace orvanel::testing {

// Empty when the file cannot be read.
QByteArray fileBytes(const QString& path);

} // namespace orvanel::testing
