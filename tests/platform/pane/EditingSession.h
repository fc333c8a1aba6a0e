// A seeded random editing session on a list pane, checked step by step
// against a plain string edited the same way: lists with every kind of line
// end, separators and long lines, filled each way, then keys, Shift and
// mouse selections, typing, deleting, cut, copy, paste over a selection,
// Select All and paste, drops, an input method, undo and redo to the bottom
// of the stack and back. After every step the pane must read back the
// string and count its lines as the string has them. Shared by the test
// suite (a few dozen seeds) and bench/pane_sessions (many more).
#pragma once

#include "platform/pane/ListPane.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QStringList>

#include <memory>
#include <vector>

namespace orvanel::testing {

// ok turns false at the first failure, and fail never overwrites the message after that.
struct SessionOutcome {
    bool ok = true;
    QString failure; // the step that went wrong and how
};

// Drives a real ListPane with synthesized key, mouse, drag and input-method events and mirrors
// each expected change in model_, together with its own undo and redo stacks of Step records that
// imitate how the pane groups edits; check compares pane and model after every step, and the seed
// is put in front of any failure so the session can be rerun.
class EditingSession {
public:
    explicit EditingSession(quint32 seed)
        : random_(seed)
        , seed_(seed)
    {
    }

    // The pane is sized, shown and focused before the fill; a failed fill ends the session at
    // once, random steps stop at the first failure, and afterwards Undo is pressed while the pane
    // offers it, so the model's stack must be empty just when the pane's is, and likewise for
    // Redo. The guard bounds each loop at 100000 presses.
    SessionOutcome run(int steps)
    {
        pane_.resize(int(random_.bounded(150, 600)), int(random_.bounded(100, 420)));
        pane_.show();
        pane_.activateWindow();
        pane_.setFocus();
        fill();
        if (!check(QStringLiteral("fill")))
            return outcome_;
        for (int step = 0; step < steps && outcome_.ok; ++step)
            act(step);
        // Undo to the bottom of the stack, then redo to its top.
        for (int guard = 0; outcome_.ok && pane_.isUndoAvailable() && guard < 100000; ++guard)
            undo(QStringLiteral("undo to the bottom"));
        if (outcome_.ok && !undo_.empty())
            fail(QStringLiteral("undo stopped with %1 steps left").arg(undo_.size()));
        for (int guard = 0; outcome_.ok && pane_.isRedoAvailable() && guard < 100000; ++guard)
            redo(QStringLiteral("redo to the top"));
        if (outcome_.ok && !redo_.empty())
            fail(QStringLiteral("redo stopped with %1 steps left").arg(redo_.size()));
        return outcome_;
    }

private:
    // Tells joins which edits may merge: Typing after Typing or a Commit, DeleteBack and
    // DeleteForward with each other; Other never joins and closes its step.
    enum class Kind { Other, Typing, Commit, DeleteBack, DeleteForward };
    // One entry of the model's undo stack; before and after hold the whole text on either side, so
    // undo and redo just set model_ to one of them.
    struct Step {
        QString before;
        QString after;
        Kind kind;
        qsizetype from;     // where the step's text starts
        qsizetype inserted; // how much it typed
        bool open;          // whether the next edit may join it
        // textsIn_ grows with every insertion, so typing joins only while the two are equal:
        // lastIn 5 with textsIn_ 6 means some other edit put text in since, even if it was undone.
        quint64 lastIn;     // the count of texts put in when it last took text in
    };

    // --- Texts -------------------------------------------------------------------
    QString lineEnd()
    {
        // LF is listed twice, so it is drawn 2 times in 6 and each other end 1 in 6.
        static const QString ends[] = {QStringLiteral("\n"),          QStringLiteral("\n"),
                                       QStringLiteral("\r\n"),        QStringLiteral("\r"),
                                       QString(QChar::LineSeparator), QString(QChar::ParagraphSeparator)};
        return ends[random_.bounded(int(std::size(ends)))];
    }

