// The reader hands the pane stretches of runs in one style at once. Here a
// sink that hands it every run and paragraph end as it comes, the plain way,
// reads the same files: the panes must end up holding the same text, runs
// and alignments, headless and over a Qt document alike.
#include "../../support/FileBytes.h"
#include "documents/widgets/staging/QtTextDocumentPane.h"
#include "platform/HeadlessTextPane.h"
#include "rtf/reader/RTFReader.h"
#include "rtf/reader/TextAreaRTFUtilities.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

using namespace orvanel;
using orvanel::testing::fileBytes;

namespace {

// Every run straight to the pane: append, select, style; every paragraph
// end appended as a CR; the alignment of the pane's last paragraph after
// each run of text.
class RunByRunSink : public rtf::RTFReader {
public:
    explicit RunByRunSink(platform::StyledTextPane& pane)
        : RTFReader(true, nullptr)
        , pane_(pane)
    {
    }

protected:
    void TextSegment(QByteArrayView text) override
    {
        if (getPictureFlag())
            return;
        add(text);
        platform::PaneAlignment alignment = platform::PaneAlignment::Left;
        if (getCurrentParagraphAttributes().alignment == rtf::RTFAlignment::Center)
            alignment = platform::PaneAlignment::Center;
        else if (getCurrentParagraphAttributes().alignment == rtf::RTFAlignment::Right)
            alignment = platform::PaneAlignment::Right;
        pane_.setParagraphAlignment(pane_.paragraphCount() - 1, alignment);
    }
    void NonbreakingSpace() override { add(" "); }
    void NonbreakingHyphen() override { add("-"); }
    void EscapedCharacter(QByteArrayView text) override { add(text); }
    void NewParagraph() override
    {
        pane_.appendText(QStringLiteral("\r"));
        start_ += 1;
    }
    void LineBreak() override { NewParagraph(); }
    bool usesPicturePixels() const override { return false; }

private:
    // Valid UTF-8 as such; otherwise every byte outside a whole UTF-8
    // sequence as Windows-1252.
    static QString decode(QByteArrayView bytes)
    {
        if (bytes.isValidUtf8())
            return QString::fromUtf8(bytes);
        QString out;
        qsizetype i = 0;
        while (i < bytes.size()) {
            bool whole = false;
            for (qsizetype length = 4; length >= 1 && !whole; --length) {
                if (i + length <= bytes.size() && (length > 1 || uchar(bytes[i]) < 0x80)
                    && bytes.sliced(i, length).isValidUtf8()) {
                    out += QString::fromUtf8(bytes.sliced(i, length));
                    i += length;
                    whole = true;
                }
            }
            if (!whole) {
                QStringDecoder windows1252("windows-1252");
                out += windows1252(bytes.sliced(i, 1));
                ++i;
            }
        }
        return out;
    }

    void add(QByteArrayView bytes)
    {
        const QString text = decode(bytes);
        if (text.isEmpty())
            return;
        const rtf::RTFStyleAttributes& state = currentStyle();
        platform::CharacterStyle style;
        style.fontName = state.font ? state.font->font : QString();
        style.fontSize = double(state.fontSize);
        style.bold = state.bold;
        style.italic = state.italic;
        style.underline = state.underline;
        style.textColor = state.useForegroundColor ? state.textColor.rgb() : 0;
        pane_.appendText(text);
        pane_.setSelection(start_, text.size());
        pane_.setSelectionStyle(style);
        start_ += text.size();
    }

    platform::StyledTextPane& pane_;
    qsizetype start_ = 0;
};

QStringList fixtures()
{
    QStringList paths;
    for (const QString& folder :
         {QStringLiteral(ORVANEL_TEST_DATA), QStringLiteral(ORVANEL_TEST_DATA "/../../../rtf/reader/data")}) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.rtf"), QStringLiteral("*.RTF")}, QDir::Files))
            paths << dir.filePath(name);
    }
    return paths;
}

// Text, runs and paragraph alignments of a headless pane.
QString contentsOf(const platform::HeadlessTextPane& pane)
{
    QString out = pane.plainText() + QLatin1Char('\n');
    for (const auto& run : pane.styleRuns()) {
        const auto& s = run.style;
        out += QString::asprintf("%lld %lld \"%s\" %g %d %d %d %06X\n", static_cast<long long>(run.start),
                                 static_cast<long long>(run.length), s.fontName.toUtf8().constData(), s.fontSize,
                                 int(s.bold), int(s.italic), int(s.underline), unsigned(s.textColor));
    }
    for (qsizetype p = 0; p < pane.paragraphCount(); ++p)
        out += QString::number(int(pane.paragraphAlignment(p)));
    return out;
}

