// The exact text of a pane, its rows and its count, through whole fills and
// random edits, against a plain string edited the same way.
#include "platform/pane/PaneBuffer.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <QStringList>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

using orvanel::platform::pane::kLongestRow;
using orvanel::platform::pane::PaneBuffer;

namespace {

struct Row {
    QString text;
    bool endsLine;
    friend bool operator==(const Row&, const Row&) = default;
};

std::vector<Row> rowsOf(const PaneBuffer& buffer)
{
    std::vector<Row> rows;
    for (qsizetype r = 0; r < buffer.rowCount(); ++r)
        rows.push_back({buffer.rowText(r).toString(), buffer.rowEndsLine(r)});
    return rows;
}

std::vector<qsizetype> startsOf(const PaneBuffer& buffer)
{
    std::vector<qsizetype> starts;
    for (qsizetype r = 0; r < buffer.rowCount(); ++r)
        starts.push_back(buffer.rowStart(r));
    return starts;
}

// The count as the user would count: lines between line feeds that hold
// more than white space.
int referenceCount(const QString& text)
{
    int count = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        count += line.trimmed().isEmpty() ? 0 : 1;
    return count;
}

PaneBuffer filled(const QString& text)
{
    PaneBuffer buffer;
    buffer.setText(text);
    return buffer;
}

} // namespace

TEST(PaneBuffer, everyKindOfLineEndEndsARowAndReadsBackAsItCame)
{
    const QString text =
        QStringLiteral("a\nb\r\nc\rd") + QChar(0x2028) + QStringLiteral("e") + QChar(0x2029) + QStringLiteral("f\n");
    const PaneBuffer buffer = filled(text);
    EXPECT_EQ(buffer.text(), text);
    const std::vector<Row> expected = {{"a", true}, {"b", true}, {"c", true}, {"d", true},
                                       {"e", true}, {"f", true}, {"", false}};
    EXPECT_EQ(rowsOf(buffer), expected);
    EXPECT_EQ(filled(QString()).rowCount(), 1);
}

TEST(PaneBuffer, countsLinesBetweenLineFeedsOnly)
{
    const struct {
        const char* text;
        int count;
    } cases[] = {
        {"", 0},
        {"  \t\n\n \n", 0},
        {"pear\n   \napple", 2},
        {"pear\napple", 2},
        {"pear\rapple\rfig\r", 1},
        {"pear\r\napple\r\nfig\r\n", 3},
        {"\r\n\r\n", 0},
        {"pear\xe2\x80\xa8"
         "apple\xe2\x80\xa9"
         "fig",
         1},
        {"\n\n  x", 1},
        {"a\n\nb\n  \nc\n", 3},
        {"\xc2\xa0", 0}, // a no-break space alone is white space
    };
    for (const auto& c : cases) {
        const PaneBuffer buffer = filled(QString::fromUtf8(c.text));
        EXPECT_EQ(buffer.nonBlankLineCount(), c.count) << c.text;
        EXPECT_EQ(buffer.hasContent(), c.count > 0) << c.text;
    }
}

TEST(PaneBuffer, aLongLineIsShownInRowsCutAfterASpaceWithoutChangingItsText)
{
    const QString unbroken(3000, QLatin1Char('x'));
    const PaneBuffer plain = filled(unbroken);
    ASSERT_EQ(plain.rowCount(), 3);
    EXPECT_EQ(plain.rowText(0).size(), kLongestRow);
    EXPECT_FALSE(plain.rowEndsLine(0));
    EXPECT_EQ(plain.text(), unbroken);

    QString words;
    while (words.size() < 2500)
        words += QStringLiteral("word ");
    const PaneBuffer spaced = filled(words);
    for (qsizetype r = 0; r + 1 < spaced.rowCount(); ++r)
        EXPECT_TRUE(spaced.rowText(r).endsWith(QLatin1Char(' '))) << r;

    // A surrogate pair across the limit stays whole; a line end at the limit
    // ends the row without an empty row after it.
    QString pair = QString(kLongestRow - 1, QLatin1Char('y')) + QString::fromUcs4(U"\U0001F600") + QStringLiteral("z");
    EXPECT_EQ(filled(pair).rowText(0).size(), kLongestRow - 1);
    const PaneBuffer atLimit = filled(QString(kLongestRow, QLatin1Char('y')) + QStringLiteral("\r\nz"));
    ASSERT_EQ(atLimit.rowCount(), 2);
    EXPECT_TRUE(atLimit.rowEndsLine(0));
    EXPECT_EQ(atLimit.rowText(1), QStringLiteral("z"));
}

