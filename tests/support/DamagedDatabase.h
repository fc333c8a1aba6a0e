// Damages an SQLite file the way a failing disk does: one page overwritten
// with junk. Read straight from the file format, not through SQLite, so the
// pages hit are the ones meant.
#pragma once

#include "FileBytes.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace orvanel::testing {

// The page size from the file's header; 0 when the file is no SQLite file.
int sqlitePageSize(const QByteArray& file);

// The child pages of an interior table page, left to right (the right-most
// pointer last); empty when the page is not an interior table page.
QList<quint32> interiorChildPages(const QByteArray& file, quint32 page);

// Overwrites page number page (counted from 1) with 0xA5 bytes.
bool overwritePage(const QString& path, quint32 page);

} // namespace orvanel::testing
