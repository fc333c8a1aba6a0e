// The entry rule as the counts show it, and the scanners the pane and the
// sort split with, checked against the rule itself whatever it is.
#include "platform/ListLines.h"

#include <QString>
#include <gtest/gtest.h>

using namespace orvanel::platform;

TEST(CountNonBlankEntries, splitsAtLineFeedsOnly)
{
    struct Case {
        const char16_t* text;
        int count;
    };
    const Case cases[] = {
        {u"", 0},
        {u"  \t\n\n   \n", 0},
        {u"one\n   \nthree", 2},
        {u"one\ntwo\n", 2},
        {u"one\rtwo\rthree\r", 1},
        {u"one\r\ntwo\r\nthree\r\n", 3},
        {u"\u00A0\n x \n", 1},
        {u"\n\n\nlast", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(countNonBlankEntries(QString::fromUtf16(c.text)), c.count)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(EntryScanners, agreeWithEndsEntryAtEveryPosition)
{
    // Every kind of line end, white space and blank entry.
    const QString text = QStringLiteral("a\nb\r\nc\rd\u2028e\u2029 \n\t\n\u00A0x\n\nlast\r");
    qsizetype ends = 0;
    for (qsizetype from = 0; from <= text.size(); ++from) {
        qsizetype end = from;
        while (end < text.size() && !endsEntry(text[end].unicode()))
            ++end;
        EXPECT_EQ(entryEndFrom(text, from), end) << from;
        if (from < text.size() && endsEntry(text[from].unicode()))
            ++ends;
    }
    EXPECT_EQ(countEntryEnds(text), ends);
}