TEST(PaneBuffer, caretPositionsNeverSplitALineEndOrACharacter)
{
    const PaneBuffer buffer = filled(QStringLiteral("a\r\nb") + QString::fromUcs4(U"\U0001F600"));
    EXPECT_EQ(buffer.caretPosition(2), 1);
    EXPECT_EQ(buffer.caretPosition(5), 4);
    EXPECT_EQ(buffer.caretPosition(3), 3);
    EXPECT_EQ(buffer.caretPosition(99), buffer.size());
}

namespace {

QString wordList(int from, int count)
{
    QString text;
    for (int i = from; i < from + count; ++i)
        text += QStringLiteral("word%1 ").arg(i, 4, 10, QLatin1Char('0'));
    return text;
}

// The rows' starts shifted back by the length of what came before them.
std::vector<qsizetype> startsFrom(const PaneBuffer& buffer, qsizetype origin)
{
    std::vector<qsizetype> starts;
    for (qsizetype r = 0; r < buffer.rowCount(); ++r) {
        if (buffer.rowStart(r) > origin)
            starts.push_back(buffer.rowStart(r) - origin);
    }
    return starts;
}

} // namespace

// A word list is cut before chosen words, none nearer its row's start than
// kCutReach; these are the cuts the pane's wrapping and its tests rely on.
TEST(PaneBuffer, aWordListIsCutBeforeWordsChosenByTheirLetters)
{
    const PaneBuffer buffer = filled(wordList(0, 700));
    const std::vector<qsizetype> expected = {0, 450, 963, 1368, 1800, 2169, 2493, 2943, 3636, 4059, 4788, 5373};
    EXPECT_EQ(startsOf(buffer), expected);
    for (qsizetype r = 1; r < buffer.rowCount(); ++r) {
        EXPECT_GE(buffer.rowStart(r) - buffer.rowStart(r - 1), orvanel::platform::pane::kCutReach) << r;
        EXPECT_EQ(buffer.at(buffer.rowStart(r) - 1), QLatin1Char(' ')) << r;
    }
}

// Where a row is cut depends on the words around the cut, not on where the
// line starts: whatever comes before a word list, its rows are cut at the
// same words from the second or third cut on, and an edit anywhere moves
// the cuts of a row or two after it only.
TEST(PaneBuffer, cutsDependOnTheWordsAroundThemAndComeBackAfterAnEdit)
{
    const QString list = wordList(100, 2000);
    const std::vector<qsizetype> alone = startsFrom(filled(list), 0);
    for (const QString& before : {QStringLiteral("x"), QStringLiteral("pear "), QString(300, QLatin1Char('y')),
                                  wordList(5000, 37), QStringLiteral("a\u0301 b ")}) {
        SCOPED_TRACE(before.toStdString());
        const std::vector<qsizetype> after = startsFrom(filled(before + list), before.size());
        ASSERT_GT(after.size(), 4u);
        const auto tail = std::find(alone.begin(), alone.end(), after[3]);
        ASSERT_NE(tail, alone.end()) << "the cuts did not come back by the fourth row";
        EXPECT_TRUE(std::equal(tail, alone.end(), after.begin() + 3, after.end()));
    }

    QRandomGenerator random(7);
    PaneBuffer buffer = filled(list);
    QString model = list;
    for (int step = 0; step < 200; ++step) {
        const std::vector<qsizetype> before = startsOf(buffer);
        const qsizetype from = random.bounded(int(model.size()));
        const qsizetype length = random.bounded(12);
        const QString inserted = random.bounded(2) ? QStringLiteral("abc ") : QString();
        buffer.replace(from, length, inserted);
        model.replace(from, length, inserted);
        const std::vector<qsizetype> now = startsOf(buffer);
        ASSERT_EQ(now, startsOf(filled(model))) << step;
        // The rows after the edit's own are cut as before, a row or two aside.
        int moved = 0;
        for (qsizetype start : now) {
            if (start > from + inserted.size())
                moved += std::find(before.begin(), before.end(), start - inserted.size() + length) == before.end();
        }
        EXPECT_LE(moved, 2) << step;
    }
}

// A cut never parts the two units of one character, even where Qt 6.4's
// boundary finder reports a boundary inside one (after Devanagari).
TEST(PaneBuffer, aCutNeverFallsInsideASurrogatePair)
{
    const QString conjunct = QStringLiteral("\u0915\u094D\u0937");
    const QString flag = QString::fromUcs4(U"\U0001F1E9\U0001F1EA");
    for (qsizetype letters = kLongestRow - 12; letters <= kLongestRow; ++letters) {
        for (const QString& more : {QString(500, QLatin1Char('z')), conjunct + flag + flag + QString(900, u'z')}) {
            const QString text = QString(letters, QLatin1Char('x')) + conjunct + flag + more;
            const PaneBuffer buffer = filled(text);
            ASSERT_GT(buffer.rowCount(), 1) << letters;
            for (qsizetype r = 1; r < buffer.rowCount(); ++r) {
                const qsizetype start = buffer.rowStart(r);
                EXPECT_FALSE(text.at(start - 1).isHighSurrogate() && text.at(start).isLowSurrogate())
                    << letters << ' ' << start;
                EXPECT_EQ(buffer.caretPosition(start), start) << letters;
            }
            EXPECT_EQ(buffer.text(), text);
        }
    }
}

