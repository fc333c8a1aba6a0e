// Keys in the list pane as in Qt's own QPlainTextEdit: each test feeds the
// same keys to a pane and to a QPlainTextEdit of the same size, font and
// text, and expects the same outcome, under whichever key bindings the
// platform has (offscreen and X11 bind some keys differently).
#include "SideBySide.h"
#include "platform/pane/ListPane.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QThread>
#include <QWheelEvent>

#include <functional>
#include <random>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

using orvanel::platform::ListPane;

// Qt's own way to offer a key to the shortcuts first, as its test library does.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* receiver, ulong timestamp, int key,
                                               Qt::KeyboardModifiers modifiers, const QString& text, bool autoRepeat,
                                               ushort count);

namespace {

QKeyCombination bound(QKeySequence::StandardKey key) { return QKeySequence::keyBindings(key).value(0)[0]; }

// A key as the user presses it: the window's shortcuts have their say
// first, then the widget with the focus has the key.
void pressInWindow(QWidget* window, QKeyCombination key, const QString& text = {})
{
    QWidget* focused = window->focusWidget();
    if (!qt_sendShortcutOverrideEvent(focused, 0, key.key(), key.keyboardModifiers(), text, false, 1)) {
        QKeyEvent event(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text);
        QApplication::sendEvent(focused, &event);
    }
    QApplication::processEvents();
}

// A key sent to the widget itself.
void press(QWidget* target, QKeyCombination key, const QString& text = {})
{
    QKeyEvent event(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text);
    QApplication::sendEvent(target, &event);
}

void press(QWidget* target, QKeySequence::StandardKey key) { press(target, bound(key)); }

void type(QWidget* target, const QString& text)
{
    for (QChar c : text) {
        if (c == QLatin1Char('\n'))
            press(target, Qt::Key_Return, QStringLiteral("\r"));
        else
            press(target, Qt::Key_unknown, QString(c));
    }
}

// Any text whose each surrogate half stands in a pair.
bool hasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && (i + 1 == text.size() || !text.at(i + 1).isLowSurrogate()))
            return true;
        if (text.at(i).isLowSurrogate() && (i == 0 || !text.at(i - 1).isHighSurrogate()))
            return true;
    }
    return false;
}

// --- A window holding one editor, with a menu command bound to a key ---------

template <typename Editor>
struct WindowWithCommand {
    QMainWindow window;
    Editor* editor = new Editor;
    QAction* command = new QAction(QStringLiteral("Command"), &window);
    int triggered = 0;

    WindowWithCommand(const QString& text, QKeyCombination key)
    {
        window.setCentralWidget(editor);
        window.addAction(command);
        command->setShortcut(QKeySequence(key));
        QObject::connect(command, &QAction::triggered, [this] { ++triggered; });
        if constexpr (std::is_same_v<Editor, QPlainTextEdit>)
            editor->setPlainText(text);
        else
            editor->setText(text);
        window.resize(400, 300);
        window.show();
        // A window manager activates a window in its own time.
        window.activateWindow();
        for (int wait = 0; wait < 200 && QApplication::activeWindow() != &window; ++wait) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        editor->setFocus();
        QApplication::processEvents();
    }

    bool isActive() const { return QApplication::activeWindow() == &window; }

    QString text() const
    {
        if constexpr (std::is_same_v<Editor, QPlainTextEdit>)
            return editor->toPlainText();
        else
            return editor->text();
    }
};

} // namespace

