/*
 * Reads the raw bytes of an SQLite database file to find its page size and the children of an
 * interior table b-tree page, and overwrites one page with a fixed byte to damage the file.
 * sqlitePageSize returns 0 for a file under 100 bytes or without the header string, and each
 * caller then gives up.
 */
#include "DamagedDatabase.h"

#include <QFile>

namespace orvanel::testing {

namespace {

quint32 bigEndian(const QByteArray& bytes, qsizetype at, int length)
{
    quint32 value = 0;
    for (int i = 0; i < length; ++i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

} // namespace

int sqlitePageSize(const QByteArray& file)
{
    if (file.size() < 100 || !file.startsWith(QByteArray("SQLite format 3\0", 16)))
        return 0;
    const quint32 size = bigEndian(file, 16, 2);
    // The two-byte field can't hold 65536, so the format stores 1 for it.
    return size == 1 ? 65536 : int(size);
}

QList<quint32> interiorChildPages(const QByteArray& file, quint32 page)
{
    const int pageSize = sqlitePageSize(file);
    if (pageSize == 0 || page == 0 || qsizetype(page) * pageSize > file.size())
        return {};
    const qsizetype start = qsizetype(page - 1) * pageSize;
    const qsizetype header = start + (page == 1 ? 100 : 0);
    if (quint8(file[header]) != 0x05) // interior table b-tree page
        return {};
    const quint32 cells = bigEndian(file, header + 3, 2);
    QList<quint32> children;
    for (quint32 i = 0; i < cells; ++i) {
        const quint32 cell = bigEndian(file, header + 12 + 2 * i, 2);
        children << bigEndian(file, start + cell, 4);
    }
    // The right-most child pointer at header offset 8 comes last, after one child per cell.
    children << bigEndian(file, header + 8, 4);
    return children;
}

bool overwritePage(const QString& path, quint32 page)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const int pageSize = sqlitePageSize(file.read(100));
    if (pageSize == 0 || !file.seek(qint64(page - 1) * pageSize))
        return false;
    return file.write(QByteArray(pageSize, '\xA5')) == pageSize;
}

} // namespace orvanel::testing
