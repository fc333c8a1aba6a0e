// What a screen reader is told of a list pane, asked the way it asks: the
// character, word, sentence, line and paragraph at, before and after an
// offset, and the text's attributes, each answered as Qt's own plain text
// edit answers it for the same text.
#include "SideBySide.h"
#include "platform/pane/ListPane.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using orvanel::platform::ListPane;

namespace {

struct Answer {
    QString text;
    int start = 0;
    int end = 0;
    friend bool operator==(const Answer&, const Answer&) = default;
};

void PrintTo(const Answer& answer, std::ostream* os)
{
    *os << '"' << answer.text.toStdString() << "\" [" << answer.start << ", " << answer.end << ')';
}

enum class Where { At, Before, After };

Answer ask(QAccessibleTextInterface* text, Where where, int offset, QAccessible::TextBoundaryType type)
{
    Answer answer;
    switch (where) {
    case Where::At: answer.text = text->textAtOffset(offset, type, &answer.start, &answer.end); break;
    case Where::Before: answer.text = text->textBeforeOffset(offset, type, &answer.start, &answer.end); break;
    case Where::After: answer.text = text->textAfterOffset(offset, type, &answer.start, &answer.end); break;
    }
    return answer;
}

// A list pane and Qt's plain text edit of the same size and font, shown.
struct Both : orvanel::testing::SideBySide {
    Both(const QString& paneText, const QString& editText)
        : SideBySide(paneText, editText, QSize(300, 200))
    {
        for (QAbstractScrollArea* area :
             {static_cast<QAbstractScrollArea*>(&pane), static_cast<QAbstractScrollArea*>(&reference)})
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QApplication::processEvents();
    }
    QAccessibleTextInterface* paneText() { return QAccessible::queryAccessibleInterface(&pane)->textInterface(); }
    QAccessibleTextInterface* editText() { return QAccessible::queryAccessibleInterface(&reference)->textInterface(); }
};

const char* name(QAccessible::TextBoundaryType type)
{
    switch (type) {
    case QAccessible::CharBoundary: return "character";
    case QAccessible::WordBoundary: return "word";
    case QAccessible::SentenceBoundary: return "sentence";
    case QAccessible::ParagraphBoundary: return "paragraph";
    case QAccessible::LineBoundary: return "line";
    case QAccessible::NoBoundary: return "everything";
    }
    return "?";
}

} // namespace

// Every offset, every kind of boundary, at, before and after: the pane says
// what the plain text edit says. A line ended by a lone carriage return is a
// line of its own, as a line feed's is (the edit is given a line feed there).
// A line of thousands of characters is kept in rows of about a thousand; at
// the offsets around the cuts between them, a word across a cut is one word
// and a sentence across one is one sentence.
TEST(ListPaneAccessible, boundariesAreAnsweredAsByQtsPlainTextEdit)
{
    const QString words = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi "
                                         "omicron pi rho sigma tau upsilon phi chi psi omega");
    QString longWords;
    for (int i = 0; longWords.size() < 3000; ++i)
        longWords += QStringLiteral("w%1ord ").arg(i);
    QString longSentences;
    for (int i = 0; longSentences.size() < 20000; ++i)
        longSentences += QStringLiteral("Sentence %1 goes on, and on (%1). ").arg(i);
    struct Case {
        const char* what;
        QString pane;
        QString edit;
        // The offsets asked about; every offset when none.
        std::vector<std::pair<int, int>> offsets = {};
        // Whether lines on screen are asked about: where a line this long
        // is cut into rows, the pane's line on screen ends and the edit's goes on.
        bool lines = true;
    };
    const Case cases[] = {
        {"words and spaces", QStringLiteral("hello  world, (it's) a-b.c\nsecond line"), {}},
        {"sentences", QStringLiteral("One thing. Another one! A third?\nNext."), {}},
        {"empty lines", QStringLiteral("\n\npear\n\n"), {}},
        {"a line wrapped on screen", words + QStringLiteral("\nshort"), {}},
        {"a lone carriage return", QStringLiteral("pear apple\rfig tree\nplum"),
         QStringLiteral("pear apple\nfig tree\nplum")},
        {"tabs and no-break spaces", QStringLiteral("a\tb\u00A0c d"), {}},
        // Inside a paragraph, as a text document keeps it.
        {"a line separator", QStringLiteral("pear apple\u2028  fig, tree\u2028\nplum"),
         QStringLiteral("pear apple\u2028  fig, tree\u2028\nplum")},
        {"right to left", QStringLiteral("שלום עולם, abc.\nمرحبا بالعالم"), {}},
        {"a line of thousands of characters", longWords + QStringLiteral("\nshort"), {}, {{900, 1300}, {1950, 2150}}},
        {"a line of many sentences", longSentences, {}, {{0, 60}, {990, 1100}, {8150, 8250}, {19950, 20100}}, false},
        // Its lines on screen end where the edit's wrap, over the first cuts between its rows.
        {"a line of many sentences, on screen",
         longSentences,
         {},
         {{990, 1100}, {2000, 2100}, {3020, 3120}, {4040, 4140}}},
    };
    const QAccessible::TextBoundaryType types[] = {QAccessible::CharBoundary,     QAccessible::WordBoundary,
                                                   QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                                   QAccessible::LineBoundary,     QAccessible::NoBoundary};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Both both(c.pane, c.edit.isNull() ? c.pane : c.edit);
        QAccessibleTextInterface* pane = both.paneText();
        QAccessibleTextInterface* edit = both.editText();
        ASSERT_EQ(pane->characterCount(), edit->characterCount());
        for (QAccessible::TextBoundaryType type : types) {
            if (type == QAccessible::LineBoundary && !c.lines)
                continue;
            SCOPED_TRACE(name(type));
            std::vector<int> offsets;
            for (auto [from, to] : c.offsets.empty() ? std::vector{std::pair{0, pane->characterCount()}} : c.offsets) {
                for (int offset = from; offset <= std::min(to, pane->characterCount()); ++offset)
                    offsets.push_back(offset);
            }
            for (int offset : offsets) {
                SCOPED_TRACE(offset);
                for (Where where : {Where::At, Where::Before, Where::After}) {
                    // Before the first item the edit asks about the text's start, which it warns of.
                    if (where == Where::Before && ask(edit, Where::At, offset, type).start == 0)
                        continue;
                    Answer expected = ask(edit, where, offset, type);
                    if (!c.edit.isNull())
                        expected.text = c.pane.mid(expected.start, expected.end - expected.start);
                    EXPECT_EQ(ask(pane, where, offset, type), expected) << int(where);
                }
            }
        }
    }
}

