// Two panes filled at once read back exactly what went in, and are left in
// the state a fill of one pane after the other leaves them; a pane filled
// from a text read in parts ends as one filled with the whole text at once.
#include "platform/qt/ListPane.h"
#include "platform/qt/PaneFill.h"
#include "platform/qt/PaneContent.h"
#include "platform/qt/PanePairFill.h"
#include "platform/qt/PaneText.h"
#include "platform/qt/StreamedPaneFill.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace orvanel::platform;

namespace {

// A list of count lines "line N" ending in lineEnd, with extra inside each tenth line.
QString list(int count, const QString& lineEnd, const QString& extra = QString())
{
    QString text;
    for (int n = 0; n < count; ++n)
        text += QStringLiteral("line ") + QString::number(n) + (n % 10 == 0 ? extra : QString()) + lineEnd;
    return text;
}

// A pane set up as a saved list's pane: read-only, its own font and text option.
void setUp(ListPane& pane)
{
    pane.setReadOnly(true);
    pane.setFont(QFont(QStringLiteral("Monospace"), 13));
    QTextOption option = pane.document()->defaultTextOption();
    option.setAlignment(Qt::AlignLeft);
    option.setTabStopDistance(31);
    pane.document()->setDefaultTextOption(option);
}

// What the user and the program see of a pane besides its text.
void expectSameState(ListPane& pane, ListPane& reference)
{
    const QTextDocument& document = *pane.document();
    const QTextDocument& expected = *reference.document();
    EXPECT_EQ(document.toPlainText(), expected.toPlainText());  // the same grouping into paragraphs
    EXPECT_EQ(document.blockCount(), expected.blockCount());
    EXPECT_EQ(document.defaultFont(), expected.defaultFont());
    EXPECT_EQ(document.defaultTextOption().tabStopDistance(), expected.defaultTextOption().tabStopDistance());
    EXPECT_EQ(document.defaultTextOption().wrapMode(), expected.defaultTextOption().wrapMode());
    EXPECT_EQ(document.defaultTextOption().alignment(), expected.defaultTextOption().alignment());
    EXPECT_EQ(document.isUndoRedoEnabled(), expected.isUndoRedoEnabled());
    EXPECT_EQ(document.isUndoAvailable(), expected.isUndoAvailable());
    EXPECT_EQ(document.isModified(), expected.isModified());
    EXPECT_EQ(pane.textCursor().position(), 0);
    EXPECT_EQ(pane.currentCharFormat(), reference.currentCharFormat());
    EXPECT_EQ(document.begin().charFormat(), expected.begin().charFormat());
    EXPECT_EQ(document.lastBlock().charFormat(), expected.lastBlock().charFormat());
}

} // namespace

