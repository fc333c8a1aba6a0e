// The staging pane keeps a staged text as text: what it reads back is exactly
// what was staged, its document holds that text once asked for, and any
// direct change to the pane replaces the staged text.
#include "documents/widgets/staging/StagingPane.h"
#include "documents/widgets/staging/DocumentText.h"

#include <QTextCursor>
#include <QTextDocument>

#include <functional>

#include <gtest/gtest.h>

using namespace orvanel::documents;

namespace {

// Builds 5000 lines "entry 0" to "entry 4999", each followed by lineEnd, giving a long text whose
// line ends must come back unchanged from staging.
QString longList(const QString& lineEnd)
{
    QString text;
    for (int i = 0; i < 5000; ++i)
        text += QStringLiteral("entry %1").arg(i) + lineEnd;
    return text;
}

// The text as a document holds it: every line end a paragraph end.
QString inDocument(QString text)
{
    // Replacing "\r\n" first matters, since otherwise the loop below would turn its '\r' into a
    // second '\n' and one line end would become two: "a\r\nb" must give "a\nb", not "a\n\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Each remaining lone carriage return, U+2028 and U+2029 becomes a line feed, so "cr\ronly\r"
    // is expected from the document as "cr\nonly\n". A no-break space is left as it is.
    for (QChar& c : text) {
        if (c == QLatin1Char('\r') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char('\n');
    }
    return text;
}

} // namespace

TEST(StagingPane, aStagedTextReadsBackExactlyAndFillsTheDocumentOnlyWhenAskedFor)
{
    // The cases are the empty text, CRLF, lone CR, Unicode line and paragraph separators mixed
    // with a no-break space, a 5000-line CRLF list, and a 3000-character line followed by a short
    // one.
    const QString texts[] = {
        QString(),
        QStringLiteral("a\r\nb\r\n"),
        QStringLiteral("cr\ronly\r"),
        QStringLiteral("own\u2028line\u2029para\nmixed\r\n\u00A0"),
        longList(QStringLiteral("\r\n")),
        QString(3000, QLatin1Char('x')) + QStringLiteral("\nshort"),
    };
    for (const QString& text : texts) {
        StagingPane pane;
        // Filling the pane with "before" first lets the test check that staging drops it instead
        // of leaving it in the document.
        pane.setPlainText(QStringLiteral("before"));
        pane.stage(text);
        EXPECT_TRUE(pane.document()->isEmpty()) << "nothing stale stays behind";
        EXPECT_EQ(pane.text(), text);

        // Only the document may turn line ends into paragraph ends. text() read again afterwards
        // must still give the staged string, not the document's form.
        const QTextDocument& document = pane.filledDocument();
        EXPECT_EQ(documentText(document), inDocument(text));
        EXPECT_EQ(pane.text(), text);
    }
}

TEST(StagingPane, aDirectChangeReplacesTheStagedText)
{
    struct Case {
        const char* change;
        std::function<void(StagingPane&)> run;
        QString text;
    };
    // Every pane starts from the same staged two-line text. After each change, both text() and the
    // filled document must report that change's result, so nothing of the staged text survives.
    const Case cases[] = {
        {"setPlainText", [](StagingPane& p) { p.setPlainText(QStringLiteral("set")); }, QStringLiteral("set")},
        {"setPlainText empty", [](StagingPane& p) { p.setPlainText(QString()); }, QString()},
        {"clear", [](StagingPane& p) { p.clear(); }, QString()},
        {"cleared", [](StagingPane& p) { p.clearStaged(); }, QString()},
        {"styled insertion",
         [](StagingPane& p) {
             // Inserting through a cursor on the document goes around the pane's own setters. This
             // must still replace the staged text, and the bold format must not appear in what
             // text() returns.
             QTextCursor cursor(p.document());
             QTextCharFormat bold;
             bold.setFontWeight(QFont::Bold);
             cursor.insertText(QStringLiteral("styled"), bold);
         },
         QStringLiteral("styled")},
        {"staged again", [](StagingPane& p) { p.stage(QStringLiteral("again")); }, QStringLiteral("again")},
    };
    for (const Case& c : cases) {
        StagingPane pane;
        pane.stage(QStringLiteral("staged\nlist\n"));
        c.run(pane);
        EXPECT_EQ(pane.text(), c.text) << c.change;
        EXPECT_EQ(documentText(pane.filledDocument()), c.text) << c.change;
    }
}
