#include "platform/pane/TextAreaSpellChecker.h"

#include "platform/CommandGuard.h"
#include "platform/Dialogs.h"
#include "platform/ListLines.h"
#include "platform/Services.h"
#include "platform/SpellChecker.h"
#include "platform/pane/ListPane.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace orvanel::platform {

namespace {

const char* const kObjectName = "orvanelSpellChecker";

// What may be part of a word as the checker reads words, so that a stretch
// cut at any other character splits no word. Either half of a surrogate pair
// counts, so no cut falls inside a character.
bool isInWord(QChar c)
{
    return c.isSurrogate() || SpellChecker::isWordCharacter(c.unicode()) || SpellChecker::isApostrophe(c.unicode());
}

QTextCharFormat misspeltFormat()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(QColor(0xE0, 0x1B, 0x24));
    return format;
}

// The positions from..to of a paragraph, widened to the ends of the words cut there.
// Only the words at the two ends are widened, never the line: a pane
// holding one very long line is checked no further than what shows.
std::pair<qsizetype, qsizetype> wholeWords(const QString& text, qsizetype from, qsizetype to)
{
    while (from > 0 && isInWord(text.at(from - 1)))
        --from;
    while (to < text.size() && isInWord(text.at(to)))
        ++to;
    return {from, to};
}

} // namespace

TextAreaSpellChecker::TextAreaSpellChecker(ListPane* pane, SpellChecker* checker)
    : QObject(pane)
    , pane_(pane)
    , checker_(checker)
    , timer_(new QTimer(this))
{
    setObjectName(QString::fromLatin1(kObjectName));
    timer_->setSingleShot(true);
    timer_->setInterval(kSettleMs);
    connect(timer_, &QTimer::timeout, this, &TextAreaSpellChecker::checkNow);
    connect(pane->verticalScrollBar(), &QScrollBar::valueChanged, this, &TextAreaSpellChecker::schedule);
    // A long text is laid out bit by bit after it came in; what shows may change meanwhile.
    connect(pane->verticalScrollBar(), &QScrollBar::rangeChanged, this, &TextAreaSpellChecker::schedule);
    connect(pane, &ListPane::textChanged, this, &TextAreaSpellChecker::schedule);
    connect(checker, &SpellChecker::wordsChanged, this, &TextAreaSpellChecker::schedule);
    pane->installEventFilter(this);
    pane->viewport()->installEventFilter(this);
    runMenu = [](QMenu& menu, const QPoint& globalPosition) { menu.exec(globalPosition); };
}

TextAreaSpellChecker* TextAreaSpellChecker::attach(ListPane* pane, SpellChecker* checker)
{
    if (!pane || !checker || !checker->isActive() || of(pane))
        return nullptr;
    auto* self = new TextAreaSpellChecker(pane, checker);
    self->schedule();
    return self;
}

TextAreaSpellChecker* TextAreaSpellChecker::attach(ListPane* pane, const Services& services)
{
    auto* self = attach(pane, services.spellChecker);
    if (self) {
        Dialogs* dialogs = services.dialogs; // outlives every window
        self->reportProblem = [dialogs](const QString& message) {
            if (dialogs)
                dialogs->showMessage(message);
        };
    }
    return self;
}