TEST(PanePairFill, panesReadBackExactlyAndAsAfterOneFillAfterTheOther)
{
    const QString separators = QString(QChar::LineSeparator) + QChar::ParagraphSeparator + QChar(0xFDD0);
    const struct {
        const char* what;
        QString first, second;
    } cases[] = {
        {"line feeds", list(20000, QStringLiteral("\n")), list(30000, QStringLiteral("\n"))},
        {"carriage return and line feed, carriage returns alone", list(20000, QStringLiteral("\r\n")),
         list(20000, QStringLiteral("\r"))},
        {"the user's own separators", list(20000, QStringLiteral("\n"), separators),
         list(20000, QStringLiteral("\r\n"), separators)},
        {"one long line", QString(200000, QLatin1Char('x')), QStringLiteral("a b ").repeated(50000)},
        {"short texts", QStringLiteral("pear\r\napple"), QStringLiteral("fig\rplum\r")},
        {"one empty", list(20000, QStringLiteral("\n")), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ListPane first, second, firstReference, secondReference;
        for (ListPane* pane : {&first, &second, &firstReference, &secondReference})
            setUp(*pane);
        // Twice: into the panes' own documents, then into the ones they were given.
        for (int round = 0; round < 2; ++round) {
            int changed = 0;
            const QMetaObject::Connection counting =
                QObject::connect(&second, &QTextEdit::textChanged, [&changed] { ++changed; });
            // The second time the texts are handed over: nobody else holds them.
            if (round == 0)
                fillPanes(first, c.first, second, c.second);
            else
                fillPanes(first, QString(c.first.constData(), c.first.size()), second,
                          QString(c.second.constData(), c.second.size()));
            fillPane(firstReference, c.first);
            fillPane(secondReference, c.second);

            EXPECT_EQ(paneText(first), c.first);
            EXPECT_EQ(paneText(second), c.second);
            QObject::disconnect(counting);
            EXPECT_GE(changed, 1);  // what the spell checker and the buttons go by
            expectSameState(first, firstReference);
            expectSameState(second, secondReference);
        }
        // Typing into the pane is undone as in a pane filled alone.
        for (ListPane* pane : {&second, &secondReference}) {
            pane->setReadOnly(false);
            pane->textCursor().insertText(QStringLiteral("typed"));
            pane->undo();
        }
        EXPECT_EQ(paneText(second), c.second);
        EXPECT_EQ(paneText(secondReference), c.second);
    }
}

namespace {

// Hands the text over in slices, as a reader would.
void feed(StreamedPaneFill& fill, const QString& text, qsizetype slice)
{
    for (qsizetype at = 0; at < text.size(); at += slice)
        fill.append(QStringView(text).mid(at, slice));
}

} // namespace

TEST(StreamedPaneFill, aTextReadInPartsEndsAsOneFilledAtOnce)
{
    const QString separators = QString(QChar::LineSeparator) + QChar::ParagraphSeparator + QChar(0xFDD0);
    const struct {
        const char* what;
        QString text;
        int lines;      // non-blank lines
        bool streams;   // the worker builds the document
    } cases[] = {
        {"line feeds", list(30000, QStringLiteral("\n")), 30000, true},
        {"carriage return and line feed", list(20000, QStringLiteral("\r\n")), 20000, true},
        {"the user's own separators", list(20000, QStringLiteral("\n"), separators), 20000, true},
        {"long lines among short ones", list(5000, QStringLiteral("\n"), QString(2500, QLatin1Char('y'))), 5000, true},
        {"carriage returns alone", list(20000, QStringLiteral("\r")), 20000, false},
        {"one long line", QStringLiteral("a b ").repeated(50000), 1, false},
        {"a short text", QStringLiteral("pear\napple\n"), 2, false},
    };
    for (const auto& c : cases) {
        for (qsizetype slice : {1000, 7777}) {
            SCOPED_TRACE(std::string(c.what) + " in slices of " + std::to_string(slice));
            ListPane pane, reference;
            setUp(pane);
            setUp(reference);
            fillPane(pane, QStringLiteral("what was there"));
            StreamedPaneFill fill(pane, 4096);
            feed(fill, c.text, slice);
            const bool filled = fill.finish(c.text);
            EXPECT_EQ(filled, c.streams);
            if (!filled)
                fillPane(pane, c.text);  // as the caller does
            fillPane(reference, c.text);
            EXPECT_EQ(paneText(pane), c.text);
            EXPECT_EQ(pane.document()->toRawText(), reference.document()->toRawText());
            EXPECT_EQ(nonBlankLineCount(*pane.document()), c.lines);
            expectSameState(pane, reference);
        }
    }
}

TEST(StreamedPaneFill, anUnfinishedFillLeavesThePaneAsItWas)
{
    const QString text = list(20000, QStringLiteral("\n"));
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        ListPane pane;
        fillPane(pane, QStringLiteral("what was there"));
        {
            StreamedPaneFill fill(pane, 4096);
            feed(fill, text, 1000);
            if (way == 1) {
                fill.giveUp();  // the text was started anew
                EXPECT_FALSE(fill.finish(text));
            } else if (way == 2) {
                EXPECT_FALSE(fill.finish(text + QStringLiteral("more")));  // not what came
            }
            // way 0: the reader failed; the fill goes unfinished.
        }
        EXPECT_EQ(paneText(pane), QStringLiteral("what was there"));
    }
}