// A menu command bound to a key the pane also knows (under X11, Ctrl+U
// deletes a line, Ctrl+K to the line's end, Ctrl+D a character) is the
// window's, as it is with a QPlainTextEdit; the keys every editor uses stay
// the pane's.
TEST(ListPaneKeys, theWindowsShortcutsComeBeforeThePanesOwnKeys)
{
    const QString text = QStringLiteral("pear\napple\nfig");
    QApplication::clipboard()->setText(QStringLiteral("plum"));
    struct Case {
        QKeyCombination key;
        QString typed;
    };
    std::vector<Case> cases = {
        {Qt::ControlModifier | Qt::Key_U, {}},
        {Qt::ControlModifier | Qt::Key_K, {}},
        {Qt::ControlModifier | Qt::Key_D, {}},
        {Qt::ControlModifier | Qt::Key_E, {}},
        {Qt::ControlModifier | Qt::Key_Backspace, {}},
        {Qt::ControlModifier | Qt::Key_Delete, {}},
        {Qt::Key_PageDown, {}},
        {Qt::Key_Delete, {}},
        {Qt::Key_Backspace, {}},
        {Qt::Key_Left, {}},
        {Qt::Key_A, QStringLiteral("a")},
        {Qt::Key_Return, QStringLiteral("\r")},
    };
    for (QKeySequence::StandardKey key :
         {QKeySequence::Undo, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll,
          QKeySequence::DeleteCompleteLine, QKeySequence::DeleteEndOfLine, QKeySequence::MoveToEndOfDocument}) {
        if (!QKeySequence::keyBindings(key).isEmpty())
            cases.push_back({bound(key), {}});
    }
    for (const Case& c : cases) {
        const QString name = QKeySequence(c.key).toString();
        // The caret inside the list, after "pear\n".
        WindowWithCommand<QPlainTextEdit> reference(text, c.key);
        ASSERT_TRUE(reference.isActive()) << name.toStdString();
        reference.editor->moveCursor(QTextCursor::Down);
        pressInWindow(&reference.window, c.key, c.typed);
        WindowWithCommand<ListPane> ours(text, c.key);
        ASSERT_TRUE(ours.isActive()) << name.toStdString();
        ours.editor->setCursorPosition(5);
        pressInWindow(&ours.window, c.key, c.typed);
        EXPECT_EQ(ours.triggered, reference.triggered) << name.toStdString();
        EXPECT_EQ(ours.text(), reference.text()) << name.toStdString();
    }
    // Under X11 these delete text in an editor; a menu command on them wins.
    for (QKeyCombination key :
         {Qt::ControlModifier | Qt::Key_U, Qt::ControlModifier | Qt::Key_K, Qt::ControlModifier | Qt::Key_D}) {
        WindowWithCommand<ListPane> ours(text, key);
        ASSERT_TRUE(ours.isActive());
        ours.editor->setCursorPosition(5);
        pressInWindow(&ours.window, key);
        EXPECT_EQ(ours.triggered, 1) << QKeySequence(key).toString().toStdString();
        EXPECT_EQ(ours.text(), text);
    }
}

// A read-only pane takes no key before the window, as a read-only
// QPlainTextEdit.
TEST(ListPaneKeys, aReadOnlyPaneLeavesEveryShortcutToTheWindow)
{
    for (QKeyCombination key : {bound(QKeySequence::Copy), bound(QKeySequence::SelectAll),
                                QKeyCombination(Qt::Key_Down), QKeyCombination(Qt::Key_Home)}) {
        WindowWithCommand<QPlainTextEdit> reference(QStringLiteral("a\nb"), key);
        ASSERT_TRUE(reference.isActive());
        reference.editor->setReadOnly(true);
        pressInWindow(&reference.window, key);
        WindowWithCommand<ListPane> ours(QStringLiteral("a\nb"), key);
        ASSERT_TRUE(ours.isActive());
        ours.editor->setReadOnly(true);
        pressInWindow(&ours.window, key);
        EXPECT_EQ(reference.triggered, 1) << QKeySequence(key).toString().toStdString();
        EXPECT_EQ(ours.triggered, reference.triggered) << QKeySequence(key).toString().toStdString();
    }
}

