// A text pane that holds styled text: the RTF reader's sink writes into one.
// Positions and lengths count the pane's own units (UTF-16 code units). A
// carriage return, a line feed or U+2029 in appended text ends a paragraph.
// The Qt implementation wraps a QTextDocument; HeadlessTextPane keeps the
// text in memory for tests and benchmarks.
#pragma once

#include "platform/ListLines.h"

#include <QString>
#include <QtGlobal>

namespace orvanel::platform {

struct CharacterStyle {
    QString fontName;    // empty: the pane's own font
    double fontSize = 0; // points; 0: the pane's own size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    quint32 textColor = 0; // 0xRRGGBB

    friend bool operator==(const CharacterStyle&, const CharacterStyle&) = default;
};

// How a styled pane's text reads as plain text, in every kind of pane: it
// shows a new line where a list pane does (endsShownLine); of those line
// ends, a line break stays inside its paragraph and every other one ends a
// paragraph (endsParagraph). Both read as a line feed.

// Appends text to what a styled pane keeps as its plain text: each paragraph
// end becomes a line feed, and onParagraphEnd(position) hears of it. Answers
// whether the text holds a line break, which reads as a line feed only once
// the text is read back (plainTextOf). A pane still empty shares the text.
template <class OnParagraphEnd>
bool appendPlainText(QString& kept, const QString& text, OnParagraphEnd onParagraphEnd)
{
    const qsizetype base = kept.size();
    kept += text;
    bool lineBreaks = false;
    const char16_t* added = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreak(added[i]))
            lineBreaks = true;
        if (!endsParagraph(added[i]))
            continue;
        // Written only where it changes, so that a shared text is not copied for nothing.
        if (added[i] != u'\n')
            kept[base + i] = QLatin1Char('\n');
        onParagraphEnd(base + i);
    }
    return lineBreaks;
}

// A styled pane's plain text, from what appendPlainText kept.
inline QString plainTextOf(const QString& kept, bool hasLineBreaks)
{
    if (!hasLineBreaks)
        return kept;
    QString text = kept;
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// Pane alignments by the numbers the styled text of the pane uses.
enum class PaneAlignment { Default = 0, Left = 1, Center = 2, Right = 3 };

class StyledTextPane {
public:
    virtual ~StyledTextPane() = default;

    virtual void clear() = 0;
    // Appends at the end; the new text takes the style at the end of the pane.
    virtual void appendText(const QString& text) = 0;
    virtual qsizetype textLength() const = 0;
    // The text with a line feed between paragraphs (and for line breaks).
    virtual QString plainText() const = 0;

    virtual void setSelection(qsizetype start, qsizetype length) = 0;
    virtual qsizetype selectionStart() const = 0;
    virtual qsizetype selectionLength() const = 0;
    // Sets font name, size, bold, italic, underline and colour of the selection.
    virtual void setSelectionStyle(const CharacterStyle& style) = 0;

    virtual qsizetype paragraphCount() const = 0;
    virtual void setParagraphAlignment(qsizetype paragraph, PaneAlignment alignment) = 0;
    virtual PaneAlignment paragraphAlignment(qsizetype paragraph) const = 0;

    // A run of many small edits (a whole RTF document): a pane may hold back
    // layout and display until it ends. Calls nest in pairs.
    virtual void beginBulkEdit() {}
    virtual void endBulkEdit() {}
    // Inside a bulk edit: about this many characters are to come (a guess
    // from the input's size). A pane may make room for them at once instead
    // of growing its text again and again.
    virtual void expectText(qsizetype characters) { (void)characters; }
};

// Holds a pane in one bulk edit for the life of the object, also when an
// error leaves the scope.
class BulkEdit {
public:
    explicit BulkEdit(StyledTextPane& pane)
        : pane_(pane)
    {
        pane_.beginBulkEdit();
    }
    ~BulkEdit() { pane_.endBulkEdit(); }
    BulkEdit(const BulkEdit&) = delete;
    BulkEdit& operator=(const BulkEdit&) = delete;

private:
    StyledTextPane& pane_;
};

} // namespace orvanel::platform
