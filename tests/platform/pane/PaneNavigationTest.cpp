// Where the caret goes by words and to a line's ends, read from a buffer and
// its layouts with no widget. The expected places are a QPlainTextEdit's
// (QTextCursor::NextWord, PreviousWord, StartOfLine, EndOfLine) on the same
// text, lines that do not wrap, from every position.
#include "platform/pane/PaneNavigation.h"
#include "platform/pane/PaneBuffer.h"
#include "platform/pane/PaneLayouts.h"

#include <QFont>
#include <QTextLayout>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace orvanel::platform::pane;

namespace {

// A pane's text laid out wide enough that no line wraps.
struct Navigated {
    PaneBuffer buffer;
    PaneLayouts layouts{buffer};
    PaneNavigation navigation{buffer, layouts};

    explicit Navigated(const QString& text)
    {
        layouts.setFont(QFont());
        layouts.setWidth(2000);
        buffer.setText(text);
        layouts.invalidate();
    }

    // Where `to` takes the caret from each position of the text, in order.
    std::vector<qsizetype> fromEvery(const std::function<qsizetype(qsizetype)>& to) const
    {
        std::vector<qsizetype> places;
        for (qsizetype p = 0; p <= buffer.size(); ++p)
            places.push_back(to(p));
        return places;
    }
};

struct Walked {
    const char* name;
    QString text;
    std::vector<qsizetype> next;
    std::vector<qsizetype> previous;
};

const Walked kWordMoves[] = {
    {"spacesBetweenWords",
     "one two  three",
     {4, 4, 4, 4, 9, 9, 9, 9, 9, 14, 14, 14, 14, 14, 14},
     {0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 9, 9, 9, 9, 9}},
    {"apostropheAndPunctuation",
     "can't stop, now.",
     {3, 3, 3, 4, 6, 6, 10, 10, 10, 10, 12, 12, 15, 15, 15, 16, 16},
     {0, 0, 0, 0, 3, 4, 4, 6, 6, 6, 6, 10, 10, 12, 12, 12, 15}},
    {"hyphenUnderscoreAndNumber",
     "a-b c_d 12.5x",
     {1, 2, 4, 4, 8, 8, 8, 8, 10, 10, 11, 13, 13, 13},
     {0, 0, 1, 2, 2, 4, 4, 4, 4, 8, 8, 10, 11, 11}},
    {"acrossALineEnd",
     "  lead\ntrail  ",
     {2, 2, 6, 6, 6, 6, 7, 14, 14, 14, 14, 14, 14, 14, 14},
     {0, 0, 0, 2, 2, 2, 2, 6, 7, 7, 7, 7, 7, 7, 7}},
    {"greek", QString::fromUtf8("α βγ δ"), {2, 2, 5, 5, 5, 6, 6}, {0, 0, 0, 2, 2, 2, 5}},
};

class WordMoves : public testing::TestWithParam<Walked> {};

TEST_P(WordMoves, goAsATextCursorGoesFromEveryPosition)
{
    const Walked& walked = GetParam();
    const Navigated pane(walked.text);
    EXPECT_EQ(pane.fromEvery([&](qsizetype p) { return pane.navigation.nextCaretPosition(p, QTextLayout::SkipWords); }),
              walked.next);
    EXPECT_EQ(
        pane.fromEvery([&](qsizetype p) { return pane.navigation.previousCaretPosition(p, QTextLayout::SkipWords); }),
        walked.previous);
}

INSTANTIATE_TEST_SUITE_P(PaneNavigation, WordMoves, testing::ValuesIn(kWordMoves),
                         [](const testing::TestParamInfo<Walked>& info) { return info.param.name; });

TEST(PaneNavigation, lineEndsAreTheEndsOfTheLineThePositionIsOn)
{
    // Each line's start and end from every one of its positions, the line end
    // itself on the line before it.
    const Navigated pane("  lead\ntrail  \n\nlast");
    EXPECT_EQ(pane.fromEvery([&](qsizetype p) { return pane.navigation.lineStartOf(p); }),
              (std::vector<qsizetype>{0, 0, 0, 0, 0, 0, 0, 7, 7, 7, 7, 7, 7, 7, 7, 15, 16, 16, 16, 16, 16}));
    EXPECT_EQ(pane.fromEvery([&](qsizetype p) { return pane.navigation.lineEndOf(p); }),
              (std::vector<qsizetype>{6, 6, 6, 6, 6, 6, 6, 14, 14, 14, 14, 14, 14, 14, 14, 15, 20, 20, 20, 20, 20}));
}

} // namespace
