// A menu command's key pressed with the focus in a list pane is the menu's,
// even where the pane itself knows the key (under X11 Ctrl+U deletes a line
// in a text editor).
#include "ShellHarness.h"

#include <QApplication>
#include <QKeyEvent>
#include <QThread>
#include <gtest/gtest.h>

// Qt's own way to offer a key to the shortcuts first, as its test library does.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* receiver, ulong timestamp, int key,
                                               Qt::KeyboardModifiers modifiers, const QString& text, bool autoRepeat,
                                               ushort count);

using namespace orvanel;

TEST(PaneShortcuts, controlUInTheSourcePaneAsksWhereToSaveTheUnsortedList)
{
    orvanel::testing::WindowHarness harness;
    QWidget* window = harness.window->window();
    window->activateWindow();
    // A window manager activates a window in its own time.
    for (int wait = 0; wait < 200 && QApplication::activeWindow() != window; ++wait) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    ASSERT_EQ(QApplication::activeWindow(), window);
    const QString list = QStringLiteral("pear\napple\nfig\n");
    harness.paste(list);
    platform::ListPane* pane = harness.window->TextArea1;
    pane->setCursorPosition(6);
    ASSERT_TRUE(pane->hasFocus());
    harness.dialogs.saveChoices.push_back(std::nullopt); // the user cancels

    // Pressed as the user presses it: the shortcuts first, then the focus.
    if (!qt_sendShortcutOverrideEvent(pane, 0, Qt::Key_U, Qt::ControlModifier, QString(), false, 1)) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_U, Qt::ControlModifier);
        QApplication::sendEvent(pane, &press);
    }
    QApplication::processEvents();

    EXPECT_EQ(harness.dialogs.savePanels.size(), 1);
    EXPECT_EQ(pane->text(), list);
}
