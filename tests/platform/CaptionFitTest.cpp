// Fitting captions into their boxes: shrink only what does not fit, never
// grow, and give a group one size.
#include "platform/qt/CaptionFit.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

using orvanel::platform::fitCaption;
using orvanel::platform::fitCaptions;

namespace {

QLabel* caption(QWidget* parent, const QString& text, int pixels, QSize box)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixels);
    label->setFont(font);
    label->resize(box);
    return label;
}

int textWidth(const QLabel* label) { return QFontMetrics(label->font()).horizontalAdvance(label->text()); }

} // namespace

TEST(CaptionFit, shrinksOnlyWhatDoesNotFitAndNeverGrows)
{
    QWidget window;
    QLabel* roomy = caption(&window, QStringLiteral("Short"), 13, {300, 20});
    QLabel* tight = caption(&window, QStringLiteral("A rather long caption"), 16, {130, 20});
    QLabel* hopeless = caption(&window, QStringLiteral("Far too long for a box this small"), 16, {20, 20});
    for (QLabel* label : {roomy, tight, hopeless})
        fitCaption(label);
    EXPECT_EQ(roomy->font().pixelSize(), 13);
    EXPECT_LT(tight->font().pixelSize(), 16);
    EXPECT_LE(textWidth(tight), 130);
    // A face one pixel larger would not have fitted: the largest that does.
    QFont larger = tight->font();
    larger.setPixelSize(larger.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(larger).horizontalAdvance(tight->text()), 130);
    // What cannot fit stops at a readable size rather than vanishing.
    EXPECT_EQ(hopeless->font().pixelSize(), 9);
}

TEST(CaptionFit, aGroupTakesTheLargestSizeAtWhichEveryMemberFits)
{
    QWidget window;
    QLabel* first = caption(&window, QStringLiteral("Fits"), 16, {200, 20});
    QLabel* second = caption(&window, QStringLiteral("Needs a smaller face"), 16, {120, 20});
    QLabel* smaller = caption(&window, QStringLiteral("Tiny"), 10, {200, 20});
    fitCaptions({first, second, smaller});
    EXPECT_LE(textWidth(second), 120);
    EXPECT_EQ(first->font().pixelSize(), second->font().pixelSize());
    EXPECT_LT(second->font().pixelSize(), 16);
    EXPECT_EQ(smaller->font().pixelSize(), 10); // never grown to the group's size
}

TEST(CaptionFit, aButtonsTextKeepsClearOfItsBezel)
{
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Clear Unsorted List"), &window);
    QFont font = button->font();
    font.setPixelSize(18);
    font.setBold(true);
    button->setFont(font);
    button->resize(144, 22);
    fitCaption(button);
    EXPECT_LT(button->font().pixelSize(), 18);
    EXPECT_LT(QFontMetrics(button->font()).horizontalAdvance(button->text()), 144 - 4);
}