// Before an emoji that follows a word of some scripts, Qt's layout gives a
// boundary inside the emoji's surrogate pair, or none past it. Right walks
// through the whole text, Left back, and Delete at every caret position
// takes whole characters.
TEST(ListPaneKeys, theCaretNeverStopsInsideAnEmojiAfterAnyScript)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const char* const words[] = {
        "नमस्ते",  "สวัสดี",   "வணக்கம்",  "নমস্কার", "ನಮಸ್ಕಾರ", "నమస్కారం", "നമസ്കാരം",
        "સ્વાગત", "ជំរាបសួរ", "ສະບາຍດີ", "مرحبا",  "שלום",   "hello",
    };
    for (const char* word : words) {
        for (const QString& text :
             {QString::fromUtf8(word) + emoji, QString::fromUtf8(word) + emoji + QString::fromUtf8(word),
              emoji + QString::fromUtf8(word) + emoji + QStringLiteral("\r\n") + emoji}) {
            ListPane pane;
            pane.resize(400, 200);
            pane.setText(text);
            pane.show();
            pane.setFocus();
            // On a right-to-left line the arrows change places: the key
            // pressed is the one that goes the way asked.
            auto go = [&](QKeySequence::StandardKey key, QKeySequence::StandardKey mirror, bool forward) {
                const qsizetype before = pane.cursorPosition(), anchor = pane.anchor();
                press(&pane, key);
                if (forward ? pane.cursorPosition() <= before : pane.cursorPosition() >= before) {
                    pane.setSelection(anchor, before);
                    press(&pane, mirror);
                }
            };
            std::vector<qsizetype> stops{0};
            for (int guard = 0; pane.cursorPosition() < text.size() && guard <= text.size(); ++guard) {
                const qsizetype before = pane.cursorPosition();
                go(QKeySequence::MoveToNextChar, QKeySequence::MoveToPreviousChar, true);
                ASSERT_GT(pane.cursorPosition(), before) << word;
                ASSERT_FALSE(text.at(pane.cursorPosition() - 1).isHighSurrogate()) << word << " at " << before;
                ASSERT_FALSE(text.mid(pane.cursorPosition() - 1, 2) == QLatin1String("\r\n")) << word;
                stops.push_back(pane.cursorPosition());
            }
            ASSERT_EQ(pane.cursorPosition(), text.size()) << word;
            // Back the same way, Shift selecting.
            for (int guard = 0; pane.cursorPosition() > 0 && guard <= text.size(); ++guard) {
                const qsizetype before = pane.cursorPosition();
                go(QKeySequence::SelectPreviousChar, QKeySequence::SelectNextChar, false);
                ASSERT_LT(pane.cursorPosition(), before) << word;
                ASSERT_FALSE(hasLoneSurrogate(pane.selectedText())) << word;
            }
            for (const auto& [move, mirror] :
                 {std::pair{QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord},
                  std::pair{QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord}}) {
                pane.setCursorPosition(0);
                for (int guard = 0; pane.cursorPosition() < text.size() && guard <= text.size(); ++guard) {
                    const qsizetype before = pane.cursorPosition();
                    go(move, mirror, true);
                    ASSERT_GT(pane.cursorPosition(), before) << word;
                    ASSERT_FALSE(hasLoneSurrogate(pane.selectedText())) << word;
                }
            }
            for (qsizetype stop : stops) {
                if (stop == text.size())
                    continue;
                pane.setCursorPosition(stop);
                press(&pane, QKeySequence::Delete);
                EXPECT_LT(pane.length(), text.size()) << word << " at " << stop;
                EXPECT_FALSE(hasLoneSurrogate(pane.text())) << word << " at " << stop;
                pane.undo();
                ASSERT_EQ(pane.text(), text);
            }
        }
    }
}

namespace {

// The pane and the reference, with keys and typing sent to both.
struct SideBySide : orvanel::testing::SideBySide {
    using orvanel::testing::SideBySide::SideBySide;

    void key(QKeyCombination key, const QString& text = {})
    {
        press(&pane, key, text);
        press(&reference, key, text);
    }
    void key(QKeySequence::StandardKey standard) { key(bound(standard)); }
    void typed(const QString& text)
    {
        type(&pane, text);
        type(&reference, text);
    }
};

} // namespace

