// The styled pane over a Qt text document.
#include "documents/widgets/staging/QtTextDocumentPane.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace orvanel::documents;
using namespace orvanel::platform;

namespace {

// QTextCursor::charFormat gives the format of the character before the cursor, so the cursor is
// put one past position to read the character at position itself; position must therefore be below
// the document's length.
QTextCharFormat formatAt(QTextEdit& edit, int position)
{
    QTextCursor cursor(edit.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

} // namespace

// Text, styles and alignments are laid in inside a BulkEdit scope, and everything is checked only
// after that scope closes.
TEST(QtTextDocumentPane, appendsStylesAndAlignsInsideABulkEdit)
{
    QTextEdit edit;
    QtTextDocumentPane pane(edit);
    {
        BulkEdit bulk(pane);
        pane.appendText("ab");
        pane.setSelection(0, 2);
        CharacterStyle style;
        style.fontName = "DejaVu Sans";
        style.fontSize = 20;
        style.bold = true;
        style.textColor = 0xFF0000;
        // Styles the selected "ab" with a font, 20 points, bold and the colour 0xFF0000, which is
        // read back below as QColor(255, 0, 0).
        pane.setSelectionStyle(style);
        pane.setParagraphAlignment(0, PaneAlignment::Center);
        // A carriage return starts a new paragraph and reads back as a line feed, so the text
        // becomes "ab\nc": four positions and two paragraphs.
        pane.appendText("\r");
        pane.appendText("c");
        // Position 3 is "c": the two letters come first, then one position for the paragraph
        // break.
        pane.setSelection(3, 1);
        // A default CharacterStyle sets no font and no size, and the last checks depend on that.
        pane.setSelectionStyle(CharacterStyle{});
        pane.setParagraphAlignment(1, PaneAlignment::Right);
        // An empty selection at 0 is the last one set, so the edit's cursor ends at the start with
        // nothing selected.
        pane.setSelection(0, 0);
    }
    EXPECT_EQ(pane.plainText(), "ab\nc");
    EXPECT_EQ(pane.textLength(), 4);
    EXPECT_EQ(pane.paragraphCount(), 2);
    EXPECT_EQ(pane.paragraphAlignment(0), PaneAlignment::Center);
    EXPECT_EQ(pane.paragraphAlignment(1), PaneAlignment::Right);
    const QTextCharFormat first = formatAt(edit, 0);
    EXPECT_EQ(first.fontFamilies().toStringList(), QStringList{"DejaVu Sans"});
    EXPECT_EQ(first.fontPointSize(), 20);
    EXPECT_EQ(first.fontWeight(), QFont::Bold);
    EXPECT_EQ(first.foreground().color(), QColor(255, 0, 0));
    EXPECT_NE(formatAt(edit, 3).fontWeight(), QFont::Bold);
    // A run without a font or size shows in the pane's own, not in the
    // font of the run before it.
    EXPECT_FALSE(formatAt(edit, 3).hasProperty(QTextFormat::FontFamilies));
    EXPECT_FALSE(formatAt(edit, 3).hasProperty(QTextFormat::FontPointSize));
    EXPECT_EQ(edit.textCursor().position(), 0);
    EXPECT_FALSE(edit.textCursor().hasSelection());
}

// 300 paragraphs go in within one BulkEdit. Every tenth is bold, paragraph 150 is centred and the
// rest are left-aligned.
TEST(QtTextDocumentPane, aLongFillKeepsItsTextStylesAndAlignments)
{
    // Many paragraphs laid in at once read back as they went in (a line
    // break inside a paragraph as a line feed) with their styles and alignments.
    QTextEdit edit;
    QtTextDocumentPane pane(edit);
    QString expected;
    CharacterStyle bold;
    bold.bold = true;
    {
        BulkEdit bulk(pane);
        for (int i = 0; i < 300; ++i) {
            const QString line = i == 7 ? QStringLiteral("own") + QChar::LineSeparator + QStringLiteral("break")
                                        : QStringLiteral("line %1").arg(i);
            // The start is taken before the append, so the selection covers just the new line.
            const qsizetype start = pane.textLength();
            pane.appendText(line);
            pane.setSelection(start, line.size());
            pane.setSelectionStyle(i % 10 == 0 ? bold : CharacterStyle{});
            // paragraphCount() - 1 is the paragraph just written, because the break that follows
            // it has not been appended yet.
            pane.setParagraphAlignment(pane.paragraphCount() - 1,
                                       i == 150 ? PaneAlignment::Center : PaneAlignment::Left);
            pane.appendText(QStringLiteral("\r"));
            expected += QString(line).replace(QChar::LineSeparator, QLatin1Char('\n')) + QLatin1Char('\n');
        }
        pane.setSelection(0, 0);
    }
    EXPECT_EQ(pane.plainText(), expected);
    EXPECT_EQ(edit.textCursor().position(), 0);
    EXPECT_FALSE(edit.textCursor().hasSelection());
    // Offsets found in expected are also document positions, since each line separator and each
    // paragraph break takes one position in both.
    const int centred = int(expected.indexOf(QStringLiteral("line 150")));
    const QTextBlock block = edit.document()->findBlock(centred);
    EXPECT_EQ(block.text(), QStringLiteral("line 150"));
    EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Paragraphs 149 and 151 are not centred, so the centring did not spread to its neighbours.
    EXPECT_FALSE(block.previous().blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_FALSE(block.next().blockFormat().alignment() & Qt::AlignHCenter);
    // Paragraph 20 is a multiple of ten and so bold; paragraph 21 is not.
    EXPECT_EQ(formatAt(edit, int(expected.indexOf(QStringLiteral("line 20")))).fontWeight(), QFont::Bold);
    EXPECT_NE(formatAt(edit, int(expected.indexOf(QStringLiteral("line 21")))).fontWeight(), QFont::Bold);
}

TEST(QtTextDocumentPane, aFillThatStartsAlignedLeavesUnalignedParagraphsUnaligned)
{
    // A centred first line, a line never given an alignment, then left-aligned
    // lines: each paragraph reads back with its own alignment, and the one
    // without keeps none.
    QTextEdit edit;
    QtTextDocumentPane pane(edit);
    {
        BulkEdit bulk(pane);
        for (int i = 0; i < 200; ++i) {
            pane.appendText(QStringLiteral("line %1").arg(i));
            if (i != 1)
                pane.setParagraphAlignment(pane.paragraphCount() - 1,
                                           i == 0 ? PaneAlignment::Center : PaneAlignment::Left);
            pane.appendText(QStringLiteral("\r"));
        }
    }
    const QTextDocument& document = *edit.document();
    const QTextBlock title = document.findBlock(0);
    EXPECT_EQ(title.text(), QStringLiteral("line 0"));
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextBlock unaligned = title.next();
    EXPECT_EQ(unaligned.text(), QStringLiteral("line 1"));
    // The skipped paragraph has no alignment property at all rather than an explicit left, and
    // paragraphAlignment reports it as Default.
    EXPECT_FALSE(unaligned.blockFormat().hasProperty(QTextFormat::BlockAlignment));
    const QTextBlock left = unaligned.next();
    EXPECT_TRUE(left.text().startsWith(QStringLiteral("line 2")));
    EXPECT_EQ(left.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(left.next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(pane.paragraphAlignment(0), PaneAlignment::Center);
    EXPECT_EQ(pane.paragraphAlignment(1), PaneAlignment::Default);
    EXPECT_EQ(pane.paragraphAlignment(2), PaneAlignment::Left);
}
