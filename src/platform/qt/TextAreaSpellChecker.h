// Spell checking for a text area, attached from outside: the misspelt words
// on screen get the red wavy underline (drawn over the text, which never
// changes for it), and the context menu offers the suggestions, "Ignore
// Spelling" and "Learn Spelling" first. Only the visible text is checked, a
// moment after it was scrolled, resized or edited.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QAbstractScrollArea;
class QAction;
class QMenu;
class QPlainTextEdit;
class QTextCharFormat;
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
    static TextAreaSpellChecker* attach(QPlainTextEdit* pane, SpellChecker* checker);
    // Attaches the program's checker, if it has one, and tells the user
    // through its dialogs what goes wrong.
    static TextAreaSpellChecker* attach(ListPane* pane, const Services& services);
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
    // A stretch of the text: where it starts and its characters.
    struct Paragraph {
        qsizetype start = 0;
        QString text;
    };
    using Marks = QList<std::pair<qsizetype, qsizetype>>;  // start, length

    // What the checker needs of a kind of text area.
    struct Target {
        std::function<std::pair<qsizetype, qsizetype>()> visibleRange;
        std::function<std::vector<Paragraph>(qsizetype from, qsizetype to)> paragraphs;
        std::function<qsizetype(const QPoint& viewportPosition)> positionAt;
        std::function<qsizetype()> cursorPosition;
        std::function<Marks()> marks;
        std::function<void(const Marks&, const QTextCharFormat&)> setMarks;
        std::function<QString(qsizetype start, qsizetype length)> textAt;
        std::function<void(qsizetype start, qsizetype length, const QString& text)> replace;
        std::function<QMenu*()> standardMenu;
        std::function<bool()> readOnly;
    };

    template <class Pane>
    static TextAreaSpellChecker* attachReporting(Pane* pane, const Services& services);
    static TextAreaSpellChecker* attachTarget(QAbstractScrollArea* pane, SpellChecker* checker, Target target);

    TextAreaSpellChecker(QAbstractScrollArea* pane, SpellChecker* checker, Target target);
    void schedule();
    void showMenu(const QPoint& viewportPosition, const QPoint& globalPosition, bool fromKeyboard);
    void addSpellingActions(QMenu& menu, qsizetype position);

    QAbstractScrollArea* pane_;
    SpellChecker* checker_;
    QTimer* timer_;
    Target target_;
};

} // namespace orvanel::platform
