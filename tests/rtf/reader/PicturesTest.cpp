// Pictures: decoding through the platform's decoder, the temporary file of
// the other picture kinds, the canvas and odd picture data.
#include "RecordingReader.h"

#include "platform/HeadlessTextPane.h"
#include "rtf/reader/TextAreaRTFReader.h"
#include "rtf/reader/TextAreaRTFUtilities.h"

#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvanel;
using orvanel::testing::RecordingReader;

namespace {

// Answers every picture with a 40 x 30 image and records what it was given.
class FakeDecoder : public platform::PictureDecoder {
public:
    // Each list records, in call order, the arguments the reader passed, so the tests can check
    // both which calls happened and what data they received.
    QList<QByteArray> bytes;
    QList<platform::PictureKind> kinds;
    QStringList paths;
    QList<QByteArray> fileContents;
    QList<QPair<int, int>> canvases;
    QList<QByteArray> measured; // bytes, or a file's contents, asked for their size only
    // When this is false, every decode and measure call returns no picture, which lets tests
    // exercise the reader's path for undecodable pictures.
    bool decodes = true;

    std::optional<platform::DecodedPicture> decodeBytes(QByteArrayView data, platform::PictureKind kind) override
    {
        bytes << data.toByteArray();
        kinds << kind;
        return decoded();
    }
    // The file is read while the call is still running, because the reader removes its temporary
    // file afterwards and leftovers() expects none to remain.
    std::optional<platform::DecodedPicture> decodeFile(const QString& path, platform::PictureKind kind) override
    {
        paths << path;
        kinds << kind;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            fileContents << file.readAll();
        return decoded();
    }
    std::optional<platform::DecodedPicture> measureBytes(QByteArrayView data, platform::PictureKind kind) override
    {
        measured << data.toByteArray();
        kinds << kind;
        return decoded();
    }
    // If the file cannot be opened, "<unreadable>" is recorded in its place, so the entry count in
    // measured still matches the number of calls.
    std::optional<platform::DecodedPicture> measureFile(const QString& path, platform::PictureKind kind) override
    {
        QFile file(path);
        measured << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
        kinds << kind;
        return decoded();
    }
    // The canvas size is recorded and a picture of exactly that size is returned, whatever picture
    // was passed in.
    std::optional<platform::DecodedPicture> redraw(const platform::DecodedPicture&, int width, int height) override
    {
        canvases << qMakePair(width, height);
        platform::DecodedPicture p;
        p.width = width;
        p.height = height;
        return p;
    }

private:
    // Every successful answer is 40 x 30, which is where the "picture 40x30" event in the first
    // test comes from.
    std::optional<platform::DecodedPicture> decoded() const
    {
        if (!decodes)
            return std::nullopt;
        platform::DecodedPicture p;
        p.width = 40;
        p.height = 30;
        return p;
    }
};

// SetUp points TMPDIR at a private temporary directory, so the temprtf* files the reader creates
// land there. leftovers() lists any that remain. TearDown restores the previous value.
class Pictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toUtf8());
    }
    void TearDown() override { qputenv("TMPDIR", oldTmp); }
    QStringList leftovers() const { return QDir(temp.path()).entryList({"temprtf*"}, QDir::Files); }

    QTemporaryDir temp;
    QByteArray oldTmp;
    FakeDecoder decoder;
};

// The text pane as it was before it declined pixels: every picture decoded.
class DecodingPaneReader : public rtf::TextAreaRTFReader {
public:
    using TextAreaRTFReader::TextAreaRTFReader;

protected:
    // Returning true makes this pane reader decode pictures through decodeBytes and decodeFile
    // instead of only measuring them, which the final test compares against.
    bool usesPicturePixels() const override { return true; }
};

// Hex digits split by newlines are joined before decoding: "4865" plus "6c6c6f" gives "Hello".
// Digits separated by spaces also pair up, so "ff d8" gives two bytes. PNG and JPEG never ask for
// a canvas.
TEST_F(Pictures, pngAndJpegDecodeFromBytesAcrossLines)
{
    RecordingReader reader(true, &decoder);
    reader.parseBytes("{\\rtf1 a{\\pict\\pngblip\\picw10\\pich10\n4865\n6c6c6f}b{\\pict\\jpegblip ff d8}c}");
    ASSERT_EQ(decoder.bytes.size(), 2);
    EXPECT_EQ(decoder.bytes[0], QByteArray("Hello"));
    EXPECT_EQ(decoder.bytes[1], QByteArray("\xff\xd8"));
    EXPECT_EQ(decoder.kinds, QList<platform::PictureKind>({platform::PictureKind::Png, platform::PictureKind::Jpeg}));
    EXPECT_TRUE(reader.events.contains("picture 40x30"));
    EXPECT_TRUE(decoder.canvases.isEmpty());

    // The same input in a pane yields only "abc": pictures add no characters to the plain text.
    platform::HeadlessTextPane pane;
    rtf::setRTF(pane, "{\\rtf1 a{\\pict\\pngblip\\picw10\\pich10\n4865\n6c6c6f}b{\\pict\\jpegblip ff d8}c}", true,
                &decoder);
    EXPECT_EQ(pane.plainText(), "abc");
}

