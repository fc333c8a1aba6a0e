// The program's pictures, each loaded from the resource folder the first time
// it is asked for and kept for the rest of the run. A missing file gives a null
// pixmap and is looked for again on the next call.
#pragma once

#include <QPixmap>
#include <QString>

namespace orvanel::shell::images {

// Where the pictures are read from (the bundle's Resources folder); set at start-up.
void setResourceFolder(const QString& folder);

QPixmap loadlist();
QPixmap ascendingsort();
QPixmap clearbothlists();
QPixmap descendingsort();
QPixmap nosort();
QPixmap preferences();
QPixmap quit();
QPixmap savesortedlist();
QPixmap saveunsortedlist();
QPixmap orvanel();
QPixmap share();
QPixmap ukraine();

} // namespace orvanel::shell::images