// Text, character formats and block alignments of a Qt document, merged
// where neighbouring pieces are alike.
QString contentsOf(const QTextDocument& document)
{
    QString out = document.toPlainText() + QLatin1Char('\n');
    QTextCharFormat last;
    qsizetype length = 0;
    auto put = [&] {
        if (length > 0)
            out += QStringLiteral("%1 \"%2\" %3 %4 %5 %6 %7\n")
                       .arg(length)
                       .arg(last.fontFamilies().toStringList().join(QLatin1Char(',')))
                       .arg(last.fontPointSize())
                       .arg(last.fontWeight())
                       .arg(int(last.fontItalic()))
                       .arg(int(last.fontUnderline()))
                       .arg(last.foreground().color().name());
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat() == last) {
                length += fragment.length();
                continue;
            }
            put();
            last = fragment.charFormat();
            length = fragment.length();
        }
        out += QStringLiteral("|%1|").arg(int(block.blockFormat().alignment()));
    }
    put();
    return out;
}

// One document read in one pass and read run by run, into a pane of each kind.
struct ReadBothWays {
    QString headlessBatched, headlessRunByRun, documentBatched, documentRunByRun;
    bool documentWasEmpty = true;

    explicit ReadBothWays(const QByteArray& bytes)
    {
        platform::HeadlessTextPane batched;
        rtf::setRTFBytes(batched, bytes);
        platform::HeadlessTextPane runByRun;
        {
            platform::BulkEdit bulk(runByRun);
            RunByRunSink(runByRun).parseBytes(bytes);
        }
        headlessBatched = contentsOf(batched);
        headlessRunByRun = contentsOf(runByRun);

        QTextDocument batchedDocument;
        documents::QtTextDocumentPane batchedPane(batchedDocument);
        rtf::setRTFBytes(batchedPane, bytes);
        QTextDocument runByRunDocument;
        documents::QtTextDocumentPane runByRunPane(runByRunDocument);
        {
            platform::BulkEdit bulk(runByRunPane);
            RunByRunSink(runByRunPane).parseBytes(bytes);
        }
        documentBatched = contentsOf(batchedDocument);
        documentRunByRun = contentsOf(runByRunDocument);
        documentWasEmpty = batchedDocument.isEmpty();
    }
};

} // namespace

TEST(RtfRunsAlike, thePanesHoldWhatRunByRunReadingGives)
{
    const QStringList paths = fixtures();
    ASSERT_GE(paths.size(), 6);
    for (const QString& path : paths) {
        const QByteArray bytes = fileBytes(path);

        const ReadBothWays read(bytes);
        EXPECT_EQ(read.headlessBatched, read.headlessRunByRun) << qPrintable(path);
        EXPECT_EQ(read.documentBatched, read.documentRunByRun) << qPrintable(path);
        EXPECT_FALSE(read.documentWasEmpty) << qPrintable(path);
    }
}

// Paragraph ends, style changes, centred lines and characters that are
// paragraph ends to one pane and not another, in one small document.
TEST(RtfRunsAlike, awkwardDocumentsReadAlike)
{
    const QByteArray documents[] = {
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}{\\f1 Helvetica;}}\\par\\par first\\par\\b bold\\b0  plain\\par "
        "{\\qc\\f1 centred\\par}\\pard second\\line third\\par\\fs40 big\\par}",
        "{\\rtf1\\ansi one\\u8232?two\\u8233?three\\par \\'e9t\\'e9\\par caf\xc3\xa9 \xe9\\par}",
        "{\\rtf1\\ansi\\qr right\\par\\ql left\\qc centre\\par\\par\\qj just\\par}",
        "{\\rtf1\\ansi\\b a\\b0\\par\\b\\par b\\b0 c}",
    };
    for (const QByteArray& bytes : documents) {
        const ReadBothWays read(bytes);
        EXPECT_EQ(read.headlessBatched, read.headlessRunByRun) << bytes.constData();
        EXPECT_EQ(read.documentBatched, read.documentRunByRun) << bytes.constData();
    }
}
