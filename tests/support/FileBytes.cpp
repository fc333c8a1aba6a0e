/*
 * Reads a whole file at once; a missing or unreadable file gives empty bytes.
 */
#include "FileBytes.h"

#include <QFile>

namespace orvanel::testing {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace orvanel::testing
