// Where a list's text breaks: the two rules every reader of a list asks,
// each written once here. Not to be mixed up:
// - Entries (endsEntry): what the count over each pane counts and what a sort
//   sorts. An entry is the text up to an entry end (or the text's end); the
//   count is of the entries that are not blank (isBlank), and only those are
//   sorted. entryEndFrom, countEntryEnds and countNonBlankEntries scan by it:
//   the pane's count (on a fill and edit by edit) and the sort's split.
// - Shown lines (endsShownLine): where a pane shows a new line, as any text
//   box does. The panes keep every character as it came and show each kind
//   of line end, so a list may show more lines than it has entries. The
//   pane's rows, the styled panes' paragraphs, the RTF reader, the title's
//   first line and the spell checker's lines go by it.
// All inline, so that loops over millions of characters compile as if the
// test were written in them.
#pragma once

#include <QChar>
#include <QStringView>

namespace orvanel::platform {

// --- Entries -------------------------------------------------------------

// Entries end at line feeds only: a carriage return alone is an ordinary
// character inside an entry, so an old Mac list is one entry. An entry end
// is one character (the scanners step over it by one); were a carriage
// return to end entries too, a CR LF pair would leave an empty entry between
// its two ends, which, being blank, is neither counted nor sorted, so the
// pair would need no rule of its own.
constexpr bool endsEntry(char16_t c) { return c == u'\n'; }

// Blank: nothing but white space (or nothing).
bool isBlank(QStringView text);

// Where the entry that goes on at `from` ends: at its entry end, or at the
// end of the text when it has none.
inline qsizetype entryEndFrom(QStringView text, qsizetype from)
{
    const char16_t* d = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = from; i < n; ++i) {
        if (endsEntry(d[i]))
            return i;
    }
    return n;
}

// The entry ends in a text: it holds one entry more than that.
inline qsizetype countEntryEnds(QStringView text)
{
    const char16_t* d = text.utf16();
    const qsizetype n = text.size();
    qsizetype count = 0;
    for (qsizetype i = 0; i < n; ++i)
        count += endsEntry(d[i]) ? 1 : 0;
    return count;
}

// The entries that are not blank among those a stretch of text makes, in one
// pass without copies. The stretch may start and end inside entries:
// blankBefore says whether the entry it starts in is blank before it,
// blankAfter whether the entry it ends in is blank after it. With both true,
// the count of a whole text.
inline int countNonBlankEntries(QStringView stretch, bool blankBefore = true, bool blankAfter = true)
{
    int count = 0;
    bool blank = blankBefore;
    for (QChar c : stretch) {
        if (endsEntry(c.unicode())) {
            count += blank ? 0 : 1;
            blank = true;
        } else if (blank && !c.isSpace()) {
            blank = false;
        }
    }
    return count + (blank && blankAfter ? 0 : 1);
}

// --- Shown lines ---------------------------------------------------------

// A pane shows a new line after a line feed, a carriage return, a line
// separator (U+2028) or a paragraph separator (U+2029); a CR LF pair is one
// line end (the pane's rows take it whole).
constexpr bool endsShownLine(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

// Of the shown line ends, a line break (U+2028) stays inside its paragraph,
// as in a text document's block; every other one ends a paragraph.
constexpr bool isLineBreak(char16_t c) { return c == 0x2028; }
constexpr bool endsParagraph(char16_t c) { return endsShownLine(c) && !isLineBreak(c); }

// Where the shown line that goes on at `from` ends: at its line end, or at
// the end of the text when it has none.
inline qsizetype shownLineEndFrom(QStringView text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (endsShownLine(text[i].unicode()))
            return i;
    }
    return text.size();
}

// The two characters of one line end.
constexpr bool isCrLf(char16_t before, char16_t after) { return before == u'\r' && after == u'\n'; }

// True for most characters of any text, which end no shown line: loops over
// long texts ask this one comparison first.
constexpr bool surelyWithinShownLine(char16_t c) { return c > u'\r' && c < 0x2028; }

} // namespace orvanel::platform