// Undo takes back what a QPlainTextEdit takes back at each step: a run of
// typing, each line end typed, a run of Backspace and Delete at one place,
// each line end deleted. Redo brings the same steps back.
TEST(ListPaneKeys, undoTakesBackTheStepsAQPlainTextEditTakesBack)
{
    struct Case {
        const char* what;
        QString text;
        qsizetype anchor;
        qsizetype position;
        std::function<void(SideBySide&)> keys;
    };
    const QKeyCombination backspace(Qt::Key_Backspace);
    const std::vector<Case> cases = {
        {"lines typed", {}, 0, 0, [](SideBySide& s) { s.typed(QStringLiteral("apple\nbanana\ncherry\n")); }},
        {"Backspace and Delete at one place, then typing", QStringLiteral("abcdefgh ijkl"), 6, 6,
         [&](SideBySide& s) {
             for (int i = 0; i < 3; ++i)
                 s.key(backspace);
             for (int i = 0; i < 2; ++i)
                 s.key(QKeySequence::Delete);
             s.typed(QStringLiteral("XY"));
             s.key(backspace);
             s.key(backspace);
         }},
        {"Delete over a line end", QStringLiteral("ab\ncd\nef"), 0, 0,
         [](SideBySide& s) {
             for (int i = 0; i < 7; ++i)
                 s.key(QKeySequence::Delete);
         }},
        {"Backspace over a line end", QStringLiteral("ab\ncd\nef"), 8, 8,
         [&](SideBySide& s) {
             for (int i = 0; i < 7; ++i)
                 s.key(backspace);
         }},
        {"Delete, Backspace, Delete", QStringLiteral("abcdef"), 3, 3,
         [&](SideBySide& s) {
             s.key(QKeySequence::Delete);
             s.key(backspace);
             s.key(QKeySequence::Delete);
         }},
        {"typing, Backspace, typing", QStringLiteral("abcdef"), 3, 3,
         [&](SideBySide& s) {
             s.typed(QStringLiteral("xy"));
             s.key(backspace);
             s.typed(QStringLiteral("z"));
         }},
        {"a selection deleted, then Backspace", QStringLiteral("abcdefgh"), 2, 4,
         [&](SideBySide& s) {
             for (int i = 0; i < 3; ++i)
                 s.key(backspace);
         }},
        {"typing over a selection, Return, typing", QStringLiteral("abc def\nghi"), 4, 9,
         [](SideBySide& s) { s.typed(QStringLiteral("xy\nz")); }},
        // Steps join by where the edit is, wherever the caret went between.
        {"typing, the caret away and back, typing", QStringLiteral("abc"), 3, 3,
         [](SideBySide& s) {
             s.typed(QStringLiteral("de"));
             s.key(QKeySequence::MoveToPreviousChar);
             s.key(QKeySequence::MoveToNextChar);
             s.typed(QStringLiteral("f"));
             s.key(QKeySequence::MoveToStartOfLine);
             s.typed(QStringLiteral("g"));
         }},
        {"Backspace, the caret away and back, Backspace", QStringLiteral("abcdef"), 6, 6,
         [&](SideBySide& s) {
             s.key(backspace);
             s.key(QKeySequence::MoveToPreviousChar);
             s.key(QKeySequence::MoveToNextChar);
             s.key(backspace);
         }},
        {"typing after an undo and after a redo",
         {},
         0,
         0,
         [&](SideBySide& s) {
             s.typed(QStringLiteral("ab"));
             s.key(backspace);
             s.key(QKeySequence::Undo);
             s.typed(QStringLiteral("c"));
             s.key(QKeySequence::Undo);
             s.key(QKeySequence::Redo);
             s.typed(QStringLiteral("d"));
         }},
    };
    for (const Case& c : cases) {
        SideBySide s(c.text);
        s.select(c.anchor, c.position);
        c.keys(s);
        ASSERT_EQ(s.pane.text(), s.reference.toPlainText()) << c.what;
        std::vector<QString> undone;
        for (int guard = 0; guard < 50 && s.reference.document()->isUndoAvailable(); ++guard) {
            ASSERT_TRUE(s.pane.isUndoAvailable()) << c.what << " after " << undone.size() << " undos";
            s.key(QKeySequence::Undo);
            EXPECT_EQ(s.pane.text(), s.reference.toPlainText()) << c.what << " undo " << undone.size() + 1;
            undone.push_back(s.reference.toPlainText());
        }
        EXPECT_FALSE(s.pane.isUndoAvailable()) << c.what;
        for (int guard = 0; guard < 50 && s.reference.document()->isRedoAvailable(); ++guard) {
            ASSERT_TRUE(s.pane.isRedoAvailable()) << c.what;
            s.key(QKeySequence::Redo);
            EXPECT_EQ(s.pane.text(), s.reference.toPlainText()) << c.what << " redo";
        }
        EXPECT_FALSE(s.pane.isRedoAvailable()) << c.what;
    }
}

namespace {

QString numberedLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("line %1 of the list").arg(i);
    return lines.join(QLatin1Char('\n'));
}

// The line shown at the top of each.
int firstVisibleLine(const ListPane& pane)
{
    return int(pane.text().left(pane.visibleRange().first).count(QLatin1Char('\n')));
}

int firstVisibleLine(const QPlainTextEdit& reference)
{
    return reference.verticalScrollBar()->value(); // lines that do not wrap
}

void wheel(QAbstractScrollArea* area, int degrees, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(20, 20);
    QWheelEvent event(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, degrees), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &event);
}

struct Act {
    QKeyCombination key;
    int wheelDegrees = 0; // a wheel turn instead of a key
};

