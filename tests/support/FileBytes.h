// A file's bytes as they are on disk, for tests that check what was written
// (or that nothing was), and a file written whole before a test reads it.
#pragma once

#include <QByteArray>
#include <QString>

namespace orvanel::testing {

// Empty when the file cannot be read.
QByteArray fileBytes(const QString& path);

// Replaces the file's content with bytes; false when it cannot be written.
bool writeFileBytes(const QString& path, const QByteArray& bytes);

} // namespace orvanel::testing
