/*
 * Gives a scrolling text pane spell checking from outside, through a Target of lambdas that each
 * attach overload builds for its kind of pane. Scrolling, layout growth, resizes, showing, edits
 * and changes to the checker's word lists all restart one single-shot timer. When it fires,
 * checkNow checks only the visible text and hands the misspelt stretches back to the pane as
 * marks. The event filter takes the pane's context menus and puts the guesses for the marked word
 * under the click, Ignore and Learn in front of the pane's own items.
 */
#include "platform/qt/TextAreaSpellChecker.h"

#include "platform/CommandGuard.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "platform/SpellChecker.h"
#include "platform/pane/ListPane.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

namespace orvanel::platform {

namespace {

// The object name lets of() find the instance among the pane's direct children, which is how
// attachTarget refuses a second checker on the same pane.
const char* const kObjectName = "orvanelSpellChecker";

// Letters, digits and marks, and an apostrophe inside a word (don't): what
// the checker takes as part of a word, so a stretch cut at a non-word
// character splits no word.
bool isInWord(QChar c)
{
    // Surrogate halves count as word characters so a character outside the Basic Multilingual
    // Plane, stored as two QChars, is never cut in two; the underscore keeps identifiers whole.
    return c.isLetterOrNumber() || c.isMark() || c.isSurrogate() || c == QLatin1Char('_')
           || c == QLatin1Char('\'') || c == QChar(0x2019);
}

QTextCharFormat misspeltFormat()
{
    QTextCharFormat format;
    // The wavy spell-check underline with a fixed colour; only this format is drawn, so the text's
    // own formatting is untouched.
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(QColor(0xE0, 0x1B, 0x24));
    return format;
}

// The block positions from..to, widened to the ends of the words cut there.
// Only the words at the two ends are widened, never the line: a pane
// holding one very long line is checked no further than what shows.
std::pair<qsizetype, qsizetype> wholeWords(const QString& text, qsizetype from, qsizetype to)
{
    // Example: text "hello world" with from = to = 8 (inside "world") stops at 6, the space before
    // it, and at 11, the end of the text, giving {6, 11}.
    while (from > 0 && isInWord(text.at(from - 1)))
        --from;
    while (to < text.size() && isInWord(text.at(to)))
        ++to;
    return {from, to};
}

} // namespace

// The pane is the QObject parent, so the pane deletes this checker along with itself.
TextAreaSpellChecker::TextAreaSpellChecker(QAbstractScrollArea* pane, SpellChecker* checker, Target target)
    : QObject(pane)
    , pane_(pane)
    , checker_(checker)
    , timer_(new QTimer(this))
    , target_(std::move(target))
{
    setObjectName(QString::fromLatin1(kObjectName));
    // Single-shot, so each schedule() call restarts the wait and the check runs kSettleMs after
    // the last of a burst of events.
    timer_->setSingleShot(true);
    timer_->setInterval(kSettleMs);
    connect(timer_, &QTimer::timeout, this, &TextAreaSpellChecker::checkNow);
    connect(pane->verticalScrollBar(), &QScrollBar::valueChanged, this, &TextAreaSpellChecker::schedule);
    // A long text is laid out bit by bit after it came in; what shows may change meanwhile.
    connect(pane->verticalScrollBar(), &QScrollBar::rangeChanged, this, &TextAreaSpellChecker::schedule);
    connect(checker, &SpellChecker::wordsChanged, this, &TextAreaSpellChecker::schedule);
    // Both the pane and its viewport are watched: resize, show and context-menu events may reach
    // either one.
    pane->installEventFilter(this);
    pane->viewport()->installEventFilter(this);
    // The default blocks in QMenu::exec; whatever stands in must return the chosen action, or null
    // for none, because showMenu acts on that value.
    runMenu = [](QMenu& menu, const QPoint& globalPosition) { return menu.exec(globalPosition); };
}

TextAreaSpellChecker* TextAreaSpellChecker::attachTarget(QAbstractScrollArea* pane, SpellChecker* checker, Target target)
{
    // No checker is created for a missing pane or checker, a checker without a dictionary, or a
    // pane that already has one.
    if (!pane || !checker || !checker->isActive() || of(pane))
        return nullptr;
    auto* self = new TextAreaSpellChecker(pane, checker, std::move(target));
    // The first check waits for the timer like any later one.
    self->schedule();
    return self;
}

TextAreaSpellChecker* TextAreaSpellChecker::attach(ListPane* pane, SpellChecker* checker)
{
    if (!pane)
        return nullptr;
    Target target;
    target.visibleRange = [pane] { return pane->visibleRange(); };
    // The whole range comes back as a single paragraph, newlines included; a newline is not a word
    // character, so words still split there.
    target.paragraphs = [pane](qsizetype from, qsizetype to) {
        // A row is a paragraph: a line, or a piece of a very long one.
        std::vector<Paragraph> rows;
        const QString& text = pane->text();
        qsizetype start = from;
        // The scan stops at the line's start or 1024 characters before from. Example: from = 5000
        // in a line that begins at 3000 gives start = 3976.
        while (start > 0 && text.at(start - 1) != QLatin1Char('\n') && from - start < 1024)
            --start;
        qsizetype end = to;
        while (end < text.size() && text.at(end) != QLatin1Char('\n') && end - to < 1024)
            ++end;
        rows.push_back({start, text.mid(start, end - start)});
        return rows;
    };
    target.positionAt = [pane](const QPoint& p) { return pane->positionAt(p); };
    target.cursorPosition = [pane] { return pane->cursorPosition(); };
    target.marks = [pane] {
        Marks marks;
        for (const ListPane::Mark& mark : pane->marks())
            marks << std::pair{mark.start, mark.length};
        return marks;
    };
    target.setMarks = [pane](const Marks& marks, const QTextCharFormat& format) {
        QList<ListPane::Mark> shown;
        for (const auto& [start, length] : marks)
            shown << ListPane::Mark{start, length};
        pane->setMarks(shown, format);
    };
    target.textAt = [pane](qsizetype start, qsizetype length) { return pane->text().mid(start, length); };
    target.replace = [pane](qsizetype start, qsizetype length, const QString& text) { pane->replaceText(start, length, text); };
    target.standardMenu = [pane] { return pane->createStandardContextMenu(); };
    target.readOnly = [pane] { return pane->isReadOnly(); };
    auto* self = attachTarget(pane, checker, std::move(target));
    if (self)
        connect(pane, &ListPane::textChanged, self, &TextAreaSpellChecker::schedule);
    return self;
}

TextAreaSpellChecker* TextAreaSpellChecker::attach(QPlainTextEdit* pane, SpellChecker* checker)
{
    if (!pane)
        return nullptr;
    Target target;
    target.visibleRange = [pane] {
        // Points in the document's margin hit-test unreliably.
        const int inset = int(std::ceil(pane->document()->documentMargin())) + 1;
        const QWidget* viewport = pane->viewport();
        qsizetype first = pane->cursorForPosition(QPoint(inset, inset)).position();
        qsizetype last = pane->cursorForPosition(QPoint(viewport->width() - inset, viewport->height() - inset)).position();
        return std::pair{std::min(first, last), std::max(first, last)};
    };
    target.paragraphs = [pane](qsizetype from, qsizetype to) {
        std::vector<Paragraph> blocks;
        // Starts at the block holding from and takes every following block that begins at or
        // before to.
        for (QTextBlock block = pane->document()->findBlock(int(from)); block.isValid() && block.position() <= to;
             block = block.next())
            blocks.push_back({block.position(), block.text()});
        return blocks;
    };
    target.positionAt = [pane](const QPoint& p) { return qsizetype(pane->cursorForPosition(p).position()); };
    target.cursorPosition = [pane] { return qsizetype(pane->textCursor().position()); };
    target.marks = [pane] {
        Marks marks;
        // Each extra selection is read back as (start, length) so checkNow can compare it with the
        // marks it just computed.
        for (const QTextEdit::ExtraSelection& mark : pane->extraSelections())
            marks << std::pair{qsizetype(mark.cursor.selectionStart()),
                               qsizetype(mark.cursor.selectionEnd() - mark.cursor.selectionStart())};
        return marks;
    };
    target.setMarks = [pane](const Marks& marks, const QTextCharFormat& format) {
        QList<QTextEdit::ExtraSelection> shown;
        for (const auto& [start, length] : marks) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(pane->document());
            mark.cursor.setPosition(int(start));
            mark.cursor.setPosition(int(start + length), QTextCursor::KeepAnchor);
            mark.format = format;
            shown << mark;
        }
        // This list replaces every extra selection the edit had before.
        pane->setExtraSelections(shown);
    };
    target.textAt = [pane](qsizetype start, qsizetype length) {
        QTextCursor cursor(pane->document());
        cursor.setPosition(int(start));
        cursor.setPosition(int(start + length), QTextCursor::KeepAnchor);
        return cursor.selectedText();
    };
    target.replace = [pane](qsizetype start, qsizetype length, const QString& text) {
        QTextCursor cursor(pane->document());
        cursor.setPosition(int(start));
        cursor.setPosition(int(start + length), QTextCursor::KeepAnchor);
        // The edit goes through the document's cursor, so it lands in the document's undo history
        // like typing.
        cursor.insertText(text);
    };
    target.standardMenu = [pane] { return pane->createStandardContextMenu(); };
    target.readOnly = [pane] { return pane->isReadOnly(); };
    auto* self = attachTarget(pane, checker, std::move(target));
    if (self)
        connect(pane, &QPlainTextEdit::textChanged, self, &TextAreaSpellChecker::schedule);
    return self;
}

