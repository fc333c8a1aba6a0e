// libFuzzer target: any bytes through the whole reader into a headless pane.
// The reader's own out-of-bounds error (odd picture data) is an expected
// outcome; anything else that escapes, crashes, leaks or hangs is a finding.
#include "platform/HeadlessTextPane.h"
#include "platform/PictureDecoder.h"
#include "rtf/reader/TextAreaRTFReader.h"

#include <cstddef>
#include <cstdint>

namespace {

// Answers every picture so that the temporary-file and canvas paths run.
class FuzzDecoder : public orvanel::platform::PictureDecoder {
public:
    std::optional<orvanel::platform::DecodedPicture> decodeBytes(QByteArrayView bytes,
                                                                 orvanel::platform::PictureKind) override
    {
        if (bytes.size() < 2)
            return std::nullopt;
        return orvanel::platform::DecodedPicture{int(uchar(bytes[0])), int(uchar(bytes[1])), {}};
    }
    std::optional<orvanel::platform::DecodedPicture> decodeFile(const QString&, orvanel::platform::PictureKind) override
    {
        return orvanel::platform::DecodedPicture{3, 4, {}};
    }
    std::optional<orvanel::platform::DecodedPicture> measureBytes(QByteArrayView bytes,
                                                                  orvanel::platform::PictureKind kind) override
    {
        return decodeBytes(bytes, kind);
    }
    std::optional<orvanel::platform::DecodedPicture> measureFile(const QString& path,
                                                                 orvanel::platform::PictureKind kind) override
    {
        return decodeFile(path, kind);
    }
    std::optional<orvanel::platform::DecodedPicture> redraw(const orvanel::platform::DecodedPicture&, int width,
                                                            int height) override
    {
        if (width <= 0 || height <= 0 || qint64(width) * height > 16 * 1024 * 1024)
            __builtin_trap(); // the reader must keep the canvas sane
        return orvanel::platform::DecodedPicture{width, height, {}};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    orvanel::platform::HeadlessTextPane pane;
    FuzzDecoder decoder;
    {
        orvanel::rtf::TextAreaRTFReader reader(pane, true, &decoder);
        try {
            reader.parseBytes(bytes);
        } catch (const orvanel::rtf::RTFOutOfBoundsError&) {
        }
    }
    // The pane must stay consistent with what was appended.
    const QString text = pane.plainText();
    qsizetype covered = 0;
    for (const auto& run : pane.styleRuns()) {
        if (run.start != covered || run.length <= 0)
            __builtin_trap();
        covered += run.length;
    }
    if (covered != text.size())
        __builtin_trap();
    return 0;
}