TextAreaSpellChecker* TextAreaSpellChecker::of(const QWidget* pane)
{
    return pane ? pane->findChild<TextAreaSpellChecker*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void TextAreaSpellChecker::schedule() { timer_->start(); }

TextAreaSpellChecker::Paragraph TextAreaSpellChecker::paragraphAround(qsizetype from, qsizetype to) const
{
    // The view and the text around it up to the line feeds on either side,
    // 1,024 characters at most each way, so that the words at the view's
    // edges are read whole; the checker then goes line by line. Read around
    // the view only: the whole text would be made one string.
    qsizetype start = from;
    while (start > 0 && !endsEntry(pane_->characterAt(start - 1).unicode()) && from - start < 1024)
        --start;
    qsizetype end = to;
    while (end < pane_->length() && !endsEntry(pane_->characterAt(end).unicode()) && end - to < 1024)
        ++end;
    return {start, pane_->textMid(start, end - start)};
}

void TextAreaSpellChecker::checkNow()
{
    timer_->stop();
    QList<ListPane::Mark> marks;
    try {
        // A pane nobody sees is checked when it shows.
        if (pane_->isVisible()) {
            const auto [first, last] = pane_->visibleRange();
            const Paragraph paragraph = paragraphAround(first, last);
            const QString& text = paragraph.text;
            const auto [from, to] = wholeWords(text, std::clamp<qsizetype>(first - paragraph.start, 0, text.size()),
                                               std::clamp<qsizetype>(last - paragraph.start, 0, text.size()));
            for (const MisspeltWord& word : checker_->misspeltWords(QStringView(text).mid(from, to - from)))
                marks << ListPane::Mark{paragraph.start + from + word.start, qsizetype(word.length)};
        }
    } catch (...) {
        // A failed check leaves the text unmarked rather than stop the program.
        marks.clear();
    }
    // Unchanged marks are not set again: that would repaint the pane for nothing.
    if (marks != pane_->marks())
        pane_->setMarks(marks, misspeltFormat());
}

bool TextAreaSpellChecker::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show: schedule(); break;
    case QEvent::ContextMenu: {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        const QPoint viewportPosition =
            watched == pane_->viewport() ? menuEvent->pos() : pane_->viewport()->mapFrom(pane_, menuEvent->pos());
        // The menu runs the chosen action (a replacement, Learn, Cut, Paste)
        // before it returns: a failure there is a command's failure.
        runGuardedReporting(
            [&] {
                showMenu(viewportPosition, menuEvent->globalPos(), menuEvent->reason() == QContextMenuEvent::Keyboard);
            },
            reportProblem);
        event->accept();
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void TextAreaSpellChecker::showMenu(const QPoint& viewportPosition, const QPoint& globalPosition, bool fromKeyboard)
{
    const qsizetype position = fromKeyboard ? pane_->cursorPosition() : pane_->positionAt(viewportPosition);
    QMenu* standard = pane_->createStandardContextMenu();
    if (!standard)
        return;
    std::unique_ptr<QMenu> menu(standard);
    addSpellingActions(*menu, position);
    // The menu runs the chosen action itself, once.
    if (runMenu)
        runMenu(*menu, globalPosition);
}

void TextAreaSpellChecker::addSpellingActions(QMenu& menu, qsizetype position)
{
    // The marked word under the position, found as the check finds it.
    const Paragraph paragraph = paragraphAround(position, position);
    const QString& text = paragraph.text;
    const qsizetype inParagraph = std::clamp<qsizetype>(position - paragraph.start, 0, text.size());
    const auto [from, to] = wholeWords(text, inParagraph, inParagraph);
    qsizetype wordStart = -1;
    QString spelling;
    for (const MisspeltWord& found : checker_->misspeltWords(QStringView(text).mid(from, to - from))) {
        const qsizetype start = from + found.start;
        if (inParagraph >= start && inParagraph <= start + found.length) {
            wordStart = paragraph.start + start;
            spelling = text.mid(start, found.length);
            break;
        }
    }
    if (wordStart < 0)
        return;

    QAction* before = menu.actions().value(0);
    QList<QAction*> added;
    const QStringList guesses = checker_->suggestions(spelling);
    const bool editable = !pane_->isReadOnly();
    for (const QString& guess : guesses) {
        auto* action = new QAction(guess, &menu);
        action->setEnabled(editable);
        connect(action, &QAction::triggered, this, [this, wordStart, spelling, guess] {
            // Only the word that was offered, where it was.
            if (!pane_->isReadOnly() && pane_->textMid(wordStart, spelling.size()) == spelling)
                pane_->replaceText(wordStart, spelling.size(), guess);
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
        if (!learned && reportProblem)
            reportProblem(learned.error());
    });
    added << learn;
    if (before) {
        auto* last = new QAction(&menu);
        last->setSeparator(true);
        added << last;
    }
    menu.insertActions(before, added);
}

} // namespace orvanel::platform
