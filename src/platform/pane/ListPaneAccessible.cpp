/*
 * Exposes a ListPane to Qt's accessibility as a multi-line text that can be read and selected, and
 * edited unless the pane is read-only. install() registers a factory once, so Qt builds one of
 * these for each ListPane it asks about, and each call then reads or edits through pane(). Offsets
 * from assistive tools are clamped to [0, characterCount()] before text is read or replaced.
 * Queries by boundary go through boundaries(), which finds a range, and answer(), which fills the
 * out-offsets and returns that range's text.
 */
#include "platform/pane/ListPaneAccessible.h"

#include "platform/pane/ListPane.h"

#include <QFont>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace orvanel::platform {

namespace {

// Qt asks this for each object that needs an interface; returning null for anything but a ListPane
// leaves those objects to other factories or Qt's defaults.
QAccessibleInterface* paneFactory(const QString&, QObject* object)
{
    if (auto* pane = qobject_cast<ListPane*>(object))
        return new ListPaneAccessible(pane);
    return nullptr;
}

} // namespace

// The role stays EditableText even for a read-only pane; state() and interface_cast() are what
// tell the two apart.
ListPaneAccessible::ListPaneAccessible(ListPane* pane)
    : QAccessibleWidget(pane, QAccessible::EditableText)
{
}

void ListPaneAccessible::install()
{
    // A function-local static is initialised once, even with concurrent first calls, so repeated
    // install() calls never register the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(paneFactory);
        return true;
    }();
    (void)installed;
}

ListPane* ListPaneAccessible::pane() const { return static_cast<ListPane*>(widget()); }

void* ListPaneAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    // The editing interface is withheld from a read-only pane, so tools cannot reach deleteText or
    // replaceText there; the text interface is always offered.
    if (type == QAccessible::EditableTextInterface && !pane()->isReadOnly())
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ListPaneAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.readOnly = pane()->isReadOnly();
    state.editable = !pane()->isReadOnly();
    state.selectableText = true;
    return state;
}

QString ListPaneAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return pane()->text();
    return QAccessibleWidget::text(kind);
}

void ListPaneAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // The pane has at most one selection: any other index, or no selection, reports the empty
    // range 0..0.
    if (selectionIndex == 0 && pane()->hasSelection()) {
        *startOffset = int(pane()->selectionStart());
        *endOffset = int(pane()->selectionEnd());
    }
}

int ListPaneAccessible::selectionCount() const { return pane()->hasSelection() ? 1 : 0; }

void ListPaneAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void ListPaneAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        pane()->setCursorPosition(pane()->cursorPosition());
}

void ListPaneAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        pane()->setSelection(startOffset, endOffset);
}

int ListPaneAccessible::cursorPosition() const { return int(pane()->cursorPosition()); }

void ListPaneAccessible::setCursorPosition(int position) { pane()->setCursorPosition(position); }

QString ListPaneAccessible::text(int startOffset, int endOffset) const
{
    // Example with 10 characters: (-5, 3) reads 0..3, and (7, 2) reads 7..7, an empty string;
    // clamping `to` to `from` keeps the length from going negative.
    const int from = std::clamp(startOffset, 0, characterCount());
    const int to = std::clamp(endOffset, from, characterCount());
    return pane()->textMid(from, to - from);
}

int ListPaneAccessible::characterCount() const { return int(pane()->length()); }

QRect ListPaneAccessible::characterRect(int offset) const
{
    // The pane's rectangle is in viewport coordinates; shifting it by the viewport's global origin
    // gives the screen coordinates the interface expects.
    return pane()->characterRect(offset).translated(pane()->viewport()->mapToGlobal(QPoint(0, 0)));
}

int ListPaneAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint inViewport = pane()->viewport()->mapFromGlobal(point);
    // A point outside the viewport reports -1, meaning no character there.
    if (!pane()->viewport()->rect().contains(inViewport))
        return -1;
    return int(pane()->positionAt(inViewport));
}

void ListPaneAccessible::scrollToSubstring(int startIndex, int)
{
    // The end index is ignored: only the start is brought into view, and bringing it into view
    // moves the caret there.
    pane()->setCursorPosition(startIndex);
    pane()->ensureCursorVisible();
}