void act(SideBySide& s, const Act& a)
{
    if (a.wheelDegrees != 0) {
        wheel(&s.pane, a.wheelDegrees, a.key.keyboardModifiers());
        wheel(&s.reference, a.wheelDegrees, a.key.keyboardModifiers());
    } else {
        s.key(a.key, a.key.key() == Qt::Key_Space ? QStringLiteral(" ") : QString());
    }
}

QString describe(const Act& a)
{
    return a.wheelDegrees != 0
               ? QKeySequence(a.key.keyboardModifiers()).toString() + QStringLiteral(" wheel %1").arg(a.wheelDegrees)
               : QKeySequence(a.key).toString();
}

} // namespace

// Up on the first line and Down on the last move nothing (with Shift they
// select to the text's start or end); Control with Up or Down does nothing;
// Shift with the wheel turns a page: caret, anchor and the line at the top
// as in a QPlainTextEdit, after each key.
TEST(ListPaneKeys, smallMovesEndWhereAQPlainTextEditsEnd)
{
    struct Case {
        const char* what;
        QString text;
        qsizetype anchor;
        qsizetype position;
        std::vector<Act> acts;
    };
    const QString two = QStringLiteral("abc def\nghi jkl");
    const QString list = numberedLines(100);
    const qsizetype middle = list.indexOf(QStringLiteral("line 50"));
    const std::vector<Case> cases = {
        {"Up on the first line", two, 3, 3, {{Qt::Key_Up}, {Qt::Key_Up}}},
        {"Down on the last line", two, 11, 11, {{Qt::Key_Down}, {Qt::Key_Down}}},
        {"Up on the first line, a selection",
         two,
         2,
         5,
         {{Qt::Key_Up}, {Qt::ShiftModifier | Qt::Key_Up}, {Qt::Key_Up}}},
        {"Down on the last line, a selection",
         two,
         9,
         11,
         {{Qt::Key_Down}, {Qt::ShiftModifier | Qt::Key_Down}, {Qt::Key_Down}}},
        {"Down, a selection", two, 2, 5, {{Qt::Key_Down}}},
        {"Control with Up and Down",
         list,
         middle,
         middle,
         {{Qt::ControlModifier | Qt::Key_Down},
          {Qt::ControlModifier | Qt::Key_Down},
          {Qt::ControlModifier | Qt::Key_Up}}},
        {"the wheel", list, 0, 0, {{Qt::Key_unknown, -120}, {Qt::Key_unknown, -240}, {Qt::Key_unknown, 120}}},
        {"Shift and the wheel",
         list,
         0,
         0,
         {{Qt::ShiftModifier | Qt::Key_unknown, -120},
          {Qt::ShiftModifier | Qt::Key_unknown, -120},
          {Qt::ShiftModifier | Qt::Key_unknown, 120}}},
    };
    for (const Case& c : cases) {
        SideBySide s(c.text);
        s.select(c.anchor, c.position);
        for (const Act& a : c.acts) {
            act(s, a);
            const std::string step = std::string(c.what) + ", " + describe(a).toStdString();
            EXPECT_EQ(s.pane.cursorPosition(), s.reference.textCursor().position()) << step;
            EXPECT_EQ(s.pane.anchor(), s.reference.textCursor().anchor()) << step;
            EXPECT_EQ(firstVisibleLine(s.pane), firstVisibleLine(s.reference)) << step;
        }
    }
}