    QString word()
    {
        static const QString words[] = {
            QStringLiteral("pear"), QStringLiteral("Apple"), QStringLiteral("the"), QStringLiteral("  "),
            QStringLiteral("\t"), QString::fromUtf8("\xC3\xA9t\xC3\xA9"), QStringLiteral("e\u0301"),
            QString::fromUtf8("\xF0\x9F\x98\x80"), QStringLiteral("\u00A0"), QStringLiteral("10"), QStringLiteral(" "),
            QStringLiteral("\u05E9\u05DC\u05D5\u05DD"),
            // clusters before an emoji, where Qt's boundaries stumble
            QString::fromUtf8(
                "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87\xF0\x9F\x98\x80"),
            QString::fromUtf8("\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xF0\x9F\x98\x80"),
            QString::fromUtf8("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7")};
        return words[random_.bounded(int(std::size(words)))];
    }

    // Draws 0 to maxLines lines, so maxLines 0 gives empty text.
    QString randomText(int maxLines)
    {
        QString text;
        const int lines = int(random_.bounded(maxLines + 1));
        for (int i = 0; i < lines; ++i) {
            // About one line in 25 is led by a run of 900 to 2999 characters, six in seven of them
            // the fill character, so a space fill gives a run of blanks only.
            if (random_.bounded(25) == 0) {
                const QChar fill = random_.bounded(2) ? QLatin1Char('x') : QLatin1Char(' ');
                for (int n = int(random_.bounded(900, 3000)); n > 0; --n)
                    text += random_.bounded(7) ? fill : QLatin1Char(' ');
            }
            for (int w = int(random_.bounded(4)); w > 0; --w)
                text += word();
            // Every line but the last gets a line end; the last gets one half the time.
            if (i + 1 < lines || random_.bounded(2))
                text += lineEnd();
        }
        return text;
    }

    // --- Steps -------------------------------------------------------------------
    void fill()
    {
        // One fill in eight uses up to 2500 lines, the rest up to 60.
        const QString text = randomText(random_.bounded(8) == 0 ? 2500 : 60);
        switch (random_.bounded(3)) {
        case 0:
            // setText is mirrored without a Step, so undoing to the bottom must stop at this text.
            pane_.setText(text);
            model_ = text;
            break;
        case 1:
            // Pasted into the empty pane: the paste is a step to undo.
            QApplication::clipboard()->setText(text);
            pane_.paste();
            // Recorded as an undoable step; an empty text records nothing, since edited ignores
            // it.
            edited(0, 0, text, Kind::Other);
            break;
        default:
            pane_.setText(text);
            model_ = text;
            break;
        }
    }

    void act(int step)
    {
        // Out of 100: navigate 28, mouse 8, type 14, backspace 8, delete forward 4, delete a word
        // 2, cut 4, copy 4, paste 7, paste over everything 3, undo 7, redo 5, compose 2, drop 2,
        // resize 2.
        const int roll = int(random_.bounded(100));
        const QString at = QStringLiteral("step %1").arg(step);
        if (roll < 28)
            navigate(at);
        else if (roll < 36)
            useMouse(at);
        else if (roll < 50)
            typeCharacter(at);
        else if (roll < 58)
            backspace(at);
        else if (roll < 62)
            deleteForward(at);
        else if (roll < 64)
            deleteWord(at);
        else if (roll < 68)
            cutOrCopy(at, true);
        else if (roll < 72)
            cutOrCopy(at, false);
        else if (roll < 79)
            paste(at, false);
        else if (roll < 82)
            paste(at, true);
        else if (roll < 89)
            undo(at);
        else if (roll < 94)
            redo(at);
        else if (roll < 96)
            compose(at);
        else if (roll < 98)
            drop(at);
        else
            resize(at);
    }

    void press(QKeySequence::StandardKey key)
    {
        // Takes this platform's first binding for the standard key and the first combination of
        // that sequence, sent straight to the pane as a press with no release.
        const QKeyCombination combination = QKeySequence::keyBindings(key).value(0)[0];
        QKeyEvent event(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
        QApplication::sendEvent(&pane_, &event);
    }

    void pressKey(Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Used where a key has no standard binding or must carry text of its own.
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&pane_, &event);
    }

