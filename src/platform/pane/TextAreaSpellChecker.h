// Spell checking for a list pane, attached from outside: the misspelt words
// on screen get the red wavy underline (drawn over the text, which never
// changes for it), and the context menu offers the suggestions, "Ignore
// Spelling" and "Learn Spelling" first. Only the visible text is checked, a
// moment after it was scrolled, resized or edited.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QTimer;

namespace orvanel::platform {

class ListPane;
class SpellChecker;
struct Services;

class TextAreaSpellChecker : public QObject {
    Q_OBJECT
public:
    // Attaches to the pane (which owns the result). Null, and nothing
    // attached, when there is no checker or it has no dictionary.
    static TextAreaSpellChecker* attach(ListPane* pane, SpellChecker* checker);
    // Attaches the program's checker, if it has one, and tells the user
    // through its dialogs what goes wrong.
    static TextAreaSpellChecker* attach(ListPane* pane, const Services& services);
    // The checker attached to a pane, if any.
    static TextAreaSpellChecker* of(const QWidget* pane);

    // How long the text must rest before it is checked again.
    static constexpr int kSettleMs = 120;

    // Checks the visible text now instead of after the pause.
    void checkNow();

    // Shows the context menu and runs the action the user chooses, as
    // QMenu::exec does (the default; tests choose for the user).
    std::function<void(QMenu& menu, const QPoint& globalPosition)> runMenu;
    // Tells the user something went wrong (a learned word could not be kept).
    std::function<void(const QString& message)> reportProblem;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A stretch of the text: where it starts and its characters.
    struct Paragraph {
        qsizetype start = 0;
        QString text;
    };

    TextAreaSpellChecker(ListPane* pane, SpellChecker* checker);
    // The line (or, of a very long one, the piece) holding from..to.
    Paragraph paragraphAround(qsizetype from, qsizetype to) const;
    void schedule();
    void showMenu(const QPoint& viewportPosition, const QPoint& globalPosition, bool fromKeyboard);
    void addSpellingActions(QMenu& menu, qsizetype position);

    ListPane* pane_;
    SpellChecker* checker_;
    QTimer* timer_;
};

} // namespace orvanel::platform