// A read-only pane (a saved list shown) has no caret to move: the keys
// scroll it, Space turns a page, no key selects, and Control with the wheel
// zooms, as in a read-only QPlainTextEdit.
TEST(ListPaneKeys, aReadOnlyPaneScrollsAsAReadOnlyQPlainTextEdit)
{
    SideBySide s(numberedLines(100));
    s.pane.setReadOnly(true);
    s.reference.setReadOnly(true);
    const std::vector<Act> acts = {
        {Qt::Key_Down},
        {Qt::Key_Down},
        {Qt::Key_PageDown},
        {Qt::Key_Space},
        {Qt::ShiftModifier | Qt::Key_Space},
        {Qt::Key_Up},
        {Qt::Key_End},
        {Qt::Key_PageUp},
        {Qt::Key_Home},
        {Qt::ShiftModifier | Qt::Key_Down},
        {Qt::ShiftModifier | Qt::Key_PageDown},
        {Qt::Key_Right},
        {Qt::ControlModifier | Qt::Key_End},
        {Qt::ControlModifier | Qt::Key_Down},
        {Qt::ShiftModifier | Qt::Key_Up},
        {Qt::Key_unknown, -120},
        {Qt::ShiftModifier | Qt::Key_unknown, -120},
    };
    for (const Act& a : acts) {
        act(s, a);
        const std::string step = describe(a).toStdString();
        EXPECT_EQ(firstVisibleLine(s.pane), firstVisibleLine(s.reference)) << step;
        EXPECT_EQ(s.pane.cursorPosition(), s.reference.textCursor().position()) << step;
        EXPECT_EQ(s.pane.hasSelection(), s.reference.textCursor().hasSelection()) << step;
    }
    EXPECT_EQ(s.pane.text(), s.reference.toPlainText());
    // Taken or left to the widgets around, as the reference takes or leaves them.
    for (QKeyCombination key :
         {QKeyCombination(Qt::Key_Right), QKeyCombination(Qt::Key_Down),
          QKeyCombination(Qt::ControlModifier | Qt::Key_End), QKeyCombination(Qt::Key_F5), bound(QKeySequence::Undo)}) {
        QKeyEvent ours(QEvent::KeyPress, key.key(), key.keyboardModifiers());
        QKeyEvent theirs(QEvent::KeyPress, key.key(), key.keyboardModifiers());
        QApplication::sendEvent(&s.pane, &ours);
        QApplication::sendEvent(&s.reference, &theirs);
        EXPECT_EQ(ours.isAccepted(), theirs.isAccepted()) << QKeySequence(key).toString().toStdString();
    }

    const qreal size = s.pane.font().pointSizeF();
    for (int degrees : {120, 120, -120}) {
        act(s, {Qt::ControlModifier | Qt::Key_unknown, degrees});
        EXPECT_EQ(s.pane.font().pointSizeF(), s.reference.font().pointSizeF()) << degrees;
    }
    EXPECT_EQ(s.pane.font().pointSizeF(), size + 1);
}

// Page Down and Page Up as a QPlainTextEdit turns pages: the line at the top
// and the caret after each, from the text's start, its middle and its end.
TEST(ListPaneKeys, pagesTurnAsInAQPlainTextEdit)
{
    const QString list = numberedLines(100);
    const QKeyCombination down(Qt::Key_PageDown);
    const QKeyCombination up(Qt::Key_PageUp);
    const QKeyCombination shiftDown(Qt::ShiftModifier | Qt::Key_PageDown);
    struct Case {
        const char* what;
        qsizetype caret;
        std::vector<QKeyCombination> keys;
    };
    const std::vector<Case> cases = {
        {"from the start", 3, {down, down, down, up, up, up, up}},
        {"from the sixth line", list.indexOf(QStringLiteral("line 5 ")) + 2, {down, down, up, down}},
        {"from the end", list.size(), {down, up, up, down, down}},
        {"selecting", 0, {shiftDown, shiftDown, up}},
    };
    for (const Case& c : cases) {
        SideBySide s(list);
        s.select(c.caret, c.caret);
        for (QKeyCombination key : c.keys) {
            s.key(key);
            const std::string step = std::string(c.what) + ", " + QKeySequence(key).toString().toStdString();
            EXPECT_EQ(firstVisibleLine(s.pane), firstVisibleLine(s.reference)) << step;
            EXPECT_EQ(s.pane.cursorPosition(), s.reference.textCursor().position()) << step;
            EXPECT_EQ(s.pane.anchor(), s.reference.textCursor().anchor()) << step;
        }
    }
}