    void navigate(const QString& at)
    {
        static const QKeySequence::StandardKey keys[] = {
            QKeySequence::MoveToNextChar,     QKeySequence::MoveToPreviousChar,    QKeySequence::MoveToNextWord,
            QKeySequence::MoveToPreviousWord, QKeySequence::MoveToNextLine,        QKeySequence::MoveToPreviousLine,
            QKeySequence::MoveToNextPage,     QKeySequence::MoveToPreviousPage,    QKeySequence::MoveToStartOfLine,
            QKeySequence::MoveToEndOfLine,    QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
            QKeySequence::SelectNextChar,     QKeySequence::SelectPreviousChar,    QKeySequence::SelectNextWord,
            QKeySequence::SelectPreviousWord, QKeySequence::SelectNextLine,        QKeySequence::SelectPreviousLine,
            QKeySequence::SelectNextPage,     QKeySequence::SelectPreviousPage,    QKeySequence::SelectStartOfLine,
            QKeySequence::SelectEndOfLine,    QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument,
            QKeySequence::SelectAll};
        const QKeySequence::StandardKey key = keys[random_.bounded(int(std::size(keys)))];
        const int times = int(random_.bounded(1, 5));
        for (int i = 0; i < times; ++i)
            press(key);
        // Navigation changes no text, so only the check follows; the message names the key's enum
        // value and the repeat count.
        check(at + QStringLiteral(" key %1 x%2").arg(int(key)).arg(times));
    }

    QPoint randomPoint()
    {
        // Points reach 10 pixels past each viewport edge, so clicks also land outside the text
        // area.
        return QPoint(int(random_.bounded(-10, pane_.viewport()->width() + 10)),
                      int(random_.bounded(-10, pane_.viewport()->height() + 10)));
    }

    void mouse(QEvent::Type type, const QPoint& point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A move carries no button yet holds the left one; a release names the left button but
        // holds none.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, point, pane_.viewport()->mapToGlobal(point), button, held, modifiers);
        // Mouse events go to the viewport, where the pane's text is drawn, not to the pane itself.
        QApplication::sendEvent(pane_.viewport(), &event);
    }

    void useMouse(const QString& at)
    {
        // One time in five a double click, one in five a move within, otherwise a plain press.
        switch (random_.bounded(5)) {
        case 0: doubleClickThenClick(at); return;
        case 1: moveWithin(at); return;
        default: break;
        }
        const QPoint from = randomPoint();
        // A press on the selection, its ends included, would start dragging it.
        const qsizetype under = pane_.positionAt(from);
        if (pane_.hasSelection() && under >= pane_.selectionStart() && under <= pane_.selectionEnd())
            return;
        const bool shift = random_.bounded(4) == 0;
        mouse(QEvent::MouseButtonPress, from, shift ? Qt::ShiftModifier : Qt::NoModifier);
        if (random_.bounded(2))
            mouse(QEvent::MouseMove, randomPoint());
        // The release comes back at the press point even after a move; no edit is recorded, so the
        // check requires the text unchanged.
        mouse(QEvent::MouseButtonRelease, from);
        check(at + QStringLiteral(" mouse"));
    }

    // A double click, then a click soon after: near it a triple click, elsewhere a click.
    void doubleClickThenClick(const QString& at)
    {
        const QPoint point = randomPoint();
        mouse(QEvent::MouseButtonPress, point);
        mouse(QEvent::MouseButtonRelease, point);
        mouse(QEvent::MouseButtonPress, point);
        mouse(QEvent::MouseButtonDblClick, point);
        mouse(QEvent::MouseButtonRelease, point);
        // Half the time the third click lands on the same point.
        const QPoint next = random_.bounded(2) ? point : randomPoint();
        mouse(QEvent::MouseButtonPress, next);
        mouse(QEvent::MouseButtonRelease, next);
        check(at + QStringLiteral(" double click and click"));
    }

