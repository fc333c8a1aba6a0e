// Spell checking for a text area, attached from outside: the misspelt words
// on screen get the red wavy underline (as extra selections, so the text's
// own formats never change), and the context menu offers the suggestions,
// "Ignore Spelling" and "Learn Spelling" first. Only the visible text is
// checked, a moment after it was scrolled, resized or edited.
#pragma once

#include <QList>
#include <QObject>
#include <QTextEdit>
#include <functional>

class QAbstractScrollArea;
class QAction;
class QMenu;
class QPlainTextEdit;
class QTimer;

namespace orvanel::platform {

class SpellChecker;
struct Services;

class TextAreaSpellChecker : public QObject {
    Q_OBJECT
public:
    // Attaches to the pane (which owns the result). Null, and nothing
    // attached, when there is no checker or it has no dictionary.
    static TextAreaSpellChecker* attach(QTextEdit* pane, SpellChecker* checker);
    static TextAreaSpellChecker* attach(QPlainTextEdit* pane, SpellChecker* checker);
    // Attaches the program's checker, if it has one, and tells the user
    // through its dialogs what goes wrong.
    static TextAreaSpellChecker* attach(QTextEdit* pane, const Services& services);
    static TextAreaSpellChecker* attach(QPlainTextEdit* pane, const Services& services);
    // The checker attached to a pane, if any.
    static TextAreaSpellChecker* of(const QWidget* pane);

    // How long the text must rest before it is checked again.
    static constexpr int kSettleMs = 120;

    // Checks the visible text now instead of after the pause.
    void checkNow();

    // Shows the context menu and answers the action chosen (QMenu::exec by
    // default; tests choose for the user).
    std::function<QAction*(QMenu& menu, const QPoint& globalPosition)> runMenu;
    // Tells the user something went wrong (a learned word could not be kept).
    std::function<void(const QString& message)> reportProblem;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Both kinds of text area offer the same calls under the same names.
    template <class TextEdit>
    static TextAreaSpellChecker* attachTo(TextEdit* pane, SpellChecker* checker);
    template <class TextEdit>
    static TextAreaSpellChecker* attachReporting(TextEdit* pane, const Services& services);

    TextAreaSpellChecker(QAbstractScrollArea* pane, SpellChecker* checker);
    void schedule();
    void showMenu(const QPoint& viewportPosition, const QPoint& globalPosition, bool fromKeyboard);
    void addSpellingActions(QMenu& menu, int position);

    QAbstractScrollArea* pane_;
    SpellChecker* checker_;
    QTimer* timer_;
    // What differs between a rich and a plain text edit.
    std::function<QTextDocument*()> document_;
    std::function<QTextCursor(const QPoint&)> cursorAt_;
    std::function<QTextCursor()> textCursor_;
    std::function<QList<QTextEdit::ExtraSelection>()> selections_;
    std::function<void(const QList<QTextEdit::ExtraSelection>&)> setSelections_;
    std::function<QMenu*()> standardMenu_;
    std::function<bool()> readOnly_;
};

} // namespace orvanel::platform
