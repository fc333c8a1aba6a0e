// An RTF list file with pictures, loaded through the list loader with the
// program's own picture decoder: the pictures are measured, never decoded, and
// the text arrives whole.
#include "DocumentsFixture.h"

#include "platform/qt/QtPictureDecoder.h"
#include "platform/qt/QtServices.h"

#include <QFile>

using namespace orvanel;

namespace {

// Passes every call on to the real decoder and notes what it was asked:
// the kind, whether pixels were wanted and whether a picture came back.
class CountingDecoder final : public platform::PictureDecoder {
public:
    struct Call {
        platform::PictureKind kind;
        bool pixels;
        bool picture;
        bool operator==(const Call&) const = default;
    };
    explicit CountingDecoder(platform::PictureDecoder& real)
        : real_(real)
    {
    }
    std::optional<platform::DecodedPicture> decodeBytes(QByteArrayView bytes, platform::PictureKind kind) override
    {
        return noted(real_.decodeBytes(bytes, kind), kind, true);
    }
    std::optional<platform::DecodedPicture> decodeFile(const QString& path, platform::PictureKind kind) override
    {
        return noted(real_.decodeFile(path, kind), kind, true);
    }
    std::optional<platform::DecodedPicture> measureBytes(QByteArrayView bytes, platform::PictureKind kind) override
    {
        return noted(real_.measureBytes(bytes, kind), kind, false);
    }
    std::optional<platform::DecodedPicture> measureFile(const QString& path, platform::PictureKind kind) override
    {
        return noted(real_.measureFile(path, kind), kind, false);
    }
    std::optional<platform::DecodedPicture> redraw(const platform::DecodedPicture& picture, int width,
                                                   int height) override
    {
        calls.push_back({platform::PictureKind::Metafile, true, true});
        return real_.redraw(picture, width, height);
    }
    std::vector<Call> calls;

private:
    std::optional<platform::DecodedPicture> noted(std::optional<platform::DecodedPicture> picture,
                                                  platform::PictureKind kind, bool pixels)
    {
        calls.push_back({kind, pixels, picture.has_value()});
        return picture;
    }
    platform::PictureDecoder& real_;
};

class RtfPicturesThroughServices : public orvanel::testing::DocumentsFixture {
protected:
    void SetUp() override
    {
        services.pictures = decoder();
        DocumentsFixture::SetUp();
    }
    virtual platform::PictureDecoder* decoder() { return program.services().pictures; }

    void load()
    {
        const QString target = home.documents() + QStringLiteral("/pictures.rtf");
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORVANEL_TEST_DATA "/picturelist.rtf"), target));
        dialogs.openChoices.push_back(target);
        docs->loadlist();
    }

    platform::QtServices program;
};

class CountedPictures : public RtfPicturesThroughServices {
protected:
    platform::PictureDecoder* decoder() override
    {
        counting = std::make_unique<CountingDecoder>(*program.services().pictures);
        return counting.get();
    }
    std::unique_ptr<CountingDecoder> counting;
};

const QString kListText = QString::fromUtf8("pear\napple\nplum\ncaf\xC3\xA9\n");

} // namespace

TEST_F(RtfPicturesThroughServices, programServicesDecodePicturesAndTheTextStaysWhole)
{
    ASSERT_NE(dynamic_cast<platform::QtPictureDecoder*>(program.services().pictures), nullptr);
    load();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(text(controls.TextArea1), kListText);
    EXPECT_EQ(controls.unsortedcount->text(), QStringLiteral("4"));
}

TEST_F(CountedPictures, loaderHandsTheServicesDecoderToTheReaderWhichAsksForNoPixels)
{
    load();
    EXPECT_EQ(text(controls.TextArea1), kListText);
    // The \*\shppict copy is a comment group and goes unread; the metafile's
    // junk bytes are no picture. The source pane shows no pictures, so none
    // is decoded: each is only measured.
    const std::vector<CountingDecoder::Call> expected = {
        {platform::PictureKind::Png, false, true},
        {platform::PictureKind::Metafile, false, false},
    };
    EXPECT_EQ(counting->calls, expected);
}