    // The selection dragged from the pane and dropped back into it: a move.
    void moveWithin(const QString& at)
    {
        const QPoint point = randomPoint();
        // A move needs a selection and a point inside the viewport; otherwise nothing is sent.
        if (!pane_.hasSelection() || !pane_.viewport()->rect().contains(point))
            return;
        const qsizetype position = pane_.positionAt(point);
        const qsizetype from = pane_.selectionStart();
        const qsizetype to = pane_.selectionEnd();
        // The unique_ptr deletes the mime data once all three events have been sent.
        std::unique_ptr<QMimeData> data(pane_.dragData());
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(point, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane_.viewport(), &enter);
        QDragMoveEvent move(point, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane_.viewport(), &move);
        QDropEvent dropped(point, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        // Setting the action to Move makes the pane take the text out of its old place as well.
        dropped.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(pane_.viewport(), &dropped);
        // A drop inside the selection, ends included, changes nothing. Outside it, the span
        // between drop point and selection is rewritten as one edit: in "abcdef" with "bc" (1 to
        // 3) selected, a drop at 5 replaces 1 to 5 "bcde" with "de"+"bc", giving "adebcf".
        if (position < from || position > to) {
            const QString moving = model_.mid(from, to - from);
            const qsizetype low = std::min(from, position);
            const qsizetype high = std::max(to, position);
            const QString moved = position < from ? moving + model_.mid(position, from - position)
                                                  : model_.mid(to, position - to) + moving;
            edited(low, high - low, moved, Kind::Other);
        }
        check(at + QStringLiteral(" move within"));
    }

    void typeCharacter(const QString& at)
    {
        static const QString typed[] = {QStringLiteral("a"),
                                        QStringLiteral("Z"),
                                        QStringLiteral(" "),
                                        QString::fromUtf8("\xC3\xA9"),
                                        QString::fromUtf8("\xE2\x82\xAC"),
                                        QString::fromUtf8("\xF0\x9F\x98\x80"),
                                        QStringLiteral("\n")};
        // A line end is sent as Return with text "\r" but mirrored as "\n", so the pane must store
        // a typed line end as LF.
        const QString text = typed[random_.bounded(int(std::size(typed)))];
        // With no selection start and end coincide at the caret, so from is the insert point and
        // length 0.
        const qsizetype from = pane_.selectionStart();
        const qsizetype length = pane_.selectionEnd() - from;
        if (text == QLatin1String("\n"))
            pressKey(Qt::Key_Return, QStringLiteral("\r"));
        else
            pressKey(Qt::Key_unknown, text);
        edited(from, length, text, Kind::Typing);
        check(at + QStringLiteral(" typed ") + text);
    }

    void backspace(const QString& at)
    {
        const qsizetype caret = pane_.cursorPosition();
        if (pane_.hasSelection()) {
            const qsizetype from = pane_.selectionStart();
            const qsizetype length = pane_.selectionEnd() - from;
            pressKey(Qt::Key_Backspace);
            edited(from, length, QString(), Kind::Other);
        } else if (caret > 0) {
            // One character back: a CR LF pair or a surrogate pair at once.
            qsizetype from = caret - 1;
            // A pair goes at once: in "a\r\nb" with the caret at 3, the characters at 2 and 1 are
            // LF and CR, so from becomes 1 and two characters go.
            if (caret >= 2
                && ((model_.at(caret - 1) == QLatin1Char('\n') && model_.at(caret - 2) == QLatin1Char('\r'))
                    || (model_.at(caret - 1).isLowSurrogate() && model_.at(caret - 2).isHighSurrogate())))
                from = caret - 2;
            pressKey(Qt::Key_Backspace);
            edited(from, caret - from, QString(), Kind::DeleteBack);
        } else {
            // At the very start with no selection Backspace does nothing, so nothing is recorded.
            pressKey(Qt::Key_Backspace);
        }
        check(at + QStringLiteral(" backspace"));
    }

    // The range a movement key spans from the caret, found with the pane's
    // own movement; the caret is put back afterwards.
    std::pair<qsizetype, qsizetype> spanOf(QKeySequence::StandardKey move)
    {
        // On a right-to-left line the arrow keys change places: of the two
        // arrows' moves, the one that goes on is the next place, the one
        // that goes back the previous.
        const bool forward = move == QKeySequence::MoveToNextChar || move == QKeySequence::MoveToNextWord;
        // Both arrows' moves are tried because either may be the one that goes on.
        const QKeySequence::StandardKey mirror =
            move == QKeySequence::MoveToNextChar       ? QKeySequence::MoveToPreviousChar
            : move == QKeySequence::MoveToPreviousChar ? QKeySequence::MoveToNextChar
            : move == QKeySequence::MoveToNextWord     ? QKeySequence::MoveToPreviousWord
                                                       : QKeySequence::MoveToNextWord;
        const qsizetype caret = pane_.cursorPosition();
        press(move);
        const qsizetype one = pane_.cursorPosition();
        // The caret goes back between and after the presses, so both moves start from the same
        // place and the delete that follows does too.
        pane_.setCursorPosition(caret);
        press(mirror);
        const qsizetype two = pane_.cursorPosition();
        pane_.setCursorPosition(caret);
        // On a right-to-left line MoveToNextChar from 5 may reach 4 and its mirror 6; forward
        // takes the larger, giving the span 5 to 6.
        const qsizetype other = forward ? std::max(one, two) : std::min(one, two);
        return {std::min(caret, other), std::max(caret, other)};
    }

    void deleteForward(const QString& at)
    {
        if (pane_.hasSelection()) {
            const qsizetype from = pane_.selectionStart();
            const qsizetype length = pane_.selectionEnd() - from;
            press(QKeySequence::Delete);
            edited(from, length, QString(), Kind::Other);
        } else {
            const auto [from, to] = spanOf(QKeySequence::MoveToNextChar);
            press(QKeySequence::Delete);
            // At the end of the text neither move goes on, the span is empty and nothing is
            // recorded.
            if (to > from)
                edited(from, to - from, QString(), Kind::DeleteForward);
        }
        check(at + QStringLiteral(" delete"));
    }

    void deleteWord(const QString& at)
    {
        const bool back = random_.bounded(2);
        if (pane_.hasSelection()) {
            const qsizetype from = pane_.selectionStart();
            const qsizetype length = pane_.selectionEnd() - from;
            // With a selection, a word-delete key removes only the selection.
            press(back ? QKeySequence::DeleteStartOfWord : QKeySequence::DeleteEndOfWord);
            edited(from, length, QString(), Kind::Other);
        } else {
            // Word deletes are recorded as Other, so they never join a step.
            const auto [from, to] = spanOf(back ? QKeySequence::MoveToPreviousWord : QKeySequence::MoveToNextWord);
            press(back ? QKeySequence::DeleteStartOfWord : QKeySequence::DeleteEndOfWord);
            if (to > from)
                edited(from, to - from, QString(), Kind::Other);
        }
        check(at + QStringLiteral(" delete a word"));
    }

    void cutOrCopy(const QString& at, bool cut)
    {
        if (!pane_.hasSelection()) {
            press(cut ? QKeySequence::Cut : QKeySequence::Copy);
            check(at + QStringLiteral(" nothing to cut or copy"));
            return;
        }
        const qsizetype from = pane_.selectionStart();
        const qsizetype length = pane_.selectionEnd() - from;
        // The marker shows up a Cut or Copy that left the clipboard unchanged.
        QApplication::clipboard()->setText(QStringLiteral("stale"));
        press(cut ? QKeySequence::Cut : QKeySequence::Copy);
        if (QApplication::clipboard()->text() != model_.mid(from, length)) {
            fail(at + QStringLiteral(" the clipboard holds other text than the selection"));
            return;
        }
        if (cut)
            edited(from, length, QString(), Kind::Other);
        check(at + (cut ? QStringLiteral(" cut") : QStringLiteral(" copy")));
    }

    void paste(const QString& at, bool overEverything)
    {
        // One paste in six draws up to 600 lines, the rest up to 4, and the text may be empty.
        const QString text = randomText(random_.bounded(6) == 0 ? 600 : 4);
        QApplication::clipboard()->setText(text);
        if (overEverything)
            press(QKeySequence::SelectAll);
        // After Select All the selection spans the whole text, so the paste replaces all of it.
        const qsizetype from = pane_.selectionStart();
        const qsizetype length = pane_.selectionEnd() - from;
        press(QKeySequence::Paste);
        if (!text.isEmpty()) // an empty clipboard changes nothing, the selection included
            edited(from, length, text, Kind::Other);
        check(at + QStringLiteral(" paste of %1 characters").arg(text.size()));
    }

    void compose(const QString& at)
    {
        const qsizetype from = pane_.selectionStart();
        const qsizetype length = pane_.selectionEnd() - from;
        // A preedit string with no attributes, sent before the commit that replaces it.
        QInputMethodEvent composing(QStringLiteral("ni"), {});
        QApplication::sendEvent(&pane_, &composing);
        edited(from, length, QString(), Kind::Other); // composing over a selection takes it away
        QInputMethodEvent committed;
        const QString text = QString::fromUtf8("\xE4\xBD\xA0");
        committed.setCommitString(text);
        QApplication::sendEvent(&pane_, &committed);
        // The caret never stands inside a CR LF pair the removal joined.
        qsizetype caret = from;
        // For example, removing "XY" from "a\rXY\nb" leaves from at 2, between CR and LF; it steps
        // back to 1, so the commit goes before the pair.
        if (caret > 0 && caret < model_.size() && model_.at(caret - 1) == QLatin1Char('\r')
            && model_.at(caret) == QLatin1Char('\n'))
            --caret;
        // A Commit opens a step that later typing right after it may join.
        edited(caret, 0, text, Kind::Commit);
        check(at + QStringLiteral(" composed"));
    }

    void drop(const QString& at)
    {
        const QPoint point = randomPoint();
        if (!pane_.viewport()->rect().contains(point))
            return;
        // The point's position is taken before the drop and recorded as an insert there; the data
        // comes from outside the pane, so it is a copy.
        const qsizetype position = pane_.positionAt(point);
        const QString text = randomText(3);
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane_.viewport(), &enter);
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane_.viewport(), &move);
        QDropEvent dropped(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane_.viewport(), &dropped);
        edited(position, 0, text, Kind::Other);
        check(at + QStringLiteral(" drop"));
    }