template <class Pane>
TextAreaSpellChecker* TextAreaSpellChecker::attachReporting(Pane* pane, const Services& services)
{
    auto* self = attach(pane, services.spellChecker);
    if (self) {
        // Only the pointer is captured; it is tested for null each time a problem is reported.
        Dialogs* dialogs = services.dialogs;  // outlives every window
        self->reportProblem = [dialogs](const QString& message) {
            if (dialogs)
                dialogs->showMessage(message);
        };
    }
    return self;
}

TextAreaSpellChecker* TextAreaSpellChecker::attach(ListPane* pane, const Services& services)
{
    return attachReporting(pane, services);
}

TextAreaSpellChecker* TextAreaSpellChecker::attach(QPlainTextEdit* pane, const Services& services)
{
    return attachReporting(pane, services);
}

TextAreaSpellChecker* TextAreaSpellChecker::of(const QWidget* pane)
{
    return pane ? pane->findChild<TextAreaSpellChecker*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void TextAreaSpellChecker::schedule()
{
    // start() on a running timer restarts it, so pending checks never pile up.
    timer_->start();
}

void TextAreaSpellChecker::checkNow()
{
    // Stopping first means a direct call also cancels a check that was still waiting.
    timer_->stop();
    Marks marks;
    try {
        // A pane nobody sees is checked when it shows.
        if (pane_->isVisible()) {
            const auto [first, last] = target_.visibleRange();
            for (const Paragraph& paragraph : target_.paragraphs(first, last)) {
                const QString& text = paragraph.text;
                // Clamps the visible range into this paragraph's own positions. Example: a
                // paragraph at 100 holding 50 characters, with 120..400 visible, gives 20..50
                // before the cut words are widened.
                const auto [from, to] = wholeWords(text, std::clamp<qsizetype>(first - paragraph.start, 0, text.size()),
                                                   std::clamp<qsizetype>(last - paragraph.start, 0, text.size()));
                for (const MisspeltWord& word : checker_->misspeltWords(QStringView(text).mid(from, to - from)))
                    marks << std::pair{paragraph.start + from + word.start, qsizetype(word.length)};
            }
        }
    } catch (...) {
        // A failed check leaves the text unmarked rather than stop the program.
        marks.clear();
    }
    // Unchanged marks are not set again: that would repaint the pane for nothing.
    if (marks != target_.marks())
        target_.setMarks(marks, misspeltFormat());
}

bool TextAreaSpellChecker::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
        schedule();
        break;
    case QEvent::ContextMenu: {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        // An event delivered to the pane itself carries pane coordinates, which positionAt cannot
        // use until they are mapped into the viewport.
        const QPoint viewportPosition = watched == pane_->viewport()
                                            ? menuEvent->pos()
                                            : pane_->viewport()->mapFrom(pane_, menuEvent->pos());
        // The menu runs the chosen action (a replacement, Learn, Cut, Paste)
        // before it returns: a failure there is a command's failure.
        runGuardedReporting([&] {
            showMenu(viewportPosition, menuEvent->globalPos(), menuEvent->reason() == QContextMenuEvent::Keyboard);
        }, reportProblem);
        // Consuming the event keeps the pane from opening its own standard menu as well.
        event->accept();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TextAreaSpellChecker::showMenu(const QPoint& viewportPosition, const QPoint& globalPosition, bool fromKeyboard)
{
    // A menu opened from the keyboard has no meaningful mouse position, so the caret picks the
    // word.
    const qsizetype position = fromKeyboard ? target_.cursorPosition() : target_.positionAt(viewportPosition);
    QMenu* standard = target_.standardMenu();
    if (!standard)
        return;
    // The unique_ptr deletes the menu on every return path, and the actions parented to it go with
    // it.
    std::unique_ptr<QMenu> menu(standard);
    addSpellingActions(*menu, position);
    if (runMenu) {
        // A disabled action, such as a guess on a read-only pane, is not triggered even if it is
        // returned.
        if (QAction* chosen = runMenu(*menu, globalPosition); chosen && chosen->isEnabled())
            chosen->trigger();
    }
}

void TextAreaSpellChecker::addSpellingActions(QMenu& menu, qsizetype position)
{
    // The marked word under the position, found as the check finds it.
    const std::vector<Paragraph> paragraphs = target_.paragraphs(position, position);
    // With no paragraph at the position, the menu keeps only the pane's own items.
    if (paragraphs.empty())
        return;
    const Paragraph& paragraph = paragraphs.front();
    const QString& text = paragraph.text;
    const qsizetype inParagraph = std::clamp<qsizetype>(position - paragraph.start, 0, text.size());
    const auto [from, to] = wholeWords(text, inParagraph, inParagraph);
    qsizetype wordStart = -1;
    QString spelling;
    for (const MisspeltWord& found : checker_->misspeltWords(QStringView(text).mid(from, to - from))) {
        const qsizetype start = from + found.start;
        // The end is inclusive, so a click or caret just after the last letter still counts.
        // Example: a word at 4 of length 3 matches positions 4 through 7.
        if (inParagraph >= start && inParagraph <= start + found.length) {
            wordStart = paragraph.start + start;
            spelling = text.mid(start, found.length);
            break;
        }
    }
    if (wordStart < 0)
        return;

    // value(0) yields null for an empty menu, and insertActions with null appends at the end.
    QAction* before = menu.actions().value(0);
    QList<QAction*> added;
    const QStringList guesses = checker_->suggestions(spelling);
    const bool editable = !target_.readOnly();
    for (const QString& guess : guesses) {
        auto* action = new QAction(guess, &menu);
        action->setEnabled(editable);
        // The position and spelling are copied into the lambda; the check inside it covers text
        // edited between the menu opening and the choice.
        connect(action, &QAction::triggered, this, [this, wordStart, spelling, guess] {
            // Only the word that was offered, where it was.
            if (!target_.readOnly() && target_.textAt(wordStart, spelling.size()) == spelling)
                target_.replace(wordStart, spelling.size(), guess);
        });
        added << action;
    }
    if (guesses.isEmpty()) {
        auto* none = new QAction(QStringLiteral("No Guesses Found"), &menu);
        none->setEnabled(false);
        added << none;
    }
    auto* separator = new QAction(&menu);
    separator->setSeparator(true);
    added << separator;
    auto* ignore = new QAction(QStringLiteral("Ignore Spelling"), &menu);
    connect(ignore, &QAction::triggered, this, [this, spelling] { checker_->ignore(spelling); });
    added << ignore;
    auto* learn = new QAction(QStringLiteral("Learn Spelling"), &menu);
    connect(learn, &QAction::triggered, this, [this, spelling] {
        const Result<void> learned = checker_->learn(spelling);
        // learn may fail, and the error goes to the user only when a reporter is set, as the
        // Services overloads do.
        if (!learned && reportProblem)
            reportProblem(learned.error());
    });
    added << learn;
    // The closing separator is added only when standard items follow the spelling items.
    if (before) {
        auto* last = new QAction(&menu);
        last->setSeparator(true);
        added << last;
    }
    menu.insertActions(before, added);
}

} // namespace orvanel::platform
