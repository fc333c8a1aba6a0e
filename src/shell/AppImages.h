// The program's pictures, each loaded from the resource folder the first time
// it is asked for and kept for the rest of the run. A missing file gives a null
// pixmap and is looked for again on the next call.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace orvanel::shell::images {

// Where the pictures are read from (the bundle's Resources folder); set at
// start-up. Pointing it at another folder forgets the pictures kept so far,
// which belong to the old folder.
void setResourceFolder(const QString& folder);
QString resourceFolder();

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

// The toolbar pictures are template images: black shapes on transparency that
// take the colour of the text around them. This paints a template in the given
// colour (the palette's button text in a light or a dark appearance).
QPixmap tinted(const QPixmap& templateImage, const QColor& colour);

} // namespace orvanel::shell::images