    void resize(const QString& at)
    {
        pane_.resize(int(random_.bounded(120, 700)), int(random_.bounded(80, 500)));
        // Lets queued resize handling run before the check; no text changes.
        QApplication::processEvents();
        check(at + QStringLiteral(" resize"));
    }

    void undo(const QString& at)
    {
        // Undo is always pressed; the model pops a step only if it has one, and with none the
        // pane's text must stay as it is.
        press(QKeySequence::Undo);
        if (!undo_.empty()) {
            Step step = undo_.back();
            undo_.pop_back();
            model_ = step.before;
            redo_.push_back(std::move(step));
        }
        check(at + QStringLiteral(" undo"));
    }

    void redo(const QString& at)
    {
        press(QKeySequence::Redo);
        if (!redo_.empty()) {
            Step step = redo_.back();
            redo_.pop_back();
            model_ = step.after;
            // Redone steps go back on the undo stack, so the closing redo loop can restore all
            // that the undo loop took back.
            undo_.push_back(std::move(step));
        }
        check(at + QStringLiteral(" redo"));
    }

    // --- The model -----------------------------------------------------------------
    static bool holdsLineEnd(const QString& text)
    {
        // The Unicode line and paragraph separators count as line ends beside LF and CR.
        for (QChar c : text) {
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
                || c == QChar::ParagraphSeparator)
                return true;
        }
        return false;
    }

    // Whether an edit of this kind continues the last step, by where it is,
    // wherever the caret went between and after an undo or a redo too:
    // typing right after what was typed or committed (a commit starts a step
    // of its own) where no other text has gone in since, not even one undone
    // since, deleting back or forward from where the last delete took text.
    // A line end typed or deleted is a step of its own.
    bool joins(Kind kind, qsizetype from, qsizetype removed, bool lineEnd) const
    {
        // A line end, an empty stack or a closed last step always starts a new step.
        if (lineEnd || undo_.empty() || !undo_.back().open)
            return false;
        const Step& last = undo_.back();
        if (kind == Kind::Typing)
            return (last.kind == Kind::Typing || last.kind == Kind::Commit) && removed == 0
                   && from == last.from + last.inserted && last.inserted > 0 && last.lastIn == textsIn_;
        // Backspace and Delete join whichever way, at the place the last one took text.
        const auto removal = [](Kind k) { return k == Kind::DeleteBack || k == Kind::DeleteForward; };
        // After Backspace took 9 to 10, last.from is 9: a Backspace over 8 to 9 joins as 8+1 = 9,
        // and a Delete over 9 to 10 joins as from equals 9.
        return removal(kind) && removal(last.kind) && (from + removed == last.from || from == last.from);
    }

    void edited(qsizetype from, qsizetype length, const QString& text, Kind kind)
    {
        if (length == 0 && text.isEmpty())
            return; // nothing changed, nothing to undo
        // Inserted text is always searched for a line end; removed text only for Backspace and
        // Delete.
        const bool lineEnd =
            holdsLineEnd(text)
            || ((kind == Kind::DeleteBack || kind == Kind::DeleteForward) && holdsLineEnd(model_.mid(from, length)));
        const bool join = joins(kind, from, length, lineEnd);
        QString after = model_;
        after.replace(from, length, text);
        // Any new edit empties the redo stack, so undone steps can no longer be redone.
        redo_.clear();
        if (join) {
            Step& last = undo_.back();
            last.after = after;
            last.inserted += text.size();
            if (kind != Kind::Typing && from + length == last.from)
                last.from = from; // on before the last removal
        } else {
            // A new step starts closed with lastIn 0; both are set below.
            undo_.push_back({model_, after, kind, from, text.size(), false, 0});
        }
        // Only edits that put text in bump textsIn_, so a pure removal keeps lastIn as it was.
        if (!text.isEmpty())
            undo_.back().lastIn = ++textsIn_;
        model_ = after;
        // The step stays open for the next edit unless this one was Other or touched a line end.
        undo_.back().open = kind != Kind::Other && !lineEnd;
    }

    // The reference for nonBlankLineCount: it splits on LF only and skips lines that trim to
    // nothing, so "a\r\nb\n  \n" gives "a\r", "b", "  " and "", counted as 2.
    static int referenceCount(const QString& text)
    {
        int count = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            count += line.trimmed().isEmpty() ? 0 : 1;
        return count;
    }

    bool check(const QString& step)
    {
        // Once a step has failed, every later check returns false at once, so only the first
        // failure is reported.
        if (!outcome_.ok)
            return false;
        // Setting ORVANEL_SESSION_TRACE logs each step with the last 30 characters of pane and
        // model, escaped, and the undo depth.
        if (qEnvironmentVariableIsSet("ORVANEL_SESSION_TRACE"))
            qInfo("%s | %s | %s | undo %d", qPrintable(step), qPrintable(escaped(pane_.text().right(30))),
                  qPrintable(escaped(model_.right(30))), int(undo_.size()));
        if (pane_.text() != model_) {
            // differ ends at the first index where the texts differ, or at the shorter length; the
            // message shows 20 characters of each from there.
            qsizetype differ = 0;
            while (differ < std::min(pane_.text().size(), model_.size())
                   && pane_.text().at(differ) == model_.at(differ))
                ++differ;
            fail(QStringLiteral("%1: the pane reads back %2 characters, the string has %3; they differ from %4: "
                                "pane \"%5\", string \"%6\"")
                     .arg(step)
                     .arg(pane_.text().size())
                     .arg(model_.size())
                     .arg(differ)
                     .arg(escaped(pane_.text().mid(differ, 20)), escaped(model_.mid(differ, 20))));
            return false;
        }
        // Lines are compared only once the texts match.
        if (pane_.nonBlankLineCount() != referenceCount(model_)) {
            fail(QStringLiteral("%1: the pane counts %2 lines, the string has %3")
                     .arg(step)
                     .arg(pane_.nonBlankLineCount())
                     .arg(referenceCount(model_)));
            return false;
        }
        return true;
    }

    static QString escaped(const QString& text)
    {
        QString out;
        for (QChar c : text)
            out += c.unicode() < 0x20 || c.unicode() > 0x7E
                       ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))
                       : QString(c);
        return out;
    }

    void fail(const QString& why)
    {
        // Only the first failure is kept, with the seed in front so the session can be rerun.
        if (outcome_.ok) {
            outcome_.ok = false;
            outcome_.failure = QStringLiteral("seed %1, %2").arg(seed_).arg(why);
        }
    }

    QRandomGenerator random_;
    quint32 seed_;
    platform::ListPane pane_;
    // The text the pane must read back after each step.
    QString model_;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
    quint64 textsIn_ = 0; // texts put in by edits (not by undo or redo)
    SessionOutcome outcome_;
};

} // namespace orvanel::testing
