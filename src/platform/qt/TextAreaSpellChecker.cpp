#include "platform/qt/TextAreaSpellChecker.h"

#include "platform/CommandGuard.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "platform/SpellChecker.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

namespace orvanel::platform {

namespace {

const char* const kObjectName = "orvanelSpellChecker";

// Letters, digits and marks, and an apostrophe inside a word (don't): what
// the checker takes as part of a word, so a stretch cut at a non-word
// character splits no word.
bool isInWord(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c.isSurrogate() || c == QLatin1Char('_')
           || c == QLatin1Char('\'') || c == QChar(0x2019);
}

QTextCharFormat misspeltFormat()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(QColor(0xE0, 0x1B, 0x24));
    return format;
}

// The block positions from..to, widened to the ends of the words cut there.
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

TextAreaSpellChecker::TextAreaSpellChecker(QAbstractScrollArea* pane, SpellChecker* checker)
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
    connect(checker, &SpellChecker::wordsChanged, this, &TextAreaSpellChecker::schedule);
    pane->installEventFilter(this);
    pane->viewport()->installEventFilter(this);
    runMenu = [](QMenu& menu, const QPoint& globalPosition) { return menu.exec(globalPosition); };
}

template <class TextEdit>
TextAreaSpellChecker* TextAreaSpellChecker::attachTo(TextEdit* pane, SpellChecker* checker)
{
    if (!pane || !checker || !checker->isActive() || of(pane))
        return nullptr;
    auto* self = new TextAreaSpellChecker(pane, checker);
    self->document_ = [pane] { return pane->document(); };
    self->cursorAt_ = [pane](const QPoint& p) { return pane->cursorForPosition(p); };
    self->textCursor_ = [pane] { return pane->textCursor(); };
    self->selections_ = [pane] { return pane->extraSelections(); };
    self->setSelections_ = [pane](const QList<QTextEdit::ExtraSelection>& s) { pane->setExtraSelections(s); };
    self->standardMenu_ = [pane] { return pane->createStandardContextMenu(); };
    self->readOnly_ = [pane] { return pane->isReadOnly(); };
    connect(pane, &TextEdit::textChanged, self, &TextAreaSpellChecker::schedule);
    self->schedule();
    return self;
}

TextAreaSpellChecker* TextAreaSpellChecker::attach(QTextEdit* pane, SpellChecker* checker)
{
    return attachTo(pane, checker);
}

TextAreaSpellChecker* TextAreaSpellChecker::attach(QPlainTextEdit* pane, SpellChecker* checker)
{
    return attachTo(pane, checker);
}

template <class TextEdit>
TextAreaSpellChecker* TextAreaSpellChecker::attachReporting(TextEdit* pane, const Services& services)
{
    auto* self = attachTo(pane, services.spellChecker);
    if (self) {
        Dialogs* dialogs = services.dialogs;  // outlives every window
        self->reportProblem = [dialogs](const QString& message) {
            if (dialogs)
                dialogs->showMessage(message);
        };
    }
    return self;
}

TextAreaSpellChecker* TextAreaSpellChecker::attach(QTextEdit* pane, const Services& services)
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
    timer_->start();
}