// The attributes a screen reader reads (IAccessible2's text attributes), in
// the "name:value;" form and with the names Qt's own text edits give them:
// the pane's font, for the text of the offset's paragraph (a text document's
// block), or for its line end.
QString ListPaneAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    const int count = characterCount();
    // -2 means the caret; -1 and the end of the text both mean the last character. With an empty
    // text, count - 1 is -1, so the check below returns an empty string with both offsets set to
    // -1.
    if (offset == -2) // the caret
        offset = cursorPosition();
    if (offset == -1 || offset == count)
        offset = count - 1;
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    const pane::PaneBuffer& buffer = pane()->buffer();
    const qsizetype row = buffer.rowAt(offset);
    // For an offset on the paragraph's line end (offset >= end), the reported range runs from the
    // line end to the start of the row after it.
    const auto [start, end] = pane()->paragraphAt(offset);
    *startOffset = int(offset < end ? start : end);
    *endOffset = int(offset < end ? end : buffer.rowNext(buffer.rowAt(end)));

    const QFont font = pane()->font();
    QString result;
    auto add = [&](const char* name, const QString& value) { result += QLatin1String(name) + u':' + value + u';'; };
    QString family = font.family();
    if (!family.isEmpty()) {
        // The backslash is escaped first, so the backslashes added for the later characters are
        // not doubled.
        for (const QChar special : {u'\\', u':', u',', u'=', u';', u'"'})
            family.replace(special, QStringLiteral("\\") + special);
        add("font-family", QStringLiteral("\"%1\"").arg(family));
    }
    // pointSize() is -1 for a font sized in pixels, and then no size is given.
    if (font.pointSize() > 0)
        add("font-size", QStringLiteral("%1pt").arg(font.pointSize()));
    // Any weight above Normal, Medium included, is reported as bold.
    add("font-weight", font.weight() > QFont::Normal ? QStringLiteral("bold") : QStringLiteral("normal"));
    add("font-style", font.style() == QFont::StyleItalic    ? QStringLiteral("italic")
                      : font.style() == QFont::StyleOblique ? QStringLiteral("oblique")
                                                            : QStringLiteral("normal"));
    if (font.underline()) {
        add("text-underline-style", QStringLiteral("solid"));
        add("text-underline-type", QStringLiteral("single"));
    }
    if (pane()->textDirectionAt(offset) == Qt::RightToLeft)
        add("writing-mode", QStringLiteral("rl"));
    add("text-position", QStringLiteral("baseline"));
    // Only the buffer's row 0 is reported as centred, and only when the pane centres its first
    // line.
    add("text-align", row == 0 && pane()->isFirstLineCentred() ? QStringLiteral("center") : QStringLiteral("left"));
    return result;
}

std::pair<int, int> ListPaneAccessible::boundaries(int offset, QAccessible::TextBoundaryType type) const
{
    ListPane* const p = pane();
    const pane::PaneBuffer& buffer = p->buffer();
    // An offset between two joined units of one caret step moves back to the step's first unit, so
    // no range starts inside a step.
    const qsizetype at = buffer.caretPosition(std::clamp(offset, 0, characterCount()));
    const qsizetype row = buffer.rowAt(at);

    switch (type) {
    case QAccessible::CharBoundary:
        // The range ends at the next caret stop, so a surrogate pair or any other joined step
        // counts as one character.
        return {int(at), int(p->navigation().nextCaretPosition(at, QTextLayout::SkipCharacters))};
    case QAccessible::WordBoundary: {
        // As a text cursor moves to the start of the word, then to its end;
        // where it cannot move, it stays.
        const qsizetype from = p->navigation().wordEdge(at, true).value_or(at);
        return {int(from), int(p->navigation().wordEdge(from, false).value_or(from))};
    }
    case QAccessible::SentenceBoundary: return sentenceAround(at);
    case QAccessible::LineBoundary: return {int(p->navigation().lineStartOf(at)), int(p->navigation().lineEndOf(at))};
    // A paragraph is a text document's: between line ends, through line separators.
    case QAccessible::ParagraphBoundary:
        return {int(p->navigation().paragraphStartOfRow(row)), int(p->navigation().paragraphEndOfRow(row))};
    case QAccessible::NoBoundary: break;
    }
    // NoBoundary, and any type the switch does not handle, gives the whole text.
    return {0, characterCount()};
}

