// The on/off switch: clicks and keys toggle it, and it tells when it changed.
#include "sorting/widgets/CustomSwitch.h"
#include "../../support/widgets/DrawnPixels.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

using orvanel::sorting::CustomSwitch;

namespace {

// Sends a left-button press at one point and its release at another, so a test can release on the
// same spot, nearby, or outside the widget; both events go to the widget directly through
// sendEvent, with no event loop involved.
void click(QWidget& widget, QPoint at, QPoint releaseAt)
{
    const QPointF global = widget.mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    // The release carries no buttons still held, and its global position is mapped from its own
    // point, not from the press.
    QMouseEvent release(QEvent::MouseButtonRelease, releaseAt, widget.mapToGlobal(releaseAt), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

void key(QWidget& widget, int code)
{
    // Only a press is sent and no release follows, so the switch has to act on the key press
    // itself.
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

// What assistive technology is told about the control.
QString spokenDescription(QWidget& widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    // Without an accessible interface the result is an empty string, which fails every comparison
    // with "Yes" or "No".
    return accessible ? accessible->text(QAccessible::Description) : QString();
}

// How many pixels of a drawing are the given colour.
int pixelsOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).rgb() == colour.rgb();
    return count;
}

} // namespace

TEST(CustomSwitch, startsOffSayingNoOnADarkGreyTrackAndSaysYesWhenOn)
{
    CustomSwitch control;
    control.resize(100, 20);
    EXPECT_FALSE(control.value());
    EXPECT_EQ(spokenDescription(control), QStringLiteral("No"));
    const QColor grey(0x41, 0x41, 0x41);
    // A 100x20 switch has 2000 pixels, so more than 200 grey ones means the off track covers over
    // a tenth of it; turned on, fewer than 20 may remain.
    EXPECT_GT(pixelsOf(orvanel::testing::drawnPixels(&control), grey), 200);

    control.setValue(true);
    EXPECT_EQ(spokenDescription(control), QStringLiteral("Yes"));
    EXPECT_LT(pixelsOf(orvanel::testing::drawnPixels(&control), grey), 20);
}

TEST(CustomSwitch, clickTogglesAndReportsEachChange)
{
    CustomSwitch control;
    control.resize(100, 20);
    QList<bool> changes;
    QObject::connect(&control, &CustomSwitch::valueChanged, [&](bool on) { changes << on; });

    click(control, {10, 10}, {10, 10});
    EXPECT_TRUE(control.value());
    // The release at (12, 9) is two pixels right and one up from the press but still inside the
    // switch, so it still counts as a click.
    click(control, {10, 10}, {12, 9});
    EXPECT_FALSE(control.value());
    EXPECT_EQ(changes, (QList<bool>{true, false}));
}

TEST(CustomSwitch, releaseOutsideCancelsTheClick)
{
    CustomSwitch control;
    control.resize(100, 20);
    // (150, 40) lies beyond the 100x20 rectangle, so the release is outside and the value must
    // stay off.
    click(control, {10, 10}, {150, 40});
    EXPECT_FALSE(control.value());
}

TEST(CustomSwitch, keysToggleOrSetTheValue)
{
    struct Case {
        int key;
        bool before;
        bool after;
    };
    // Space, Return and Enter flip the value; Right only turns it on and Left only off, so
    // pressing either again in that state changes nothing; a letter key leaves it as it was.
    const Case cases[] = {
        {Qt::Key_Space, false, true}, {Qt::Key_Space, true, false}, {Qt::Key_Return, false, true},
        {Qt::Key_Enter, true, false}, {Qt::Key_Right, false, true}, {Qt::Key_Right, true, true},
        {Qt::Key_Left, true, false},  {Qt::Key_Left, false, false}, {Qt::Key_A, false, false},
    };
    for (const Case& c : cases) {
        // A fresh switch per case, so no value carries over from the previous key; it is not
        // resized, since keys must work at any size.
        CustomSwitch control;
        control.setValue(c.before);
        key(control, c.key);
        EXPECT_EQ(control.value(), c.after) << "key " << c.key << " from " << c.before;
    }
}

TEST(CustomSwitch, settingTheSameValueIsSilent)
{
    CustomSwitch control;
    control.setValue(true);
    int changes = 0;
    // Connected after the first setValue, so only the second, identical call can be counted.
    QObject::connect(&control, &CustomSwitch::valueChanged, [&] { ++changes; });
    control.setValue(true);
    EXPECT_EQ(changes, 0);
}

TEST(CustomSwitch, paintsTheOnColourOnlyWhenOn)
{
    CustomSwitch control;
    control.resize(100, 20);
    // Pure red and pure blue stand far from each other and from grey, so the thresholds below tell
    // them apart even on anti-aliased edges.
    control.setButtonColor(QColor(0xFF, 0x00, 0x00));
    control.setOffColor(QColor(0x00, 0x00, 0xFF));

    // How many pixels are (nearly) pure red and pure blue in the drawing.
    auto countColours = [&](bool on) {
        control.setValue(on);
        const QImage image = orvanel::testing::drawnPixels(&control);
        std::pair<int, int> counts{0, 0};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 230 && c.green() < 30 && c.blue() < 30)
                    ++counts.first;
                if (c.blue() > 230 && c.green() < 30 && c.red() < 30)
                    ++counts.second;
            }
        return counts;
    };
    // The pair holds the red count first and the blue second: red must cover over 200 pixels only
    // when on, blue only when off.
    const auto whenOn = countColours(true);
    EXPECT_GT(whenOn.first, 200);
    EXPECT_EQ(whenOn.second, 0);
    const auto whenOff = countColours(false);
    EXPECT_EQ(whenOff.first, 0);
    EXPECT_GT(whenOff.second, 200);
}