// A row's text reads the same whether or not the whole text was asked for
// in between (which closes the gap at the last edit).
TEST(PaneBuffer, aRowReadsTheSameAfterTheWholeTextWasAskedFor)
{
    PaneBuffer buffer = filled(wordList(0, 600));
    buffer.replace(5, 0, QStringLiteral("new "));
    const QString second = buffer.rowText(2).toString();
    EXPECT_EQ(buffer.text().mid(buffer.rowStart(2), second.size()), second);
    EXPECT_EQ(buffer.rowText(2).toString(), second);
}

// Random edits of random texts: the text, the rows and the count after each
// edit are what a plain string edited the same way, filled afresh, has.
// However the text given is held (only by the buffer, with or without room
// to type into, or shared with the one who gave it) and whatever the buffer
// held before, a fill reads back exactly, and typing into it changes the
// pane's text only: never the text the caller still holds.
TEST(PaneBuffer, aFillReadsBackExactlyHoweverItsTextIsHeld)
{
    const QString list = QStringLiteral("pear\r\napple\n\n fig\rplum\u2028kiwi\n");
    const QString longer = list.repeated(40);
    // What the buffer held before: the same sizes, other characters.
    auto other = [](const QString& text) { return text.toUpper().replace(QLatin1Char('\n'), QLatin1Char('\r')); };
    auto exactlySized = [](const QString& text) {
        QString own(text.size(), Qt::Uninitialized); // no room beyond the text
        std::copy_n(text.constData(), text.size(), own.data());
        return own;
    };
    auto withRoom = [](const QString& text) {
        QString own;
        own.reserve(text.size() * 3);
        own.append(text);
        return own;
    };
    const struct {
        const char* what;
        QString before; // the buffer's text first
        QString text;
        bool shared; // the caller keeps a copy that shares it
    } cases[] = {
        {"its own, without room", QString(), longer, false},
        {"its own, with room", QString(), longer, false},
        {"shared, into an empty buffer", QString(), longer, true},
        {"shared, into a store of the same size", other(longer), longer, true},
        {"shared, into a store a little larger", other(longer + list), longer, true},
        {"shared, into a store far larger", other(longer.repeated(4)), list, true},
        {"shared, into a store too small", other(list), longer, true},
        {"empty, after a long text", other(longer), QString(), true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        PaneBuffer buffer;
        buffer.setText(exactlySized(c.before));
        const QString expected = c.text;
        QString given = i == 1 ? withRoom(c.text) : exactlySized(c.text);
        const QString kept = c.shared ? given : QString();
        buffer.setText(std::move(given));
        EXPECT_EQ(buffer.text(), expected) << c.what;
        EXPECT_EQ(startsOf(buffer), startsOf(filled(expected))) << c.what;
        EXPECT_EQ(buffer.nonBlankLineCount(), referenceCount(expected)) << c.what;
        buffer.replace(buffer.size() / 2, 1, QStringLiteral("typed"));
        QString typed = expected;
        typed.replace(expected.size() / 2, 1, QStringLiteral("typed"));
        EXPECT_EQ(buffer.text(), typed) << c.what;
        if (c.shared) {
            EXPECT_EQ(kept, expected) << c.what;
        }
    }
    // The buffer's own text given back to it.
    PaneBuffer buffer;
    buffer.setText(longer);
    buffer.setText(buffer.text());
    buffer.replace(0, 4, QStringLiteral("fig"));
    EXPECT_EQ(buffer.text(), QStringLiteral("fig") + longer.mid(4));
}

TEST(PaneBuffer, randomEditsKeepTextRowsAndCountExact)
{
    const QString pieces[] = {QStringLiteral("\n"),   QStringLiteral("\r"),
                              QStringLiteral("\r\n"), QString(QChar(0x2028)),
                              QString(QChar(0x2029)), QStringLiteral(" "),
                              QStringLiteral("\t"),   QStringLiteral("pear"),
                              QStringLiteral("é"),    QString::fromUcs4(U"\U0001F600"),
                              QString(QChar(0x00A0))};
    for (quint32 seed = 1; seed <= 60; ++seed) {
        QRandomGenerator random(seed);
        auto randomText = [&](int parts) {
            QString text;
            for (int i = 0; i < parts; ++i) {
                if (random.bounded(40) == 0)
                    text += QString(int(random.bounded(900, 2600)),
                                    random.bounded(2) ? QLatin1Char('w') : QLatin1Char(' '));
                else
                    text += pieces[random.bounded(int(std::size(pieces)))];
            }
            return text;
        };
        QString model = randomText(int(random.bounded(0, 400)));
        PaneBuffer buffer;
        buffer.setText(model);
        for (int step = 0; step < 80; ++step) {
            const qsizetype from = random.bounded(int(model.size()) + 1);
            const qsizetype length = random.bounded(int(std::min<qsizetype>(model.size() - from, 60)) + 1);
            const QString inserted = randomText(int(random.bounded(0, 6)));
            const QString removed = buffer.replace(from, length, inserted);
            ASSERT_EQ(removed, model.mid(from, length)) << seed << ' ' << step;
            model.replace(from, length, inserted);
            ASSERT_EQ(buffer.text(), model) << seed << ' ' << step;
            ASSERT_EQ(startsOf(buffer), startsOf(filled(model))) << seed << ' ' << step;
            ASSERT_EQ(buffer.nonBlankLineCount(), referenceCount(model)) << seed << ' ' << step;
        }
    }
}

// Random edits of long lines of words (where cuts fall before chosen words
// and the rows after an edit are cut again without a search for line ends):
// the rows are those of the same text filled afresh.
TEST(PaneBuffer, randomEditsOfLongLinesOfWordsKeepTheRowsExact)
{
    const QString pieces[] = {QStringLiteral(" "),
                              QStringLiteral("pear "),
                              QStringLiteral("\n"),
                              QStringLiteral("lorem ipsum "),
                              QStringLiteral("\t"),
                              QStringLiteral("e\u0301"),
                              QString::fromUcs4(U"\U0001F1E9\U0001F1EA")};
    for (quint32 seed = 1; seed <= 30; ++seed) {
        QRandomGenerator random(seed);
        QString model = wordList(int(random.bounded(9000)), int(random.bounded(200, 1500)));
        if (random.bounded(2))
            model += QStringLiteral("lorem ipsum dolor sit amet ").repeated(int(random.bounded(40, 300)));
        PaneBuffer buffer = filled(model);
        for (int step = 0; step < 60; ++step) {
            const qsizetype from = random.bounded(int(model.size()) + 1);
            const qsizetype length = random.bounded(int(std::min<qsizetype>(model.size() - from, 30)) + 1);
            QString inserted;
            for (int i = int(random.bounded(3)); i > 0; --i)
                inserted += pieces[random.bounded(int(std::size(pieces)))];
            buffer.replace(from, length, inserted);
            model.replace(from, length, inserted);
            ASSERT_EQ(buffer.text(), model) << seed << ' ' << step;
            ASSERT_EQ(startsOf(buffer), startsOf(filled(model))) << seed << ' ' << step;
            ASSERT_EQ(buffer.nonBlankLineCount(), referenceCount(model)) << seed << ' ' << step;
        }
    }
}

namespace {

// Runs the step in a child process whose memory ends a little above what it
// holds already; the child's exit status is the step's answer.
int withMemoryRunningOut(const std::function<int()>& step)
{
    const pid_t child = ::fork();
    if (child == 0) {
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t limit = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + 64 * 1024 * 1024;
        const rlimit bound{limit, limit};
        ::setrlimit(RLIMIT_AS, &bound);
        ::_exit(step());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

} // namespace

// A fill or a paste that runs out of memory leaves the pane's text, rows
// and count as they were, and says so by throwing.
TEST(PaneBuffer, runningOutOfMemoryChangesNothing)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    PaneBuffer buffer;
    buffer.setText(QStringLiteral("pear\r\napple\nfig"));
    const std::vector<qsizetype> before = startsOf(buffer);
    const QString lines(20'000'000, QLatin1Char('\n')); // rows enough to need more than is left
    auto unchanged = [&] {
        return buffer.text() == QStringLiteral("pear\r\napple\nfig") && startsOf(buffer) == before
               && buffer.nonBlankLineCount() == 3;
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a fill", [&] { buffer.setText(lines); }},
        {"a paste in the middle", [&] { buffer.replace(6, 0, lines); }},
        {"a paste over everything", [&] { buffer.replace(0, buffer.size(), lines); }},
    };
    for (const auto& c : cases) {
        const int answer = withMemoryRunningOut([&] {
            try {
                c.change();
            } catch (const std::bad_alloc&) {
                return unchanged() ? 0 : 1;
            }
            return 2; // memory did not run out: the case proves nothing
        });
        EXPECT_EQ(answer, 0) << c.what << " (1: the buffer changed, 2: memory did not run out)";
    }
}
