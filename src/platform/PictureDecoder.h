// Decoding picture bytes (from RTF \pict groups) into an image the platform
// can show. The Qt implementation uses QImageReader; tests use fakes.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <optional>

namespace orvanel::platform {

enum class PictureKind {
    Png,      // \pngblip
    Jpeg,     // \jpegblip
    MacPict,  // \macpict, with its 512-byte file header in front
    Metafile, // \emfblip, \wmetafile, \pmmetafile, \dibitmap, \wbitmap
};

struct DecodedPicture {
    int width = 0;
    int height = 0;
    QVariant image; // the platform's image (a QImage in the Qt implementation); empty when only measured
};

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;

    // The picture held by the bytes, or nothing when they are no picture the
    // platform can read.
    virtual std::optional<DecodedPicture> decodeBytes(QByteArrayView bytes, PictureKind kind) = 0;

    // The same for a picture file on disk.
    virtual std::optional<DecodedPicture> decodeFile(const QString& path, PictureKind kind) = 0;

    // For a caller that shows no pixels: whether the bytes (or the file) hold
    // a picture the platform can read, and its size, from its header alone.
    // No pixels are decoded; the result's image is empty (its size is 0 x 0
    // when the format does not state one up front).
    virtual std::optional<DecodedPicture> measureBytes(QByteArrayView bytes, PictureKind kind) = 0;
    virtual std::optional<DecodedPicture> measureFile(const QString& path, PictureKind kind) = 0;

    // A new width x height canvas (32 bits per pixel) with the picture drawn
    // unscaled at its top-left corner; the caller keeps the size sane.
    virtual std::optional<DecodedPicture> redraw(const DecodedPicture& picture, int width, int height) = 0;
};

} // namespace orvanel::platform
