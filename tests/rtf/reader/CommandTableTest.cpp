// Every control word of the reader's table, used in the text and through a
// stylesheet style: a word that formats acts the same both ways, and a style
// puts no text in. A word whose row leaves out the parts of the state it
// writes would be passed over in styles, and fails here.
#include "RecordingReader.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <set>

using orvanel::testing::RecordingReader;

namespace {

// The reader's whole state where the text "x" starts, as a sink sees it.
class StateAtX : public RecordingReader {
public:
    QString state;

protected:
    void TextSegment(QByteArrayView t) override
    {
        RecordingReader::TextSegment(t);
        if (t == "x" && state.isEmpty())
            state = describe();
    }

private:
    QString describe()
    {
        QStringList s;
        const auto& c = currentStyle();
        s << QStringLiteral("bold %1 italic %2 underline %3 strike %4 script %5")
                 .arg(c.bold)
                 .arg(c.italic)
                 .arg(c.underline)
                 .arg(c.strikeThrough)
                 .arg(c.scriptLevel);
        s << QStringLiteral("font '%1' %2 size %3 cs %4 uc %5")
                 .arg(c.font ? c.font->font : "null")
                 .arg(c.font ? c.font->characterSet : -2)
                 .arg(c.fontSize)
                 .arg(c.characterStyle)
                 .arg(c.unicodeSkipCount);
        s << QStringLiteral("colour %1 %2 background %3 %4")
                 .arg(c.textColor.rgb())
                 .arg(c.useForegroundColor)
                 .arg(c.backgroundColor.rgb())
                 .arg(c.useBackgroundColor);
        const auto& p = getCurrentParagraphAttributes();
        QStringList tabs;
        for (qint64 t : p.tabStops)
            tabs << QString::number(t);
        s << QStringLiteral("align %1 shading %2 fi %3 li %4 ri %5 sa %6 sb %7 sl %8 pagebb %9")
                 .arg(qint64(p.alignment))
                 .arg(p.backgroundColor.rgb())
                 .arg(p.firstIndent)
                 .arg(p.leftMargin)
                 .arg(p.rightMargin)
                 .arg(p.afterspace)
                 .arg(p.beforeSpace)
                 .arg(p.lineSpacing)
                 .arg(p.pageBreak);
        s << "tabs " + tabs.join(',');
        const auto& d = getDocumentAttributes();
        s << QStringLiteral("margins %1 %2 %3 %4 paper %5 %6")
                 .arg(d.leftMargin)
                 .arg(d.rightMargin)
                 .arg(d.topMargin)
                 .arg(d.bottomMargin)
                 .arg(d.pageWidth)
                 .arg(d.pageHeight);
        s << QStringLiteral("picture %1 %2x%3 type %4").arg(pictureFlag).arg(picw).arg(pich).arg(pictureType);
        return s.join('\n');
    }
};

struct Outcome {
    QString state;
    QStringList events;
};

// The words run in a group after `before`, or (usingStyle) held by style 1
// and run by \s1 there; then "x" in a group of its own, so that no space
// delimits the last word.
Outcome read(const QByteArray& before, const QByteArray& words, bool usingStyle)
{
    const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f1\\fcharset0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                           "{\\stylesheet{\\s1"
                           + words + " Probe;}}{" + before + (usingStyle ? "\\s1" : words) + "{x}}}";
    StateAtX reader;
    reader.parseBytes(rtf);
    EXPECT_FALSE(reader.state.isEmpty()) << rtf.toStdString();
    return {reader.state, reader.events};
}

// Where the words stand: plain text, and text where most parts of the state
// are set, so that the words that clear them show.
const QByteArray kBefore[] = {
    "",
    "\\i\\ul\\strike\\super\\cf1\\cb1\\f1\\fs40\\cs3\\uc3\\qc\\li7\\fi7\\ri7\\sa7\\sb7\\sl7\\tx7\\pagebb\\cbpat1"
    "\\margl7\\paperw7\\picw7\\pngblip ",
};

// The table's words spelt with letters; the braces and control symbols
// make structure or characters, never formatting.
std::vector<QByteArray> letterWords()
{
    std::vector<QByteArray> words;
    for (QByteArrayView word : orvanel::rtf::RTFReader::controlWordNames())
        if (word.size() > 1 && word[0] == '\\' && word[1] >= 'a' && word[1] <= 'z')
            words.push_back(word.toByteArray());
    return words;
}

// \pict opens a picture in the group it stands in; a style has no group of
// its own, so it passes \pict over although \pict changes the state.
const std::set<QByteArray> kStandsInAGroup = {"\\pict"};
// Words whose effect does not show at the text that follows them: \intbl
// waits for a \par, and \s2 names no style here.
const std::set<QByteArray> kUnseenAtTheText = {"\\intbl", "\\s"};

TEST(CommandTable, eachWordActsInAStyleAsInTheTextOrNotAtAll)
{
    const std::vector<QByteArray> words = letterWords();
    ASSERT_GT(words.size(), 40u);
    int carried = 0;
    for (const QByteArray& word : words) {
        bool seen = false;
        for (const QByteArray& before : kBefore) {
            const QByteArray used = word + "2";
            const Outcome base = read(before, "", false);
            const Outcome direct = read(before, used, false);
            const Outcome styled = read(before, used, true);
            const std::string what = (word + " after \"" + before + "\"").toStdString();
            seen = seen || direct.state != base.state || direct.events != base.events;
            // A style never puts text in, nor makes an event.
            EXPECT_EQ(styled.events, base.events) << what;
            if (direct.events == base.events && !kStandsInAGroup.contains(word)) {
                EXPECT_EQ(styled.state, direct.state) << what;
                carried += direct.state != base.state;
            } else {
                EXPECT_EQ(styled.state, base.state) << what;
            }
        }
        EXPECT_TRUE(seen || kUnseenAtTheText.contains(word)) << word.toStdString() << " does nothing here";
    }
    EXPECT_GT(carried, 40);
}

TEST(CommandTable, aStyleOfTwoFormattingWordsActsAsTheyDoInTheText)
{
    // A style's words are merged (a later word that writes all an earlier one
    // wrote makes it pointless): the parts of the state a row says its word
    // writes must be no more than it does write.
    std::vector<QByteArray> formatting;
    for (const QByteArray& word : letterWords()) {
        const Outcome base = read(kBefore[0], "", false);
        if (read(kBefore[0], word + "2", false).events == base.events && !kStandsInAGroup.contains(word))
            formatting.push_back(word);
    }
    for (const QByteArray& first : formatting) {
        for (const QByteArray& second : formatting) {
            const QByteArray used = first + "2" + second + "2";
            for (const QByteArray& before : kBefore)
                ASSERT_EQ(read(before, used, true).state, read(before, used, false).state)
                    << (used + " after \"" + before + "\"").toStdString();
        }
    }
}

} // namespace