void TextAreaSpellChecker::checkNow()
{
    timer_->stop();
    QList<QTextEdit::ExtraSelection> marks;
    try {
        // A pane nobody sees is checked when it shows.
        if (pane_->isVisible()) {
            QTextDocument* document = document_();
            const QWidget* viewport = pane_->viewport();
            // Points in the document's margin hit-test unreliably; a line
            // that shows only inside the margin is not worth checking.
            const int inset = int(std::ceil(document->documentMargin())) + 1;
            int first = cursorAt_(QPoint(inset, inset)).position();
            int last = cursorAt_(QPoint(viewport->width() - inset, viewport->height() - inset)).position();
            if (last < first)
                std::swap(first, last);
            const QTextCharFormat format = misspeltFormat();
            for (QTextBlock block = document->findBlock(first); block.isValid() && block.position() <= last;
                 block = block.next()) {
                const QString text = block.text();
                const auto [from, to] = wholeWords(text, std::clamp<qsizetype>(first - block.position(), 0, text.size()),
                                                   std::clamp<qsizetype>(last - block.position(), 0, text.size()));
                const QList<MisspeltWord> words = checker_->misspeltWords(QStringView(text).mid(from, to - from));
                for (const MisspeltWord& word : words) {
                    QTextEdit::ExtraSelection mark;
                    mark.cursor = QTextCursor(document);
                    mark.cursor.setPosition(block.position() + int(from + word.start));
                    mark.cursor.setPosition(block.position() + int(from + word.start + word.length),
                                            QTextCursor::KeepAnchor);
                    mark.format = format;
                    marks.append(mark);
                }
            }
        }
    } catch (...) {
        // A failed check leaves the text unmarked rather than stop the program.
        marks.clear();
    }

    // Unchanged marks are not set again: that would repaint the pane for nothing.
    const QList<QTextEdit::ExtraSelection> shown = selections_();
    bool same = shown.size() == marks.size();
    for (qsizetype i = 0; same && i < marks.size(); ++i)
        same = shown[i].cursor.selectionStart() == marks[i].cursor.selectionStart()
               && shown[i].cursor.selectionEnd() == marks[i].cursor.selectionEnd();
    if (!same)
        setSelections_(marks);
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
        const QPoint viewportPosition = watched == pane_->viewport()
                                            ? menuEvent->pos()
                                            : pane_->viewport()->mapFrom(pane_, menuEvent->pos());
        // The menu runs the chosen action (a replacement, Learn, Cut, Paste)
        // before it returns: a failure there is a command's failure.
        runGuardedReporting([&] {
            showMenu(viewportPosition, menuEvent->globalPos(), menuEvent->reason() == QContextMenuEvent::Keyboard);
        }, reportProblem);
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
    const int position = fromKeyboard ? textCursor_().position() : cursorAt_(viewportPosition).position();
    QMenu* standard = standardMenu_();
    if (!standard)
        return;
    std::unique_ptr<QMenu> menu(standard);
    addSpellingActions(*menu, position);
    if (runMenu) {
        if (QAction* chosen = runMenu(*menu, globalPosition); chosen && chosen->isEnabled())
            chosen->trigger();
    }
}

void TextAreaSpellChecker::addSpellingActions(QMenu& menu, int position)
{
    // The marked word under the position, found as the check finds it.
    QTextDocument* document = document_();
    const QTextBlock block = document->findBlock(position);
    if (!block.isValid())
        return;
    const QString text = block.text();
    const qsizetype inBlock = position - block.position();
    const auto [from, to] = wholeWords(text, inBlock, inBlock);
    QTextCursor word;
    for (const MisspeltWord& found : checker_->misspeltWords(QStringView(text).mid(from, to - from))) {
        const qsizetype start = from + found.start;
        if (inBlock >= start && inBlock <= start + found.length) {
            word = QTextCursor(document);
            word.setPosition(block.position() + int(start));
            word.setPosition(block.position() + int(start + found.length), QTextCursor::KeepAnchor);
            break;
        }
    }
    if (word.isNull())
        return;

    const QString spelling = word.selectedText();
    QAction* before = menu.actions().value(0);
    QList<QAction*> added;
    const QStringList guesses = checker_->suggestions(spelling);
    const bool editable = !readOnly_();
    for (const QString& guess : guesses) {
        auto* action = new QAction(guess, &menu);
        action->setEnabled(editable);
        // The cursor follows edits, so it still holds the word if the text moved.
        connect(action, &QAction::triggered, this, [this, word, spelling, guess]() mutable {
            if (word.selectedText() == spelling && !readOnly_())
                word.insertText(guess);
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