// Metafile, Mac and EMF pictures are written to temprtf* files in TMPDIR. A Mac picture's file
// gets 512 zero bytes before its data. Only the metafile, which has \picw100 and \pich50, is
// redrawn, on a 100 x 50 canvas.
TEST_F(Pictures, otherKindsGoThroughATemporaryFileThatIsRemoved)
{
    RecordingReader reader(true, &decoder);
    reader.parseBytes("{\\rtf1{\\pict\\wmetafile8\\picw100\\pich50 0102}{\\pict\\macpict 0a}{\\pict\\emfblip 00}}");
    ASSERT_EQ(decoder.paths.size(), 3);
    for (const QString& path : decoder.paths) {
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith("temprtf")) << qPrintable(path);
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(temp.path()).absolutePath());
    }
    EXPECT_EQ(decoder.fileContents[0], QByteArray("\x01\x02"));
    EXPECT_EQ(decoder.fileContents[1], QByteArray(512, '\0') + QByteArray("\x0a"));
    EXPECT_EQ(decoder.canvases, (QList<QPair<int, int>>{{100, 50}}));
    EXPECT_TRUE(leftovers().isEmpty()) << qPrintable(leftovers().join(','));
}

// The nested \picprop group is skipped without ending the picture. The digits after it still
// decode to "Hello", and the pane shows only "x".
TEST_F(Pictures, aNestedGroupInsideThePictureLeavesItsStateAlone)
{
    RecordingReader reader(true, &decoder);
    reader.parseBytes("{\\rtf1{\\pict\\pngblip{\\picprop\\shplid1 zz}48656c6c6f}x}");
    ASSERT_EQ(decoder.bytes.size(), 1);
    EXPECT_EQ(decoder.bytes[0], QByteArray("Hello"));

    platform::HeadlessTextPane pane;
    rtf::setRTF(pane, "{\\rtf1{\\pict\\pngblip{\\picprop\\shplid1 zz}48656c6c6f}x}", true, &decoder);
    EXPECT_EQ(pane.plainText(), "x");
}

// \picw and \pich of 999999999999 are cut down so that the canvas has at most 16 * 1024 * 1024 =
// 16,777,216 pixels, and a width of at least 1.
TEST_F(Pictures, canvasSizeFromTheFileIsCapped)
{
    RecordingReader reader(true, &decoder);
    reader.parseBytes("{\\rtf1{\\pict\\wmetafile8\\picw999999999999\\pich999999999999 00}}");
    ASSERT_EQ(decoder.canvases.size(), 1);
    EXPECT_LE(qint64(decoder.canvases[0].first) * decoder.canvases[0].second, 16 * 1024 * 1024);
    EXPECT_GT(decoder.canvases[0].first, 0);
}

// The PNG picture reaches the decoder once and fails. The \pict without a kind word never reaches
// the decoder. No picture event is logged, and the picture flag is off once both groups have
// closed.
TEST_F(Pictures, undecodablePictureAndPictureWithoutKindGiveNothing)
{
    decoder.decodes = false;
    RecordingReader reader(true, &decoder);
    reader.parseBytes("{\\rtf1{\\pict\\pngblip 00}{\\pict 00}x}");
    EXPECT_FALSE(reader.events.join(',').contains("picture"));
    EXPECT_EQ(decoder.bytes.size(), 1);
    EXPECT_FALSE(reader.getPictureFlag());
}

TEST_F(Pictures, dataWrappedOverLinesOfAnyWidthReachesTheDecoderWhole)
{
    // Each line end is a word that cuts the digits into runs. Taking only the
    // last run would hand the decoder "f" here (an odd count) or, for lines of
    // even width, just the picture's tail; all the runs give its bytes.
    RecordingReader reader(true, &decoder);
    // The runs "486", "56c", "6c6" and "f" are separated by LF and by CRLF, and concatenate to
    // "48656c6c6f".
    reader.parseBytes("{\\rtf1{\\pict\\pngblip\\picw10\\pich10\n486\n56c\r\n6c6\nf}x}");
    ASSERT_EQ(decoder.bytes.size(), 1);
    EXPECT_EQ(decoder.bytes[0], QByteArray("Hello"));
}

