// The Qt picture decoder: what it decodes and what it measures without decoding.
#include "platform/qt/QtPictureDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvanel::platform;

namespace {

// A picture of one colour, as the PNG file bytes a document would hold.
QByteArray pngOf(int width, int height, QImage::Format format, Qt::GlobalColor colour)
{
    QImage image(width, height, format);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

TEST(QtPictureDecoder, decodesPngBytesAndRedrawsOnACanvas)
{
    const QByteArray png = pngOf(5, 7, QImage::Format_ARGB32, Qt::blue);

    QtPictureDecoder decoder;
    const auto picture = decoder.decodeBytes(png, PictureKind::Png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 5);
    EXPECT_EQ(picture->height, 7);
    EXPECT_FALSE(decoder.decodeBytes("not a picture", PictureKind::Jpeg));

    const auto canvas = decoder.redraw(*picture, 10, 3);
    ASSERT_TRUE(canvas);
    const QImage drawn = canvas->image.value<QImage>();
    EXPECT_EQ(drawn.size(), QSize(10, 3));
    EXPECT_EQ(drawn.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(drawn.pixelColor(9, 2).alpha(), 0);
}

TEST(QtPictureDecoder, measuresFromTheHeaderWithoutDecodingPixels)
{
    const QByteArray png = pngOf(3000, 2000, QImage::Format_RGB32, Qt::red);
    // Only the header and the first bytes of the pixel data are left: a
    // reader that decoded pixels could not answer with the size.
    const QByteArray headerOnly = png.left(100);

    QtPictureDecoder decoder;
    for (const QByteArray& bytes : {png, headerOnly}) {
        const auto picture = decoder.measureBytes(bytes, PictureKind::Png);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 3000);
        EXPECT_EQ(picture->height, 2000);
        EXPECT_FALSE(picture->image.isValid());
    }
    EXPECT_FALSE(decoder.decodeBytes(headerOnly, PictureKind::Png));
    EXPECT_FALSE(decoder.measureBytes("not a picture", PictureKind::Jpeg));

    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/picture");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(headerOnly);
    file.close();
    const auto fromFile = decoder.measureFile(path, PictureKind::Metafile);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->width, 3000);
    EXPECT_FALSE(decoder.measureFile(folder.path() + QStringLiteral("/none"), PictureKind::Metafile));
}
