// Replacing a file's content so that the file on disk is always either the
// old one or the complete new one, and a failure says why.
#pragma once

#include "platform/Result.h"

#include <QByteArrayView>
#include <QString>

namespace orvanel::platform {

// Writes bytes to path through a temporary file that replaces the old file
// only once every byte is on disk. On failure the reason ("No space left on
// device"), and the old file is left as it was.
Result<void> writeWholeFile(const QString& path, QByteArrayView bytes);

} // namespace orvanel::platform