TEST_F(Pictures, digitsThatDoNotPairUpLeaveOutThePictureNotTheText)
{
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {"{\\rtf1 before{\\pict\\pngblip abc}after}", "beforeafter"},
        {"{\\rtf1 before{\\pict\\pngblip 001\n12}after\\par next}", "beforeafter\nnext"},
        {"{\\rtf1 a{\\pict\\wmetafile8 0}b{\\pict\\pngblip 4142}c}", "abc"},
    };
    // measured is cleared for each document, so after the loop it holds only the third document's
    // results. There the one-digit metafile is never measured, and the PNG "4142" is measured as
    // "AB".
    for (const auto& c : cases) {
        decoder.measured.clear();
        platform::HeadlessTextPane pane;
        EXPECT_NO_THROW(rtf::setRTF(pane, c.rtf, true, &decoder)) << c.rtf;
        EXPECT_EQ(pane.plainText(), QString::fromUtf8(c.text)) << c.rtf;
        EXPECT_TRUE(leftovers().isEmpty());
    }
    // The pictures after a damaged one are still read (the pane only measures them).
    EXPECT_EQ(decoder.measured, QList<QByteArray>{QByteArray("AB")});
}

// setRTF without a decoder skips pictures: the text is kept and no temporary file is left behind.
TEST_F(Pictures, withoutADecoderPicturesAreSkippedQuietly)
{
    platform::HeadlessTextPane pane;
    rtf::setRTF(pane, "{\\rtf1 a{\\pict\\wmetafile8 0102}b}");
    EXPECT_EQ(pane.plainText(), "ab");
    EXPECT_TRUE(leftovers().isEmpty());
}

// The pane passes every picture to a measure call, never to decode or redraw. File kinds are
// measured through their temporary file, so the Mac picture shows up with its 512-byte prefix.
// \wmetafile8 is reported as the Metafile kind.
TEST_F(Pictures, theTextPaneMeasuresPicturesButNeverDecodesThem)
{
    platform::HeadlessTextPane pane;
    rtf::setRTF(pane,
                "{\\rtf1 a{\\pict\\pngblip\\picw10\\pich10\n4865\n6c6c6f}b{\\pict\\jpegblip ff d8}c"
                "{\\pict\\wmetafile8\\picw100\\pich50 0102}{\\pict\\macpict 0a}d}",
                true, &decoder);
    EXPECT_EQ(pane.plainText(), "abcd");
    EXPECT_TRUE(decoder.bytes.isEmpty());
    EXPECT_TRUE(decoder.paths.isEmpty());
    EXPECT_TRUE(decoder.canvases.isEmpty());
    // Each picture's bytes still reach the decoder, for their size and kind.
    EXPECT_EQ(decoder.measured, (QList<QByteArray>{"Hello", "\xff\xd8", "\x01\x02", QByteArray(512, '\0') + "\x0a"}));
    EXPECT_EQ(decoder.kinds,
              (QList<platform::PictureKind>{platform::PictureKind::Png, platform::PictureKind::Jpeg,
                                            platform::PictureKind::Metafile, platform::PictureKind::MacPict}));
    EXPECT_TRUE(leftovers().isEmpty());
}

// For every document, with decoding both succeeding and failing, the measuring pane and the
// decoding pane must produce the same plain text. An RTFOutOfBoundsError is caught on each side so
// that whether each one threw can also be compared.
TEST_F(Pictures, textAndErrorsAreTheSameWhetherPicturesAreDecodedOrMeasured)
{
    const char* const documents[] = {
        "{\\rtf1 a{\\pict\\pngblip 48656c6c6f}b\\par c}",
        "{\\rtf1 a{\\pict\\pngblip{\\picprop x}4865}b}",
        "{\\rtf1 a{\\pict\\wmetafile8\\picw9999999\\pich9999999 0102}b}",
        "{\\rtf1 before{\\pict\\pngblip abc}after}",
        "{\\rtf1 before{\\pict\\wmetafile8 0}after}",
        "{\\rtf1 a{\\pict\\jpegblip}b}",
    };
    for (const char* document : documents) {
        for (bool decodes : {true, false}) {
            decoder.decodes = decodes;
            platform::HeadlessTextPane measuredPane;
            platform::HeadlessTextPane decodedPane;
            bool measuredThrew = false;
            bool decodedThrew = false;
            try {
                rtf::TextAreaRTFReader(measuredPane, true, &decoder).parseBytes(document);
            } catch (const rtf::RTFOutOfBoundsError&) {
                measuredThrew = true;
            }
            try {
                DecodingPaneReader(decodedPane, true, &decoder).parseBytes(document);
            } catch (const rtf::RTFOutOfBoundsError&) {
                decodedThrew = true;
            }
            EXPECT_EQ(measuredPane.plainText(), decodedPane.plainText()) << document;
            EXPECT_EQ(measuredThrew, decodedThrew) << document;
        }
    }
    // This check confirms the decoding reader really reached decodeBytes, so the comparison above
    // did test two different paths.
    EXPECT_FALSE(decoder.bytes.isEmpty()) << "the decoding reader really decoded";
}

} // namespace
