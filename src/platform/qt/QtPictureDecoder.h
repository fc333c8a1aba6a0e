// Pictures decoded with Qt's image readers.
#pragma once

#include "platform/PictureDecoder.h"

namespace orvanel::platform {

// Decodes or measures pictures held in bytes or files, and redraws a decoded picture at its top
// left onto a transparent canvas of a given size; each method returns an empty optional when
// reading or drawing fails.
class QtPictureDecoder final : public PictureDecoder {
public:
    std::optional<DecodedPicture> decodeBytes(QByteArrayView bytes, PictureKind kind) override;
    std::optional<DecodedPicture> decodeFile(const QString& path, PictureKind kind) override;
    std::optional<DecodedPicture> measureBytes(QByteArrayView bytes, PictureKind kind) override;
    std::optional<DecodedPicture> measureFile(const QString& path, PictureKind kind) override;
    std::optional<DecodedPicture> redraw(const DecodedPicture& picture, int width, int height) override;
};

} // namespace orvanel::platform