// What used to go wrong: the line was the whole entry, not the line on
// screen; the word at a space was the space; a lone carriage return did not
// end its line.
TEST(ListPaneAccessible, aLineIsTheLineOnScreenAndEndsAtEveryLineEnd)
{
    const QString entry =
        QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron");
    Both both(entry + QStringLiteral("\rfig tree"), QString());
    QAccessibleTextInterface* pane = both.paneText();
    const Answer first = ask(pane, Where::At, 0, QAccessible::LineBoundary);
    EXPECT_EQ(first.start, 0);
    EXPECT_GT(first.end, 0);
    EXPECT_LT(first.end, entry.size());
    EXPECT_EQ(ask(pane, Where::At, int(entry.size()) + 2, QAccessible::LineBoundary),
              (Answer{QStringLiteral("fig tree"), int(entry.size()) + 1, int(entry.size()) + 9}));
    EXPECT_EQ(ask(pane, Where::At, 5, QAccessible::WordBoundary), (Answer{QStringLiteral("alpha"), 0, 5}));
}

// Qt's edit reports the font a character is drawn in; so does the pane, for
// the stretch of the line the offset is in, or the line end.
TEST(ListPaneAccessible, attributesNameTheFontAsQtsPlainTextEditDoes)
{
    const QString text = QStringLiteral("pear apple\n\nfig\nשלום");
    Both both(text, text);
    QAccessibleTextInterface* pane = both.paneText();
    QAccessibleTextInterface* edit = both.editText();
    for (int offset : {-2, -1, 0, 3, 10, 11, 12, 14, 15, 16, 19, 20}) {
        SCOPED_TRACE(offset);
        Answer expected;
        Answer got;
        expected.text = edit->attributes(offset, &expected.start, &expected.end);
        got.text = pane->attributes(offset, &got.start, &got.end);
        EXPECT_EQ(got, expected);
    }
    int start = 0;
    int end = 0;
    EXPECT_TRUE(pane->attributes(0, &start, &end).contains(QStringLiteral("font-family:")));

    QFont font(QStringLiteral("Serif"));
    font.setPointSize(17);
    font.setBold(true);
    both.pane.setFont(font);
    const QString attributes = pane->attributes(0, &start, &end);
    EXPECT_TRUE(attributes.contains(QStringLiteral("font-size:17pt;"))) << attributes.toStdString();
    EXPECT_TRUE(attributes.contains(QStringLiteral("font-weight:bold;"))) << attributes.toStdString();
    EXPECT_TRUE(attributes.contains(QStringLiteral("font-family:\"%1\";").arg(font.family())))
        << attributes.toStdString();
}

// The direction a screen reader is told is the paragraph's, from its first
// strong character read whole: a right-to-left script outside the first
// plane, a long line past the rows it is kept in, and a paragraph going on
// over a line separator.
TEST(ListPaneAccessible, theWritingDirectionIsTheParagraphsAsQtsPlainTextEditTellsIt)
{
    QString latinThenHebrew;
    for (int i = 0; latinThenHebrew.size() < 800; ++i)
        latinThenHebrew += QStringLiteral("word%1 ").arg(i);
    while (latinThenHebrew.size() < 2600)
        latinThenHebrew += QStringLiteral("שלום ");
    const struct {
        QString text;
        std::vector<int> offsets;
    } cases[] = {
        {QString::fromUcs4(U"\U0001E900\U0001E901 \U0001E902\nabc"), {0, 2, 4, 7, 8}},
        {latinThenHebrew + QStringLiteral("\nabc"), {0, 900, 1030, 1500, 2100, 2599, 2600, 2601}},
        {QStringLiteral("abc") + QChar(QChar::LineSeparator) + QStringLiteral("שלום\nשלום")
             + QChar(QChar::LineSeparator) + QStringLiteral("abc"),
         {0, 3, 4, 6, 9, 10, 14, 15, 17}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        Both both(c.text, c.text);
        for (int offset : c.offsets) {
            SCOPED_TRACE(offset);
            Answer expected;
            Answer got;
            expected.text = both.editText()->attributes(offset, &expected.start, &expected.end);
            got.text = both.paneText()->attributes(offset, &got.start, &got.end);
            EXPECT_EQ(got, expected);
        }
    }
}
