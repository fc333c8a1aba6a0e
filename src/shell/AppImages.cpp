#include "AppImages.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>

namespace orvanel::shell::images {

namespace {

struct Cache {
    QString folder;
    QPixmap loadlist, ascendingsort, clearbothlists, descendingsort, nosort, preferences, quit, savesortedlist,
        saveunsortedlist, orvanel, share, ukraine;
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

// One picture: hand out the kept one, else read the file; only a picture that
// loaded is kept, so a missing file is looked for again next time.
QPixmap picture(QPixmap Cache::*slot, const char* fileName)
{
    Cache& c = cache();
    QPixmap& kept = c.*slot;
    if (!kept.isNull())
        return kept;
    if (c.folder.isEmpty())
        return {};
    // Opened by its exact name (a reader given a path would also try the name
    // with extensions added); the format is recognised from the content, so
    // the two names without an extension load like the others.
    QFile file(QDir(c.folder).filePath(QString::fromLatin1(fileName)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    kept = QPixmap::fromImage(image);
    return kept;
}

} // namespace

void setResourceFolder(const QString& folder)
{
    Cache& c = cache();
    if (c.folder == folder)
        return;
    c = Cache{};
    c.folder = folder;
}

QString resourceFolder() { return cache().folder; }

QPixmap loadlist() { return picture(&Cache::loadlist, "loadlist.png"); }
QPixmap ascendingsort() { return picture(&Cache::ascendingsort, "ascendingsort.png"); }
QPixmap clearbothlists() { return picture(&Cache::clearbothlists, "clearbothlists.png"); }
QPixmap descendingsort() { return picture(&Cache::descendingsort, "descendingsort.png"); }
QPixmap nosort() { return picture(&Cache::nosort, "nosort.png"); }
QPixmap preferences() { return picture(&Cache::preferences, "preferences.png"); }
QPixmap quit() { return picture(&Cache::quit, "quit.png"); }
QPixmap savesortedlist() { return picture(&Cache::savesortedlist, "savesortedlist.png"); }
QPixmap saveunsortedlist() { return picture(&Cache::saveunsortedlist, "saveunsortedlist.png"); }
QPixmap orvanel() { return picture(&Cache::orvanel, "orvanel.png"); }
QPixmap share() { return picture(&Cache::share, "share"); }
QPixmap ukraine() { return picture(&Cache::ukraine, "ukraine"); }

QPixmap tinted(const QPixmap& templateImage, const QColor& colour)
{
    if (templateImage.isNull())
        return templateImage;
    QPixmap result(templateImage.size());
    result.setDevicePixelRatio(templateImage.devicePixelRatio());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawPixmap(0, 0, templateImage);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRect(QPoint(0, 0), templateImage.deviceIndependentSize().toSize()), colour);
    painter.end();
    return result;
}

} // namespace orvanel::shell::images
