#include "platform/qt/PaneFill.h"

#include "platform/qt/PaneContent.h"
#include "platform/qt/PaneFormWriter.h"
#include "platform/qt/PaneLineEnds.h"
#include "platform/qt/StagingPane.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <optional>

namespace orvanel::platform {

namespace {

int linesPerParagraph(QStringView text)
{
    return text.size() < kGroupedFrom ? 1 : kLinesPerParagraph;
}

// Inserts the text at the cursor's position with the cursor's format less any
// mark. Returns the number of lines of the text that are not blank.
int insertForm(QTextCursor& cursor, const QString& text, QStringView lineEnd)
{
    const PaneForm form = paneForm(text, lineEnd, 0, linesPerParagraph(text));
    QTextCharFormat format = cursor.charFormat();
    format.clearProperty(pane::kLineEndProperty);
    const int start = cursor.position();
    cursor.insertText(form.body, format);
    pane::markSeparators(*cursor.document(), start, form.marks);
    return form.nonBlankLines;
}

} // namespace

QString firstLineEnd(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            return QStringLiteral("\n");
        if (text.at(i) == QLatin1Char('\r'))
            return i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n') ? QStringLiteral("\r\n")
                                                                              : QStringLiteral("\r");
    }
    return QStringLiteral("\n");
}

namespace {
void writePaneForm(PaneForm& form, QStringView text, QStringView lineEnd, int leadingParagraphs, int linesPerParagraph);
}

PaneForm paneForm(QStringView text, QStringView lineEnd, int leadingParagraphs, int linesPerParagraph)
{
    PaneForm form;
    writePaneForm(form, text, lineEnd, leadingParagraphs, linesPerParagraph);
    return form;
}

namespace {

void writePaneForm(PaneForm& form, QStringView text, QStringView lineEnd, int leadingParagraphs, int linesPerParagraph)
{
    form.body.reserve(text.size() + text.size() / kLongestPiece + 1);
    PaneFormWriter writer(form, lineEnd, leadingParagraphs, linesPerParagraph);
    writer.write(text);
    form.nonBlankLines = writer.nonBlankLines();
}

// The form of a whole fill is written into the buffer of the previous fill
// once the document has let go of it: a new buffer of tens of megabytes costs
// more in fresh pages than the copying into it. At most one such buffer is kept.
constexpr qsizetype kLargestKeptForm = 16 * 1024 * 1024;

QString& keptForm()
{
    thread_local QString buffer;
    return buffer;
}

// Groups a text's lines where they lie, in the very form PaneFormWriter writes,
// when that form differs from the text only in its line feeds: no other line
// end or separator, nothing to mark, no line to cut. A long list handed over
// whole then needs no second buffer. Returns the count of non-blank lines, or
// nothing when the text needs the writer (and is then as it was).
std::optional<int> groupInPlace(QString& text, int leadingParagraphs)
{
    QChar* d = text.data();
    const qsizetype n = text.size();
    int lines = 0, groupLines = 0, nonBlank = 0;
    qsizetype groupStart = 0, lineStart = 0;
    bool blank = true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = d[i].unicode();
        if (u == u'\n') {
            const bool leading = lines < leadingParagraphs;
            ++lines;
            ++groupLines;
            nonBlank += blank ? 0 : 1;
            blank = true;
            lineStart = i + 1;
            if (leading || groupIsFull(groupLines, i - groupStart, kLinesPerParagraph)) {
                groupLines = 0;
                groupStart = i + 1;
            } else {
                d[i] = QChar::LineSeparator;
            }
            continue;
        }
        if (takesSeparator(d[i]) || i - lineStart >= kLongestPiece) {
            // The writer's case: the line feeds turned so far turn back.
            for (qsizetype k = 0; k < i; ++k) {
                if (d[k] == QChar::LineSeparator)
                    d[k] = QLatin1Char('\n');
            }
            return std::nullopt;
        }
        if (blank && !d[i].isSpace())
            blank = false;
    }
    return nonBlank + (blank ? 0 : 1);
}

