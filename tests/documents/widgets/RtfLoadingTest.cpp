// Loading RTF list files through the program's own RTF reader.
#include "../../support/widgets/DrawnPixels.h"
#include "DocumentsFixture.h"

#include "documents/widgets/staging/DocumentText.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

using namespace orvanel;
using orvanel::testing::DocumentsFixture;

namespace {

using RtfLoading = DocumentsFixture;

QString copyFixture(const QString& name, const QString& folder, const QString& as)
{
    const QString target = folder + QLatin1Char('/') + as;
    QFile::remove(target);
    QFile::copy(QStringLiteral(ORVANEL_TEST_DATA) + QLatin1Char('/') + name, target);
    return target;
}

// Lines that hold more than white space, each line end and separator ending one.
int nonBlankLines(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|[\\r\\n\\x{2028}\\x{2029}]"));
    int count = 0;
    for (const QString& line : text.split(lineEnd))
        count += line.trimmed().isEmpty() ? 0 : 1;
    return count;
}

// The same awkward lines again and again, long enough that the source pane
// is filled while the reader reads.
QString writeLongAwkward(const QString& folder)
{
    const QString path = folder + QStringLiteral("/long.rtf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return path;
    file.write("{\\rtf1\\ansi{\\qc title\\par}\\pard ");
    for (int n = 0; n < 20000; ++n)
        file.write("one\\u8232?two\\u8233?three\\line four\r\n\\par\\par \\'e9 " + QByteArray::number(n) + "\\par ");
    file.write("}");
    return path;
}

} // namespace

TEST_F(RtfLoading, rtfFileGivesItsTextNotItsSource)
{
    for (const char* name : {"list.rtf", "LIST.RTF", "List.Rtf"}) {
        controls.TextArea1->setText(QStringLiteral("old"));
        dialogs.openChoices.push_back(
            copyFixture(QStringLiteral("list.rtf"), home.documents(), QString::fromLatin1(name)));
        docs->loadlist();
        EXPECT_EQ(text(controls.TextArea1), QString::fromUtf8("pear\napple\ncaf\xC3\xA9 & <fig>\n")) << name;
        EXPECT_EQ(controls.unsortedcount->text(), QStringLiteral("3")) << name;
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // The staging pane keeps the styled text; its HTML form shows the bold run, escaped text.
    const QString html = docs->Convertrtftoprint();
    EXPECT_TRUE(html.contains(QStringLiteral("<b>apple<br /></b>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("caf\u00e9 &amp; &lt;fig&gt;"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("color:00FF0000;"))) << html.toStdString();

    // The same file under a text name is taken as it is.
    dialogs.openChoices.push_back(
        copyFixture(QStringLiteral("list.rtf"), home.documents(), QStringLiteral("list.txt")));
    docs->loadlist();
    EXPECT_TRUE(text(controls.TextArea1).startsWith(QStringLiteral("{\\rtf1\\ansi")));
}

TEST_F(RtfLoading, damagedPictureDataLeavesOutOnlyThePicture)
{
    // An odd number of digits in a picture: the list is read, not its source.
    dialogs.openChoices.push_back(
        copyFixture(QStringLiteral("oddpicture.RTF"), home.documents(), QStringLiteral("odd.rtf")));
    docs->loadlist();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(text(controls.TextArea1), QStringLiteral("first line\nsecond\n"));
    EXPECT_EQ(controls.unsortedcount->text(), QStringLiteral("2"));
}

TEST_F(RtfLoading, binaryPictureBytesAreCountedAsTheFileHoldsThem)
{
    // 0x89 is no UTF-8: read as text first, it would shift the count and let
    // "X" of the picture's bytes through.
    QByteArray rtf("{\\rtf1{\\fonttbl{\\f0 A;}}Apples\\par{\\pict\\wmetafile8\\bin4 ");
    rtf += QByteArray("\x89}}X", 4);
    rtf += "}Bananas\\par}";
    QFile file(home.documents() + QStringLiteral("/binary.rtf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rtf);
    file.close();
    dialogs.openChoices.push_back(file.fileName());
    docs->loadlist();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(text(controls.TextArea1), QStringLiteral("Apples\nBananas\n"));
}

TEST_F(RtfLoading, sourcePaneGetsWhatTheStagingPaneHolds)
{
    // The loaded text is taken from the reader before the staging pane's
    // document is made: it must read the same as that document. Awkward
    // separators, a centred line and paragraph ends of every kind included.
    const QString awkward = home.documents() + QStringLiteral("/awkward.rtf");
    {
        QFile file(awkward);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1\\ansi{\\qc title\\par}\\pard one\\u8232?two\\u8233?three\\line four\\par\\par \\'e9\\par}");
    }
    QStringList paths{awkward, writeLongAwkward(home.documents())};
    const QDir data(QStringLiteral(ORVANEL_TEST_DATA));
    for (const QString& name : data.entryList({QStringLiteral("*.rtf"), QStringLiteral("*.RTF")}, QDir::Files))
        paths << copyFixture(name, home.documents(), QStringLiteral("copy-") + name.toLower());
    for (const QString& path : paths) {
        dialogs.openChoices.push_back(path);
        docs->loadlist();
        EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(path);
        EXPECT_FALSE(text(controls.TextArea1).isEmpty()) << qPrintable(path);
        EXPECT_EQ(text(controls.TextArea1), text(controls.printarea)) << qPrintable(path);
        EXPECT_EQ(text(controls.TextArea1), documents::documentText(controls.printarea->filledDocument()))
            << qPrintable(path);
        EXPECT_EQ(controls.unsortedcount->text(), QString::number(nonBlankLines(text(controls.TextArea1))))
            << qPrintable(path);
    }
}

TEST_F(RtfLoading, stylesOfTheLoadedFileReachTheHtmlExport)
{
    // The staging pane's styled document is made only when something reads
    // it; it must then hold the file's styles and alignments.
    const QString path = home.documents() + QStringLiteral("/styled.rtf");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}{\\f1 Courier;}}{\\colortbl;\\red255\\green0\\blue128;}"
                   "\\f0\\fs24 plain {\\b\\f1\\fs20\\cf1 bold}\\par {\\qc centred\\par}}");
    }
    dialogs.openChoices.push_back(path);
    docs->loadlist();
    EXPECT_EQ(text(controls.TextArea1), QStringLiteral("plain bold\ncentred\n"));

    const QString html = docs->Convertrtftoprint();
    EXPECT_TRUE(html.contains(QStringLiteral("<b>bold")) && html.contains(QStringLiteral("10px Courier")))
        << html.toStdString();
    const QTextBlock centred = controls.printarea->filledDocument().findBlock(
        int(text(controls.TextArea1).indexOf(QStringLiteral("centred"))));
    EXPECT_TRUE(centred.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_EQ(text(controls.printarea), text(controls.TextArea1));
}

TEST_F(RtfLoading, aLongFileShowsAsTheSameTextFilledAtOnce)
{
    window->resize(520, 420);
    window->show();
    controls.TextArea1->setGeometry(0, 0, 500, 400);
    dialogs.openChoices.push_back(writeLongAwkward(home.documents()));
    docs->loadlist();
    ASSERT_TRUE(dialogs.messages.isEmpty());
    const QImage whileRead = orvanel::testing::drawnPixels(controls.TextArea1);
    int inked = 0; // the text is drawn, not an empty pane
    for (int y = 0; y < whileRead.height(); ++y)
        for (int x = 0; x < whileRead.width(); ++x)
            inked += qGray(whileRead.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(inked, 500);

    const QString loaded = text(controls.TextArea1);
    controls.TextArea1->setText(loaded);
    EXPECT_EQ(text(controls.TextArea1), loaded);
    const QImage atOnce = orvanel::testing::drawnPixels(controls.TextArea1);
    EXPECT_EQ(whileRead, atOnce);
}