// The sentence a text edit finds in the offset's paragraph. A line may be
// millions of characters long: the sentence is looked for in the rows around
// the offset, a few more each time, until it is found on both sides or
// kMaxSentenceRows rows on either side were looked through.
std::pair<int, int> ListPaneAccessible::sentenceAround(qsizetype at) const
{
    // Widening stops after 4 extra rows on each side, so the window holds at most 9 rows.
    constexpr qsizetype kMaxSentenceRows = 4;
    const pane::PaneBuffer& buffer = pane()->buffer();
    const qsizetype row = buffer.rowAt(at);
    qsizetype first = row;
    qsizetype last = row;
    for (;;) {
        // The text's first row, or a row after one that ends a paragraph, starts a line, so the
        // window's start there is a real sentence edge.
        const bool atLineStart = first == 0 || pane()->navigation().endsParagraph(first - 1);
        const bool atLineEnd = pane()->navigation().endsParagraph(last);
        const qsizetype start = buffer.rowStart(first);
        const qsizetype end = buffer.rowEnd(last);
        const QString window = buffer.mid(start, end - start);
        // An offset on the line end lies past the window; min() keeps the finder's position inside
        // it.
        const qsizetype inWindow = std::min(at, end) - start;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, window);
        finder.setPosition(inWindow);
        // An offset already at a sentence start keeps that start; otherwise the previous boundary
        // is taken.
        qsizetype before =
            finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem ? inWindow : finder.toPreviousBoundary();
        qsizetype after = finder.toNextBoundary();
        // Both finder calls return -1 when there is no boundary; the window's edges stand in for
        // it.
        if (before < 0)
            before = 0;
        if (after < 0)
            after = window.size();
        // The window's own edges are no sentence's edges unless they are the line's.
        const bool foundBefore = before > 0 || atLineStart;
        const bool foundAfter = after < window.size() || atLineEnd;
        // A side is settled once its edge is found or it has grown by kMaxSentenceRows rows. For
        // example, at row 10, `first` stops at row 6, and the window edge there is taken as the
        // sentence start.
        const bool doneBefore = foundBefore || row - first >= kMaxSentenceRows;
        const bool doneAfter = foundAfter || last - row >= kMaxSentenceRows;
        if (doneBefore && doneAfter)
            return {int(start + before), int(start + after)};
        if (!doneBefore)
            --first;
        if (!doneAfter)
            ++last;
    }
}

// The out-offsets get the range as found, while the returned text is clamped by text(int, int).
QString ListPaneAccessible::answer(std::pair<int, int> range, int* startOffset, int* endOffset) const
{
    *startOffset = range.first;
    *endOffset = range.second;
    return text(range.first, range.second);
}

QString ListPaneAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    return answer(boundaries(offset, boundaryType), startOffset, endOffset);
}

QString ListPaneAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                             int* endOffset) const
{
    // The item holding the character before this one's start; at the text's
    // start, this one, as Qt's text edits answer.
    const int start = boundaries(offset, boundaryType).first;
    // Example: for the word at 4..7 and offset 5, the word holding character 3 is returned; for
    // the word at 0..3, the same word is returned.
    return answer(boundaries(start > 0 ? start - 1 : offset, boundaryType), startOffset, endOffset);
}

QString ListPaneAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const
{
    // The item that starts where this one ends. At the end of the text, that item is the one at
    // characterCount(), which may be empty.
    return answer(boundaries(boundaries(offset, boundaryType).second, boundaryType), startOffset, endOffset);
}

void ListPaneAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, QString()); }

void ListPaneAccessible::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

void ListPaneAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    // Clamped as text(int, int) is: inserting at offset 50 into 10 characters appends at 10, and a
    // reversed range replaces nothing but inserts at its start.
    const int from = std::clamp(startOffset, 0, characterCount());
    const int to = std::clamp(endOffset, from, characterCount());
    pane()->replaceText(from, to - from, text);
}

} // namespace orvanel::platform
