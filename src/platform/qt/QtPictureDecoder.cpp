// QImageReader behind the picture decoder interface. The reader's own
// allocation limit keeps a hostile header from asking for a huge image.
#include "platform/qt/QtPictureDecoder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace orvanel::platform {

namespace {

std::optional<DecodedPicture> fromReader(QImageReader& reader)
{
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    DecodedPicture picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.image = QVariant::fromValue(image);
    return picture;
}

// The header only: canRead() and size() stop before the pixel data.
std::optional<DecodedPicture> measureWith(QImageReader& reader)
{
    if (!reader.canRead())
        return std::nullopt;
    DecodedPicture picture;
    const QSize size = reader.size();
    if (size.isValid()) {
        picture.width = size.width();
        picture.height = size.height();
    }
    return picture;
}

QByteArray formatOf(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Png: return "png";
    case PictureKind::Jpeg: return "jpeg";
    default: return {};
    }
}

// Decoding and measuring try the same readers in the same order.
std::optional<DecodedPicture> withBytesReader(QByteArrayView bytes, PictureKind kind,
                                              std::optional<DecodedPicture> (*step)(QImageReader&))
{
    QByteArray data = bytes.toByteArray();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // The kind is a hint: PNG data marked as JPEG still decodes.
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    if (auto picture = step(reader))
        return picture;
    buffer.seek(0);
    QImageReader hinted(&buffer, formatOf(kind));
    return step(hinted);
}

// A file is read by its content, whatever its name says, for both.
std::optional<DecodedPicture> withFileReader(const QString& path, std::optional<DecodedPicture> (*step)(QImageReader&))
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return step(reader);
}

} // namespace

std::optional<DecodedPicture> QtPictureDecoder::decodeBytes(QByteArrayView bytes, PictureKind kind)
{
    return withBytesReader(bytes, kind, fromReader);
}

std::optional<DecodedPicture> QtPictureDecoder::decodeFile(const QString& path, PictureKind)
{
    return withFileReader(path, fromReader);
}

std::optional<DecodedPicture> QtPictureDecoder::measureBytes(QByteArrayView bytes, PictureKind kind)
{
    return withBytesReader(bytes, kind, measureWith);
}

std::optional<DecodedPicture> QtPictureDecoder::measureFile(const QString& path, PictureKind)
{
    return withFileReader(path, measureWith);
}

std::optional<DecodedPicture> QtPictureDecoder::redraw(const DecodedPicture& picture, int width, int height)
{
    if (width <= 0 || height <= 0)
        return std::nullopt;
    QImage canvas(width, height, QImage::Format_ARGB32);
    if (canvas.isNull())
        return std::nullopt;
    canvas.fill(Qt::transparent);
    const QImage source = picture.image.value<QImage>();
    if (!source.isNull()) {
        QPainter painter(&canvas);
        painter.drawImage(0, 0, source);
    }
    DecodedPicture result;
    result.width = width;
    result.height = height;
    result.image = QVariant::fromValue(canvas);
    return result;
}

} // namespace orvanel::platform