PaneForm fillForm(QString& text, QStringView lineEnd, int leadingParagraphs)
{
    PaneForm form;
    // Only a text nobody else holds may change in place.
    if (text.size() >= kGroupedFrom && lineEnd == u"\n" && text.isDetached()) {
        if (const std::optional<int> nonBlankLines = groupInPlace(text, leadingParagraphs)) {
            form.body = std::move(text);
            form.nonBlankLines = *nonBlankLines;
            return form;
        }
    }
    QString& kept = keptForm();
    // Only for a text of about its size: the document may keep the buffer it is handed.
    if (kept.isDetached() && kept.capacity() <= 2 * text.size()) {
        form.body = std::move(kept);
        form.body.resize(0);
    }
    kept = QString();
    writePaneForm(form, text, lineEnd, leadingParagraphs, linesPerParagraph(text));
    return form;
}

void keepForNextFill(PaneForm& form)
{
    if (form.body.size() >= kGroupedFrom && form.body.capacity() <= kLargestKeptForm)
        keptForm() = std::move(form.body);
}

} // namespace

namespace {

// setText puts the new body in place: the document's own, or the edit's,
// which also moves the caret to the start.
template <typename SetText>
void fillDocument(QTextDocument& document, QString text, int leadingParagraphs, SetText setText)
{
    const QString lineEnd = firstLineEnd(text);
    PaneForm form = fillForm(text, lineEnd, leadingParagraphs);
    // A text handed over is no longer needed: its memory can serve the
    // document's copy of the form, which fresh memory makes slow.
    text = QString();
    pane::setDefaultLineEnd(document, lineEnd);
    // The text and the marks as one change from empty, which the document
    // lays out a screenful first and the rest while idle. No undo step, as
    // for setPlainText.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    {
        QTextCursor whole(&document);
        whole.beginEditBlock();
        setText(form.body);
        pane::markSeparators(document, 0, form.marks);
        whole.endEditBlock();
    }
    document.setUndoRedoEnabled(undo);
    rememberNonBlankLineCount(document, form.nonBlankLines);
    keepForNextFill(form);
}

} // namespace

void fillPane(QTextDocument& document, QString text, int leadingParagraphs)
{
    fillDocument(document, std::move(text), leadingParagraphs,
                 [&document](const QString& body) { document.setPlainText(body); });
}

void fillPane(QTextDocument& document, QString text, int leadingParagraphs, const QTextCharFormat& format)
{
    fillDocument(document, std::move(text), leadingParagraphs, [&document, &format](const QString& body) {
        document.setPlainText(body);
        QTextCursor whole(&document);
        whole.select(QTextCursor::Document);
        whole.setCharFormat(format);
    });
}

void fillPane(QTextEdit& pane, QString text, int leadingParagraphs)
{
    fillDocument(*pane.document(), std::move(text), leadingParagraphs,
                 [&pane](const QString& body) { pane.setPlainText(body); });
}

void insertIntoPane(QTextCursor& cursor, const QString& text)
{
    QTextDocument& document = *cursor.document();
    cursor.beginEditBlock();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    if (document.characterCount() <= 1) {
        // An empty pane takes the line end of what comes in. A long text is
        // laid out the way a whole new text is, a screenful first and the rest
        // while the program waits for the user, not all at once: the document
        // does so for a change that replaces everything, so it is emptied
        // anew (which forgets its undo steps; the insertion is one).
        pane::setDefaultLineEnd(document, firstLineEnd(text));
        if (text.size() >= kGroupedFrom) {
            document.clear();
            cursor.setPosition(0);
        }
    }
    const bool wasEmpty = document.characterCount() <= 1;
    const int nonBlankLines = insertForm(cursor, text, pane::defaultLineEnd(document));
    cursor.endEditBlock();
    // Into an empty pane, what went in is the whole text.
    if (wasEmpty)
        rememberNonBlankLineCount(document, nonBlankLines);
}

void clearPane(QTextEdit& pane)
{
    // An empty document tells nobody that it was cleared: a staged text is forgotten here.
    if (auto* staging = qobject_cast<StagingPane*>(&pane))
        staging->dropStaged();
    pane.clear();
    pane::setDefaultLineEnd(*pane.document(), QStringLiteral("\n"));
}

} // namespace orvanel::platform
