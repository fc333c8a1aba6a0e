// RTF files as word processors write them, read from tests/rtf/reader/data:
// each NAME.rtf becomes the text of NAME.txt.
#include "platform/HeadlessTextPane.h"
#include "rtf/reader/TextAreaRTFUtilities.h"

#include "../../support/FileBytes.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using orvanel::testing::fileBytes;

namespace {

TEST(DocumentFiles, wordProcessorFilesGiveOneLinePerEntry)
{
    const QDir data(QStringLiteral(ORVANEL_TEST_DATA));
    const QStringList files = data.entryList({"*.rtf"}, QDir::Files);
    ASSERT_GE(files.size(), 2);
    for (const QString& name : files) {
        orvanel::platform::HeadlessTextPane pane;
        orvanel::rtf::setRTF(pane, QString::fromUtf8(fileBytes(data.filePath(name))));
        const QString expected =
            QString::fromUtf8(fileBytes(data.filePath(QFileInfo(name).completeBaseName() + ".txt")));
        EXPECT_EQ(pane.plainText(), expected) << qPrintable(name);
    }
}

// The style runs of a pane, one line each:
//   start length "font" size bold italic underline RRGGBB alignment
QString runsOf(const orvanel::platform::HeadlessTextPane& pane)
{
    static const char* alignments[] = {"default", "left", "center", "right"};
    QString out;
    for (const auto& run : pane.styleRuns()) {
        const auto& s = run.style;
        const int alignment = int(pane.paragraphAlignment(pane.paragraphAt(run.start)));
        out += QString::asprintf("%lld %lld \"%s\" %g %d %d %d %06X %s\n", static_cast<long long>(run.start),
                                 static_cast<long long>(run.length), s.fontName.toUtf8().constData(), s.fontSize,
                                 int(s.bold), int(s.italic), int(s.underline), unsigned(s.textColor),
                                 alignments[alignment & 3]);
    }
    return out;
}

TEST(DocumentFiles, styleChainsAndDeepNestingKeepTheirRuns)
{
    // Styles that name each other (cycles, \plain, \pard, \tx and a \tab,
    // which makes no text where a style is applied, among their words) used
    // 400 times, and groups nested 3,000 deep that change the state at some
    // levels: the runs recorded in NAME.runs.
    const QDir data(QStringLiteral(ORVANEL_TEST_DATA));
    for (const char* name : {"stylechain", "deepnesting"}) {
        orvanel::platform::HeadlessTextPane pane;
        orvanel::rtf::setRTFBytes(pane, fileBytes(data.filePath(QString::fromLatin1(name) + ".rtf")));
        EXPECT_EQ(runsOf(pane), QString::fromUtf8(fileBytes(data.filePath(QString::fromLatin1(name) + ".runs"))))
            << name;
    }
}

TEST(DocumentFiles, textEditFileKeepsItsStyles)
{
    orvanel::platform::HeadlessTextPane pane;
    orvanel::rtf::setRTF(pane, QString::fromUtf8(fileBytes(QStringLiteral(ORVANEL_TEST_DATA "/textedit.rtf"))));
    const qsizetype mango = pane.plainText().indexOf("Mango");
    const auto style = pane.styleAt(mango);
    EXPECT_EQ(style.fontName, "Menlo-Bold");
    EXPECT_TRUE(style.bold);
    EXPECT_EQ(style.textColor, 0xC80000u);
    EXPECT_EQ(style.fontSize, 12);
    EXPECT_EQ(pane.paragraphAlignment(pane.paragraphAt(mango)), orvanel::platform::PaneAlignment::Center);
    EXPECT_EQ(pane.styleAt(0).fontName, "Helvetica");
}

} // namespace
