// The view's arithmetic with no widget: how many lines a page holds, where
// the last screenful starts, and where turning pages and scrolling by lines
// take the top line, for a viewport height given by a callback. Each line is
// a row of its own, so the scroll bar's value is the top line's number. The
// expected values are a read-only QPlainTextEdit's (its scroll bar's page
// step, maximum and value after Page Down, Page Up, Down, End and Home) on a
// viewport of the same height in lines.
#include "platform/pane/PaneView.h"
#include "platform/pane/PaneBuffer.h"
#include "platform/pane/PaneLayouts.h"
#include "platform/pane/PaneNavigation.h"

#include <QFont>
#include <QStringList>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

using namespace orvanel::platform::pane;

namespace {

// A text of `lines` short lines in a viewport that holds `fit` lines and a
// half below its margins.
struct Viewed {
    PaneBuffer buffer;
    PaneLayouts layouts{buffer};
    PaneNavigation navigation{buffer, layouts};
    PaneView view{buffer, layouts, navigation};
    int height = 0;

    Viewed(int lines, int fit)
    {
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << QStringLiteral("line %1").arg(i);
        layouts.setFont(QFont());
        buffer.setText(text.join(QLatin1Char('\n')));
        layouts.invalidate();
        const qreal lineHeight = layouts.lineHeight({});
        height = int(fit * lineHeight + 2 * kMargin + 1 + lineHeight / 2);
        view.setViewportHeight([this] { return height; });
        view.setViewportWidth(400);
    }

    int topValue() const { return view.scrollValue(view.top()); }
};

struct Paged {
    const char* name;
    int lines;
    int fit;
    int pageLines;
    int maximum;
    std::vector<int> afterPagesDown; // the top after each of three Page Downs
    int afterPageUp;
    int afterLineDown;
};

const Paged kPages[] = {
    {"textThatFits", 3, 4, 3, 0, {0, 0, 0}, 0, 0},     {"textThatFitsATallView", 3, 7, 3, 0, {0, 0, 0}, 0, 0},
    {"twoPagesAndABit", 10, 4, 4, 6, {4, 6, 6}, 1, 2}, {"aPageAndABitInATallView", 10, 7, 7, 3, {3, 3, 3}, 0, 1},
    {"manyPages", 25, 4, 4, 21, {4, 9, 14}, 9, 10},    {"manyPagesInATallView", 25, 7, 7, 18, {7, 15, 18}, 10, 11},
};

class Pages : public testing::TestWithParam<Paged> {};

TEST_P(Pages, turnAndScrollAsAQPlainTextEditDoes)
{
    const Paged& paged = GetParam();
    Viewed pane(paged.lines, paged.fit);
    EXPECT_EQ(pane.view.pageLines(), paged.pageLines);
    EXPECT_EQ(pane.view.scrollMaximum(), paged.maximum);

    std::vector<int> tops;
    for (int i = 0; i < 3; ++i) {
        pane.view.turnPage(true);
        tops.push_back(pane.topValue());
    }
    EXPECT_EQ(tops, paged.afterPagesDown);
    pane.view.turnPage(false);
    EXPECT_EQ(pane.topValue(), paged.afterPageUp);
    pane.view.scrollByLines(1);
    EXPECT_EQ(pane.topValue(), paged.afterLineDown);

    // End and Home of a read-only pane.
    pane.view.scrollToLine(pane.view.lastTop());
    EXPECT_EQ(pane.topValue(), paged.maximum);
    pane.view.scrollToLine({});
    EXPECT_EQ(pane.topValue(), 0);
}

INSTANTIATE_TEST_SUITE_P(PaneView, Pages, testing::ValuesIn(kPages),
                         [](const testing::TestParamInfo<Paged>& info) { return info.param.name; });

TEST(PaneView, aPageTurnsOnlyWhereThereIsAPageToTurnTo)
{
    // Down at the end of the text and up at its very top there is none: the
    // key is left to the window.
    Viewed pane(10, 4);
    EXPECT_FALSE(pane.view.turnPage(false));
    EXPECT_TRUE(pane.view.turnPage(true));
    EXPECT_TRUE(pane.view.turnPage(true));
    EXPECT_FALSE(pane.view.turnPage(true));
    EXPECT_TRUE(pane.view.turnPage(false));
}

TEST(PaneView, theMarginAboveTheTextShowsOnlyAtTheTop)
{
    Viewed pane(25, 4);
    EXPECT_EQ(pane.view.topMargin(), kMargin);
    EXPECT_EQ(pane.view.yOf({}), kMargin);
    pane.view.scrollByLines(2);
    EXPECT_EQ(pane.view.topMargin(), 0);
    EXPECT_EQ(pane.view.yOf({2, 0}), 0);
    EXPECT_EQ(pane.view.yOf({3, 0}), pane.layouts.lineHeight({}));
}

} // namespace