// A QPlainTextEdit's word keys go by white space and a short list of
// separators, however long the word, through a line separator (U+2028),
// which a text document keeps inside its paragraph, and stop at a
// paragraph's end: texts drawn from pieces of every kind, each word key from
// every place a caret may stand.
TEST(ListPaneKeys, wordKeysStopWhereAQPlainTextEditsStop)
{
    const QStringList pieces = {QStringLiteral("a"),
                                QStringLiteral("word"),
                                QStringLiteral("_0"),
                                QStringLiteral("\u00E9t\u00E9"),
                                QStringLiteral("e\u0301"),
                                QStringLiteral("\u4E00\u4E8C"),
                                QStringLiteral("\u0E01\u0E32"),
                                QStringLiteral("\U0001F600"),
                                QStringLiteral("\u00B7"),
                                QStringLiteral("\u200B"),
                                QString(30, QLatin1Char('x')),
                                QStringLiteral(" "),
                                QStringLiteral("  "),
                                QStringLiteral("\t"),
                                QStringLiteral("\u00A0"),
                                QStringLiteral("\u3000"),
                                QStringLiteral("\u2009"),
                                QStringLiteral("\u0085"),
                                QStringLiteral("."),
                                QStringLiteral(", "),
                                QStringLiteral("-"),
                                QStringLiteral("@"),
                                QStringLiteral("/"),
                                QStringLiteral("\\"),
                                QStringLiteral("|"),
                                QStringLiteral("(\""),
                                QStringLiteral("'"),
                                QString(QChar::LineSeparator),
                                QString(QChar::ParagraphSeparator),
                                QStringLiteral("\n")};
    // How the reference reads its text back: one unit for one, so that places agree.
    const auto asReadBack = [](QString text) {
        return text.replace(QChar::LineSeparator, QLatin1Char('\n'))
            .replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
            .replace(QChar::Nbsp, QLatin1Char(' '));
    };
    const QKeySequence::StandardKey keys[] = {QKeySequence::MoveToNextWord,  QKeySequence::MoveToPreviousWord,
                                              QKeySequence::SelectNextWord,  QKeySequence::SelectPreviousWord,
                                              QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord};
    std::mt19937 random(31);
    SideBySide s(QString(), QString(), QSize(400, 300));
    for (int n = 0; n < 120; ++n) {
        QString text;
        for (int count = 1 + int(random() % 9); count > 0; --count)
            text += pieces.at(qsizetype(random() % pieces.size()));
        s.pane.setText(text);
        s.reference.setPlainText(text);
        for (qsizetype p = 0; p <= text.size(); ++p) {
            if (p > 0 && text.at(p - 1).isHighSurrogate())
                continue;
            for (QKeySequence::StandardKey key : keys) {
                s.setCursor(p);
                s.key(key);
                const std::string step = QString(text).toUtf8().toStdString() + " from " + std::to_string(p) + ", "
                                         + QKeySequence(bound(key)).toString().toStdString();
                ASSERT_EQ(asReadBack(s.pane.text()), s.reference.toPlainText()) << step;
                EXPECT_EQ(s.pane.cursorPosition(), s.reference.textCursor().position()) << step;
                EXPECT_EQ(s.pane.anchor(), s.reference.textCursor().anchor()) << step;
                if (s.pane.text() != text) {
                    s.pane.setText(text);
                    s.reference.setPlainText(text);
                }
            }
        }
    }
}

// Where a line is millions of letters without a space, a word key goes no
// further than about a million of them at a time (a deliberate difference:
// Qt's box lays the whole line out first), and stops on whole characters.
TEST(ListPaneKeys, aWordKeyInMillionsOfLettersGoesAMillionAtATime)
{
    constexpr qsizetype kMillion = qsizetype(1) << 20;
    QString text(3 * kMillion, QLatin1Char('x'));
    text.replace(kMillion - 1, 2, QStringLiteral("\U0001F600")); // across the first stop
    ListPane pane;
    pane.setText(text);
    const auto walk = [&](QKeySequence::StandardKey key, qsizetype from, qsizetype to) {
        pane.setCursorPosition(from);
        std::vector<qsizetype> stops;
        for (int presses = 0; presses < 8 && pane.cursorPosition() != to; ++presses) {
            const qsizetype before = pane.cursorPosition();
            press(&pane, key);
            const qsizetype now = pane.cursorPosition();
            if (now != to) {
                EXPECT_GE(std::abs(now - before), kMillion - 1);
            }
            EXPECT_LE(std::abs(now - before), kMillion + 1);                         // a whole character at the limit
            EXPECT_FALSE(now < text.size() && text.at(now).isLowSurrogate()) << now; // the end has no character
            stops.push_back(now);
        }
        EXPECT_EQ(pane.cursorPosition(), to);
        return stops;
    };
    EXPECT_EQ(walk(QKeySequence::MoveToNextWord, 0, text.size()).front(), kMillion - 1);
    walk(QKeySequence::MoveToPreviousWord, text.size(), 0);

    pane.setCursorPosition(1); // the emoji's end a million letters on
    press(&pane, QKeySequence::DeleteEndOfWord);
    EXPECT_EQ(pane.text(), text.left(1) + text.mid(kMillion + 1));
    pane.undo();
    EXPECT_EQ(pane.text(), text);
}
