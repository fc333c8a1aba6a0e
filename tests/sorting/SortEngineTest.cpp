// Whole sort runs: acceptance, order, headers, index numbers and the title.
#include "sorting/SortEngine.h"
#include "sorting/EntryFunctions.h"
#include "sorting/Parallel.h"
#include "sorting/SortList.h"

#include "IndependentFold.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <span>
#include <vector>

using namespace orvanel::sorting;

namespace {

// Puts a line feed after each item, the form the engine writes, so the last line also ends with
// '\n'.
QString lines(std::initializer_list<const char*> items)
{
    QString text;
    for (const char* item : items) {
        text += QString::fromUtf8(item);
        text += QLatin1Char('\n');
    }
    return text;
}

// The entries a run wrote, without headers and blank lines (index numbers off).
QStringList writtenEntries(const SortResult& result)
{
    // Splitting text that ends in '\n' leaves one empty piece at the end, which removeLast drops:
    // "a\nb\n" gives "a", "b". Headers and blank separator lines stay as elements, so header tests
    // compare them too.
    QStringList out = result.text.split(QLatin1Char('\n'));
    out.removeLast();
    return out;
}

SortOptions plainOptions()
{
    // A default SortOptions, as the storage test shows: prefixes A, An and The, smart and accented
    // sort on, and no headers, duplicate removal, digit group or index numbers.
    SortOptions options;
    return options;
}

TEST(SortEngine, workedExampleAscending)
{
    SortOptions options;
    options.checkdups = options.addalphaheader = options.groupnumbers = options.addindexno = true;
    // "ABBA" is dropped as a duplicate of "abba" and the blank line is skipped. "The Beatles" is
    // filed under B by its text after the prefix, before "Blondie" since "beatles" < "blondie".
    // Four rows need one digit, so numbers run "1." to "4.". The title is written in upper case
    // with a blank line after it, and titleLength is 7, the length of "my list".
    const QString source = QStringLiteral("The Beatles\nabba\n10cc\nBlondie\n\nABBA");
    const SortResult result = sortList(source, QStringLiteral("my list"), options, QStringLiteral("ascending")).value();
    EXPECT_EQ(result.text, lines({"MY LIST", "", "0-9", "", "1. 10cc", "", "A", "", "2. abba", "", "B", "",
                                  "3. The Beatles", "4. Blondie"}));
    EXPECT_EQ(result.count, 4);
    EXPECT_EQ(result.titleLength, 7);
}

TEST(SortEngine, workedExampleDescending)
{
    SortOptions options;
    options.checkdups = options.addalphaheader = options.groupnumbers = options.addindexno = true;
    const QString source = QStringLiteral("The Beatles\nabba\n10cc\nBlondie\n\nABBA");
    // The mode name is matched whatever its case. Groups and rows are reversed, but index numbers
    // still count the written order from 1.
    const SortResult result =
        sortList(source, QStringLiteral("my list"), options, QStringLiteral("DESCENDING")).value();
    EXPECT_EQ(result.text, lines({"MY LIST", "", "B", "", "1. Blondie", "2. The Beatles", "", "A", "", "3. abba", "",
                                  "0-9", "", "4. 10cc"}));
    EXPECT_EQ(result.count, 4);
}

struct HeaderCase {
    const char* mode;
    bool groupnumbers;
    QStringList expected;
};

TEST(SortEngine, headersWithAndWithoutDigitGroupInEveryMode)
{
    SortOptions options;
    options.addalphaheader = true;
    const QString source = QStringLiteral("2 b\nbanana\n1 a\napple\n3 c\n");
    // With groupnumbers, every digit row shares one "0-9" header; without it, each digit gets its
    // own header. "nosort" writes no headers at all, even with addalphaheader set, and keeps input
    // order.
    const HeaderCase cases[] = {
        {"ascending", true, {"0-9", "", "1 a", "2 b", "3 c", "", "A", "", "apple", "", "B", "", "banana"}},
        {"ascending",
         false,
         {"1", "", "1 a", "", "2", "", "2 b", "", "3", "", "3 c", "", "A", "", "apple", "", "B", "", "banana"}},
        {"descending", true, {"B", "", "banana", "", "A", "", "apple", "", "0-9", "", "3 c", "2 b", "1 a"}},
        {"descending",
         false,
         {"B", "", "banana", "", "A", "", "apple", "", "3", "", "3 c", "", "2", "", "2 b", "", "1", "", "1 a"}},
        {"nosort", true, {"2 b", "banana", "1 a", "apple", "3 c"}},
        {"nosort", false, {"2 b", "banana", "1 a", "apple", "3 c"}},
    };
    for (const HeaderCase& c : cases) {
        options.groupnumbers = c.groupnumbers;
        const SortResult result = sortList(source, QString(), options, QString::fromUtf8(c.mode)).value();
        EXPECT_EQ(writtenEntries(result), c.expected) << c.mode << " groupnumbers=" << c.groupnumbers;
        // The count is 5 in every mode because headers and blank lines are not counted.
        EXPECT_EQ(result.count, 5);
    }
}

TEST(SortEngine, digitGroupIsWrittenOnceEvenWhenNotAdjacent)
{
    struct Case {
        const char* source;
        bool accentsort;
        QStringList expected;
    };
    const Case cases[] = {
        // A row that starts with a combining mark sorts by the ASCII form of
        // what follows, "1", but opens a group of its own between the digit
        // entries; "0-9" is not written again after it.
        {"2d\n\u03011c\n1a", true, {"0-9", "", "1a", "", "\u0301", "", "\u03011c", "2d"}},
        // The full-width one sorts by its ASCII form "1" and is listed there.
        {"2d\n１c\n1a", true, {"0-9", "", "1a", "１c", "2d"}},
        // By code point it comes after every ASCII digit and is no decimal digit.
        {"2d\n１c\n1a", false, {"0-9", "", "1a", "2d", "", "１", "", "１c"}},
    };
    SortOptions options;
    // Smart sort is off, so digits compare as plain characters.
    options.addalphaheader = options.groupnumbers = true;
    options.smartsort = false;
    for (const Case& c : cases) {
        options.accentsort = c.accentsort;
        const SortResult result =
            sortList(QString::fromUtf8(c.source), QString(), options, QStringLiteral("ascending")).value();
        EXPECT_EQ(writtenEntries(result), c.expected) << c.source << " accentsort=" << c.accentsort;
    }
}

TEST(SortEngine, emptyStrippedTextOpensAGroupWithAnEmptyHeader)
{
    SortOptions options;
    options.addalphaheader = true;
    const SortResult result =
        sortList(QStringLiteral("zed\nThe \n"), QString(), options, QStringLiteral("descending")).value();
    // Descending puts "zed" first. "The " loses its prefix and leaves empty text, whose empty
    // letter differs from "Z". A header is therefore written: a blank line, the empty header and a
    // blank line, giving three empty elements before "The ".
    EXPECT_EQ(writtenEntries(result), (QStringList{"Z", "", "zed", "", "", "", "The "}));
}

TEST(SortEngine, groupLetterComesFromStrippedUnchangedText)
{
    SortOptions options;
    options.addalphaheader = true;
    options.casechange = int(CaseChange::AllLowerCase);
    const SortResult result =
        sortList(QStringLiteral("The Beatles"), QString(), options, QStringLiteral("ascending")).value();
    // The row is written as "the beatles", but its header comes from "Beatles", the text after the
    // prefix before any case change.
    EXPECT_EQ(writtenEntries(result), (QStringList{"B", "", "the beatles"}));
}

TEST(SortEngine, blankAndWhiteSpaceLinesAreDroppedAndNotCounted)
{
    const SortResult result =
        sortList(QStringLiteral("b\n\n   \n\t\t\n \t \na\n"), QString(), plainOptions(), QStringLiteral("ascending"))
            .value();
    // Lines of only spaces and tabs are dropped like empty ones, and the count leaves them out.
    EXPECT_EQ(result.text, lines({"a", "b"}));
    EXPECT_EQ(result.count, 2);
    // With no title, titleLength is -1.
    EXPECT_EQ(result.titleLength, -1);
}

TEST(SortEngine, splitsOnLineFeedsOnly)
{
    const QString source = QStringLiteral("b\rc\na\r\n");
    const SortResult result = sortList(source, QString(), plainOptions(), QStringLiteral("ascending")).value();
    // Only '\n' splits lines. "b\rc" stays one row, and "a\r" keeps its carriage return, which is
    // written back before the added '\n'.
    EXPECT_EQ(result.text, QStringLiteral("a\r\nb\rc\n"));
    EXPECT_EQ(result.count, 2);
}

TEST(SortEngine, duplicatesIgnoreLetterCaseButNotSpaces)
{
    SortOptions options;
    options.checkdups = true;
    const QString source = QStringLiteral("Apple\napple\n apple\nAPPLE \nStraße\nSTRASSE\nÉcole\nécole\n"
                                          "a[b\na{b\nx@\nx`\n1\n\x11\n");
    // " apple" and "APPLE " are kept because spaces count. "apple", "STRASSE" (ß folds to ss) and
    // "école" are dropped. "[" and "{" differ by one bit as "A" and "a" do, yet both rows stay.
    const SortResult result = sortList(source, QString(), options, QStringLiteral("nosort")).value();
    // Only letters have a case: signs one bit apart in ASCII are different.
    EXPECT_EQ(writtenEntries(result),
              (QStringList{"Apple", " apple", "APPLE ", "Straße", "École", "a[b", "a{b", "x@", "x`", "1", "\x11"}));
}

TEST(SortEngine, duplicatesAreFoundWhateverTheCaseChange)
{
    SortOptions options;
    options.checkdups = true;
    // For each casechange from 0 to 4, the three "hello world" forms collapse to one and
    // "Été"/"étÉ" to another.
    for (int row = 0; row < 5; ++row) {
        options.casechange = row;
        const SortResult result = sortList(QStringLiteral("hello world\nHELLO WORLD\nhello World\nÉté\nétÉ"), QString(),
                                           options, QStringLiteral("nosort"))
                                      .value();
        EXPECT_EQ(result.count, 2) << "case change " << row;
    }
}

// Hand-checked: which entries a run keeps, where letters change length or
// form under a case change, and pairs that only look alike.
TEST(SortEngine, duplicatesUnderCaseChangesThatChangeLengthOrForm)
{
    struct Case {
        const char* source;
        int casechange;
        std::initializer_list<const char*> kept;
    };
    const Case cases[] = {
        {"İzmir\nİzmir", 1, {"i̇zmir"}},
        {"KİLİS\nKİLİS", 3, {"Ki̇li̇s"}},
        {"KİLİS\nKİLİS", 4, {"Ki̇li̇s"}},
        {"STRAẞE\nSTRAẞE", 1, {"straße"}},
        {"STRAẞE\nSTRAẞE", 3, {"Straße"}},
        {"STRAẞE\nSTRAẞE", 4, {"Straße"}},
        {"Straße\nSTRAẞE\nSTRASSE\nstrasse", 0, {"Straße"}},
        {"İzmir\ni̇zmir\nIZMIR", 0, {"İzmir", "IZMIR"}},
        {"ızmır\nIZMIR\nizmir", 0, {"ızmır"}},
        {"é\ne\u0301\nÉ\ne", 0, {"é", "e"}},
        {"\u212aelvin\nKELVIN\n\u212bngström\nÅNGSTRÖM\n\u2126\nω", 0, {"\u212aelvin", "\u212bngström", "\u2126"}},
        {"ǅemal\nǄEMAL\nǆemal", 0, {"ǅemal"}},
        {"ﬀ\nFF\nff", 2, {"FF"}},
        {"Σοφία\nΣΟΦΊΑ\nσοφία", 1, {"σοφία"}},
    };
    SortOptions options;
    options.checkdups = true;
    for (const Case& c : cases) {
        options.casechange = c.casechange;
        QStringList kept;
        // kept holds the written rows in input order, since the mode is nosort.
        for (const char* entry : c.kept)
            kept << QString::fromUtf8(entry);
        EXPECT_EQ(
            writtenEntries(sortList(QString::fromUtf8(c.source), QString(), options, QStringLiteral("nosort")).value()),
            kept)
            << c.source << " case change " << c.casechange;
    }
}

// Letters that are one letter written with another sign share their group.
TEST(SortEngine, headerLettersThatDifferOnlyInCaseFormShareOneGroup)
{
    struct Case {
        const char* source;
        const char* ascending;
        const char* descending;
    };
    const Case cases[] = {
        {"\u212aelvin\nkamel\nKite", "K\n\nkamel\n\u212aelvin\nKite\n", "K\n\nKite\n\u212aelvin\nkamel\n"},
        // With accented sort on these sort, and are listed, under their ASCII letters.
        {"\u212bngström\nÅland\nåsa", "A\n\nÅland\n\u212bngström\nåsa\n", "A\n\nåsa\n\u212bngström\nÅland\n"},
        {"\u2126hm\nωmega\nΩx", "\u2126\n\n\u2126hm\nωmega\nΩx\n", "Ω\n\nΩx\nωmega\n\u2126hm\n"},
        {"ǅemal\nǆ\nǄx", "D\n\nǆ\nǅemal\nǄx\n", "D\n\nǄx\nǅemal\nǆ\n"},
        {"Kite\n\u212aelvin\nLima", "K\n\n\u212aelvin\nKite\n\nL\n\nLima\n", "L\n\nLima\n\nK\n\nKite\n\u212aelvin\n"},
        // A letter that stands for two sorts and is listed under the first.
        {"ẞx\nsa\nßb\nSSc", "S\n\nsa\nßb\nSSc\nẞx\n", "S\n\nẞx\nSSc\nßb\nsa\n"},
        {"ﬁsh\nfig\nFjord", "F\n\nfig\nﬁsh\nFjord\n", "F\n\nFjord\nﬁsh\nfig\n"},
    };
    // With it off, by code point, each is listed under its own letter.
    const Case byCodePoint[] = {
        {"\u212bngström\nÅland\nåsa", "Å\n\nÅland\n\u212bngström\nåsa\n", "Å\n\nåsa\n\u212bngström\nÅland\n"},
        {"ǅemal\nǆ\nǄx", "Ǆ\n\nǆ\nǅemal\nǄx\n", "Ǆ\n\nǄx\nǅemal\nǆ\n"},
        {"Kite\n\u212aelvin\nLima", "\u212a\n\n\u212aelvin\nKite\n\nL\n\nLima\n",
         "L\n\nLima\n\nK\n\nKite\n\u212aelvin\n"},
    };
    SortOptions options;
    options.addalphaheader = true;
    for (bool accentsort : {true, false}) {
        options.accentsort = accentsort;
        // Accented sort on uses cases and off uses byCodePoint; only the table changes.
        for (const Case& c : accentsort ? std::span<const Case>(cases) : std::span<const Case>(byCodePoint)) {
            const QString source = QString::fromUtf8(c.source);
            EXPECT_EQ(sortList(source, QString(), options, QStringLiteral("ascending")).value().text,
                      QString::fromUtf8(c.ascending))
                << c.source << " accentsort=" << accentsort;
            EXPECT_EQ(sortList(source, QString(), options, QStringLiteral("descending")).value().text,
                      QString::fromUtf8(c.descending))
                << c.source << " accentsort=" << accentsort;
        }
    }
}

// With accented sort on, rows are ordered by their ASCII forms ("Édith"
// between "Eddy" and "Eric"), and each is listed under the ASCII letter it
// sorts by: one header a letter. By code point the accented letters come
// after "Z", each under its own letter.
TEST(SortEngine, headersFollowTheAccentFreeOrder)
{
    const char* const names = "Eddy\nÉdith\nÉmile\nEric\nÉtienne\nOdile\nŒdipe\nOscar";
    struct Case {
        const char* source;
        bool accentsort;
        bool groupnumbers;
        QStringList ascending;
    };
    const Case cases[] = {
        {names,
         true,
         false,
         {"E", "", "Eddy", "Édith", "Émile", "Eric", "Étienne", "", "O", "", "Odile", "Œdipe", "Oscar"}},
        {names,
         false,
         false,
         {"E", "", "Eddy", "Eric", "", "O", "", "Odile", "Oscar", "", "É", "", "Édith", "Émile", "Étienne", "", "Œ", "",
          "Œdipe"}},
        // The letter comes from the text the order compares, after the prefix.
        {"The Émile\nThe Eric\nÉcole\nEast", true, false, {"E", "", "East", "École", "The Émile", "The Eric"}},
        // A ligature under its first letter; a letter with no ASCII form under itself.
        // ("?", the form of each, sorts before the letters.)
        {"ﬁsh\nfig\nFjord\nזית\n中文",
         true,
         false,
         {"中", "", "中文", "", "ז", "", "זית", "", "F", "", "fig", "ﬁsh", "Fjord"}},
        // A sign whose ASCII form is a digit is listed with the digits.
        {"①x\n2y\napple", true, true, {"0-9", "", "2y", "①x", "", "A", "", "apple"}},
        {"①x\n2y\napple", true, false, {"2", "", "2y", "", "1", "", "①x", "", "A", "", "apple"}},
        {"①x\n2y\napple", false, true, {"0-9", "", "2y", "", "A", "", "apple", "", "①", "", "①x"}},
    };
    SortOptions options;
    options.addalphaheader = true;
    for (const Case& c : cases) {
        options.accentsort = c.accentsort;
        options.groupnumbers = c.groupnumbers;
        const QString source = QString::fromUtf8(c.source);
        EXPECT_EQ(writtenEntries(sortList(source, QString(), options, QStringLiteral("ascending")).value()),
                  c.ascending)
            << c.source << " accentsort=" << c.accentsort;
        // Descending lists the same groups in the opposite order, each read backwards.
        QList<QStringList> groups{{}};
        for (const QString& line : c.ascending) {
            if (line.isEmpty())
                groups.append(QStringList());
            else
                groups.last().append(line);
        }
        QStringList descending;
        // Walks backwards two pieces at a time, with g on an entries piece and g - 1 on its
        // header: with four pieces, g is 3 then 1. This needs every header and entry to be
        // non-empty, as in each case here.
        for (qsizetype g = groups.size() - 1; g >= 0; g -= 2) {
            // groups alternate: header, then its entries
            QStringList entries = groups[g];
            std::reverse(entries.begin(), entries.end());
            // A blank line separates groups, but none comes before the first header.
            if (!descending.isEmpty())
                descending << QString();
            descending << groups[g - 1] << QString() << entries;
        }
        EXPECT_EQ(writtenEntries(sortList(source, QString(), options, QStringLiteral("descending")).value()),
                  descending)
            << c.source << " accentsort=" << c.accentsort;
    }
}

// Letters whose upper case is more than one character, and ones whose title
// case is not their upper case, under every case change: an entry "<letter>x
// <letter>Y" is written in the letter's lower, upper or title case, and its
// header is always one letter: with accented sort off the header column, with
// it on the last column (the ASCII letter the entry sorts under, where its
// ASCII form begins with one).
TEST(SortEngine, lettersThatGrowUnderEachCaseChange)
{
    // Each case gives the letter's expected lower, upper and title forms, plus the header expected
    // with accented sort off (header) and on (asciiHeader).
    struct Case {
        const char* letter;
        const char* lower;
        const char* upper;
        const char* title;
        const char* header;
        const char* asciiHeader;
    };
    const Case cases[] = {
        {"ß", "ß", "SS", "Ss", "S", "S"},
        {"ẞ", "ß", "ẞ", "ẞ", "S", "S"},
        {"ŉ", "ŉ", "ʼN", "ʼN", "ʼ", "ʼ"},
        {"ǰ", "ǰ", "J̌", "J̌", "J̌", "J"},
        {"ǆ", "ǆ", "Ǆ", "ǅ", "Ǆ", "D"},
        {"Ǆ", "ǆ", "Ǆ", "ǅ", "Ǆ", "D"},
        {"ﬀ", "ﬀ", "FF", "Ff", "F", "F"},
        {"ﬁ", "ﬁ", "FI", "Fi", "F", "F"},
        {"ﬂ", "ﬂ", "FL", "Fl", "F", "F"},
        {"ﬃ", "ﬃ", "FFI", "Ffi", "F", "F"},
        {"ﬄ", "ﬄ", "FFL", "Ffl", "F", "F"},
        {"ﬅ", "ﬅ", "ST", "St", "S", "S"},
        {"ﬆ", "ﬆ", "ST", "St", "S", "S"},
        {"և", "և", "ԵՒ", "Եւ", "Ե", "Ե"},
        {"ﬓ", "ﬓ", "ՄՆ", "Մն", "Մ", "Մ"},
        {"ﬔ", "ﬔ", "ՄԵ", "Մե", "Մ", "Մ"},
        {"ﬕ", "ﬕ", "ՄԻ", "Մի", "Մ", "Մ"},
        {"ﬖ", "ﬖ", "ՎՆ", "Վն", "Վ", "Վ"},
        {"ﬗ", "ﬗ", "ՄԽ", "Մխ", "Մ", "Մ"},
        {"ᾳ", "ᾳ", "ΑΙ", "ᾼ", "Α", "Α"},
        {"ᾼ", "ᾳ", "ΑΙ", "ᾼ", "Α", "Α"},
        {"ΐ", "ΐ", "\u0399\u0308\u0301", "\u0399\u0308\u0301", "\u0399\u0308\u0301", "\u0399\u0308\u0301"},
    };
    SortOptions options;
    options.addalphaheader = true;
    for (const Case& c : cases) {
        const QString letter = QString::fromUtf8(c.letter);
        const QString lower = QString::fromUtf8(c.lower);
        const QString upper = QString::fromUtf8(c.upper);
        const QString title = QString::fromUtf8(c.title);
        // Two words, so title case on the first word can differ from title case on every word.
        const QString entry = letter + QStringLiteral("x ") + letter + QStringLiteral("Y");
        // Indexed by casechange: 0 unchanged, 1 lower, 2 upper, 3 title case on each word, 4 title
        // case on the first word with lower case after.
        const QString written[] = {entry, lower + QStringLiteral("x ") + lower + QStringLiteral("y"),
                                   upper + QStringLiteral("X ") + upper + QStringLiteral("Y"),
                                   title + QStringLiteral("x ") + title + QStringLiteral("y"),
                                   title + QStringLiteral("x ") + lower + QStringLiteral("y")};
        for (bool accentsort : {false, true}) {
            options.accentsort = accentsort;
            const QString header = QString::fromUtf8(accentsort ? c.asciiHeader : c.header);
            for (int casechange = 0; casechange < 5; ++casechange) {
                options.casechange = casechange;
                // A single entry gives exactly its header, a blank line and the written row.
                EXPECT_EQ(sortList(entry, QString(), options, QStringLiteral("ascending")).value().text,
                          header + QStringLiteral("\n\n") + written[casechange] + QStringLiteral("\n"))
                    << c.letter << " case change " << casechange << " accentsort=" << accentsort;
            }
        }
    }
}

TEST(SortEngine, duplicatesOffKeepsEveryEntry)
{
    // Without duplicate removal, "A" and both "a" stay, equal keys keep input order, and all three
    // are counted.
    const SortResult result =
        sortList(QStringLiteral("a\nA\na"), QString(), plainOptions(), QStringLiteral("ascending")).value();
    EXPECT_EQ(result.count, 3);
    EXPECT_EQ(result.text, lines({"a", "A", "a"}));
}

TEST(SortEngine, nosortKeepsInputOrderAndStillAppliesTheRest)
{
    SortOptions options;
    options.checkdups = options.addalphaheader = options.addindexno = true;
    options.casechange = int(CaseChange::AllUpperCase);
    const SortResult result =
        sortList(QStringLiteral("c\nb\nB\na"), QStringLiteral("t"), options, QStringLiteral("nosort")).value();
    // "B" is dropped as a duplicate of "b", and the rest are upper-cased and numbered in input
    // order. No letter header is written in this mode, only the title.
    EXPECT_EQ(result.text, lines({"T", "", "1. C", "2. B", "3. A"}));
}

TEST(SortEngine, indexNumbersFollowAcceptedRowsNotInputLines)
{
    SortOptions options;
    options.addindexno = true;
    QString source;
    for (int i = 0; i < 10; ++i)
        source += QStringLiteral("e%1\n\n").arg(i);
    const SortResult result = sortList(source, QString(), options, QStringLiteral("nosort")).value();
    const QStringList out = writtenEntries(result);
    ASSERT_EQ(out.size(), 10);
    // Ten rows need two digits, so numbers are padded from "01." to "10.", counted over accepted
    // rows only.
    EXPECT_EQ(out.first(), QStringLiteral("01. e0"));
    EXPECT_EQ(out.last(), QStringLiteral("10. e9"));
}

TEST(SortEngine, eachModeSortsAsItsNameDoes)
{
    SortOptions options;
    options.addalphaheader = options.addindexno = true;
    const QString source = QStringLiteral("b\nA\nc\na");
    const std::pair<SortMode, const char*> modes[] = {
        {SortMode::Ascending, "ascending"}, {SortMode::Descending, "descending"}, {SortMode::NoSort, "nosort"}};
    for (const auto& [mode, name] : modes) {
        // The SortMode value and its name must give the same text.
        const SortResult typed = sortList(source, QStringLiteral("t"), options, mode).value();
        const SortResult named = sortList(source, QStringLiteral("t"), options, QString::fromLatin1(name)).value();
        EXPECT_EQ(typed.text, named.text) << name;
        EXPECT_EQ(typed.count, 4) << name;
    }
}

TEST(SortEngine, unknownModeWritesTitleButNoRows)
{
    const SortResult result =
        sortList(QStringLiteral("a\nb"), QStringLiteral("x"), plainOptions(), QStringLiteral("sideways")).value();
    // An unknown mode still writes the title and its blank line, but no rows, and counts 0.
    EXPECT_EQ(result.text, QStringLiteral("X\n\n"));
    EXPECT_EQ(result.count, 0);
}

TEST(SortEngine, titles)
{
    struct Case {
        const char* title;
        const char* firstLines;
        int length;
    };
    for (const Case& c :
         {Case{"my list", "MY LIST\n\n", 7}, Case{"  pad ", "  PAD \n\n", 6}, Case{"straße", "STRASSE\n\n", 7},
          Case{"   ", "", -1}, Case{"", "", -1}, Case{"two\nlines", "TWO\nLINES\n\n", 3}}) {
        const SortResult result =
            sortList(QStringLiteral("a"), QString::fromUtf8(c.title), plainOptions(), QStringLiteral("ascending"))
                .value();
        EXPECT_EQ(result.text, QString::fromUtf8(c.firstLines) + QStringLiteral("a\n")) << c.title;
        EXPECT_EQ(result.titleLength, c.length) << c.title;
    }
    const SortResult empty =
        sortList(QString(), QStringLiteral("t"), plainOptions(), QStringLiteral("ascending")).value();
    // With an empty source, the title is still written and the count is 0.
    EXPECT_EQ(empty.text, QStringLiteral("T\n\n"));
    EXPECT_EQ(empty.count, 0);
}

TEST(SortOrder, casesTheRowComparisonDecides)
{
    struct Case {
        QStringList input;
        bool smartsort;
        bool accentsort;
        QStringList ascending;
    };
    // Smart sort compares numbers by value, so "Track 2" comes before "Track 10". Without it,
    // digits compare character by character, so "10" comes before "9". Rows whose keys match, like
    // "The Cure" and "Cure" after the prefix, keep input order.
    const Case cases[] = {
        {{"Track 10", "Track 2"}, true, true, {"Track 2", "Track 10"}},
        {{"Track 10", "Track 2"}, false, true, {"Track 10", "Track 2"}},
        {{"10", "9", "1"}, true, true, {"1", "9", "10"}},
        {{"10", "9", "1"}, false, false, {"1", "10", "9"}},
        {{"apple", "5"}, true, true, {"5", "apple"}},
        {{"beatles", "abba"}, true, true, {"abba", "beatles"}},
        {{"beatles", "abba"}, true, false, {"abba", "beatles"}},
        // Accented letters sort with their base letters when accented sort is on ...
        {{"Zebra", "Étoile", "eagle", "Œuf", "ostrich"}, true, true, {"eagle", "Étoile", "Œuf", "ostrich", "Zebra"}},
        // ... and after every ASCII letter by code point when it is off.
        {{"Zebra", "Étoile", "eagle"}, true, false, {"eagle", "Zebra", "Étoile"}},
        // Equal keys, and keys whose ASCII forms are equal, keep input order.
        {{"résumé", "Resume", "resume"}, true, true, {"résumé", "Resume", "resume"}},
        {{"B", "b", "a"}, true, false, {"a", "B", "b"}},
        {{"The Cure", "Cure"}, true, true, {"The Cure", "Cure"}},
    };
    for (const Case& c : cases) {
        SortOptions options;
        options.smartsort = c.smartsort;
        options.accentsort = c.accentsort;
        const SortResult result =
            sortList(c.input.join(QLatin1Char('\n')), QString(), options, QStringLiteral("ascending")).value();
        EXPECT_EQ(writtenEntries(result), c.ascending) << c.input.join(QLatin1Char(',')).toStdString();
    }
}

// Random strings over a mix of ASCII, accented, ligature, digit, astral and
// lone-surrogate characters.
QString randomEntry(QRandomGenerator& random)
{
    // Surrogate halves are drawn one at a time, so an entry may hold a matched pair or a lone
    // half.
    static const char16_t pool[] = {u'a',   u'B',   u'c',   u'e',   u'Z',   u'0',   u'1',   u'9',   u' ',
                                    u'-',   u'.',   u'\t',  0x00e9, 0x00c9, 0x0153, 0x00df, 0x00f8, 0x4e2d,
                                    0xff11, 0x0301, 0x00bd, 0xd835, 0xdc00, 0xd83d, 0xde00};
    // Lengths run from 0 to 6, so some entries are empty and get dropped as blank lines.
    const int length = random.bounded(0, 7);
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(pool[random.bounded(int(std::size(pool)))]);
    // One entry in four gets "The " so prefix stripping is exercised.
    if (random.bounded(4) == 0)
        text.prepend(QStringLiteral("The "));
    return text;
}

TEST(SortOrder, isATotalOrderOnAnyInputAndAscendingReversesDescending)
{
    QRandomGenerator random(1234);
    for (int round = 0; round < 40; ++round) {
        SortOptions options;
        // The rounds cycle through all four combinations of smart and accented sort.
        options.smartsort = round % 2 == 0;
        options.accentsort = round % 4 < 2;
        options.addindexno = false;
        QStringList entries;
        for (int i = 0; i < 60; ++i)
            entries << randomEntry(random);

        SortList list(prefixList(options.ignoreprefix), options);
        for (const QString& entry : entries)
            list.append(entry);
        const qsizetype n = list.rowCount();
        for (qsizetype a = 0; a < n; ++a) {
            // A row compares equal to itself.
            EXPECT_EQ(Listbox1_CompareRows(list, a, a), 0);
            for (qsizetype b = 0; b < n; ++b) {
                const int ab = Listbox1_CompareRows(list, a, b);
                // Swapping the arguments must negate the result, and distinct rows never compare
                // equal, so ties are broken inside the comparison.
                ASSERT_EQ(ab, -Listbox1_CompareRows(list, b, a));
                if (a != b) {
                    ASSERT_NE(ab, 0);
                }
                // Transitivity is checked against every seventh row only, which keeps the triple
                // loop short.
                for (qsizetype c = 0; c < n; c += 7) {
                    if (ab < 0 && Listbox1_CompareRows(list, b, c) < 0) {
                        ASSERT_LT(Listbox1_CompareRows(list, a, c), 0);
                    }
                }
            }
        }
        // The order the list produces itself must be strictly increasing under the row comparison.
        const std::vector<std::uint32_t> order = list.ascendingOrder();
        for (std::size_t i = 1; i < order.size(); ++i)
            ASSERT_LT(Listbox1_CompareRows(list, order[i - 1], order[i]), 0);

        const QString source = entries.join(QLatin1Char('\n'));
        QStringList ascending =
            writtenEntries(sortList(source, QString(), options, QStringLiteral("ascending")).value());
        const QStringList descending =
            writtenEntries(sortList(source, QString(), options, QStringLiteral("descending")).value());
        // Headers are off by default, so the outputs hold only rows, and descending must be
        // ascending read backwards.
        std::reverse(ascending.begin(), ascending.end());
        ASSERT_EQ(ascending, descending);
    }
}

TEST(SortEngine, loneSurrogatesKeepTheirOrderAndDuplicatesMatchTheirCaseChanges)
{
    const QString high(QChar(char16_t(0xd835)));
    const QString replacement(QChar(char16_t(0xfffd)));
    SortOptions options;
    options.accentsort = false;
    // By code point a lone surrogate comes before U+E000 and U+FFFD; it is
    // not the replacement character.
    const QStringList input{replacement + QStringLiteral("a"), QString(QChar(char16_t(0xe000))),
                            high + QStringLiteral("b")};
    // By code point, the lone high surrogate comes before U+E000, which comes before U+FFFD, so
    // the expected order is the input reversed.
    EXPECT_EQ(writtenEntries(
                  sortList(input.join(QLatin1Char('\n')), QString(), options, QStringLiteral("ascending")).value()),
              (QStringList{input[2], input[1], input[0]}));

    // A case change that lengthens the text ("ŉ" -> "ʼN") keeps a surrogate
    // that ends the text...
    const QString entry = QStringLiteral("\u0149x") + high;
    EXPECT_EQ(docasechange(entry, int(CaseChange::AllUpperCase)), QStringLiteral("\u02bcNX") + high);
    EXPECT_EQ(docasechange(entry, int(CaseChange::CapitalizeFirstWord)), QStringLiteral("\u02bcNx") + high);
    EXPECT_EQ(docasechange(entry, int(CaseChange::CapitalizeEachWord)), QStringLiteral("\u02bcNx") + high);
    // ...but Qt turns one after a changed letter into U+FFFD, also in a long
    // entry, so for duplicates a lone surrogate counts as U+FFFD: an entry is
    // still a duplicate of its own upper case.
    const QString inner = QStringLiteral("x") + high + QStringLiteral("y");
    EXPECT_EQ(docasechange(inner, int(CaseChange::AllUpperCase)),
              QStringLiteral("X") + replacement + QStringLiteral("Y"));
    const QString longInner = QString(100, QLatin1Char('x')) + inner;
    EXPECT_EQ(docasechange(longInner, int(CaseChange::AllUpperCase)), longInner.toUpper());
    options.checkdups = true;
    options.casechange = int(CaseChange::AllUpperCase);
    // The second copy must be dropped in both the short and the long entry.
    for (const QString& text : {inner, longInner})
        EXPECT_EQ(sortList(text + QLatin1Char('\n') + text, QString(), options, QStringLiteral("nosort")).value().count,
                  1);
}

TEST(SortList, rowCellsAreKeyDisplayAndStrippedText)
{
    SortOptions options;
    options.casechange = int(CaseChange::AllUpperCase);
    SortList list(prefixList(options.ignoreprefix), options);
    const QString entry = QStringLiteral("The Track 7");
    list.append(entry);
    // The sort key is the lower-case text after the prefix, with the number padded to twelve
    // digits. The display text is the upper-cased entry with its prefix, and the stripped text
    // keeps the original case.
    EXPECT_EQ(list.sortKey(0), QStringLiteral("track 000000000007"));
    EXPECT_EQ(list.displayText(0), QStringLiteral("THE TRACK 7"));
    EXPECT_EQ(list.strippedText(0).toString(), QStringLiteral("Track 7"));
    // compareKey holds the same characters as sortKey.
    EXPECT_EQ(list.compareKey(0), std::string_view("track 000000000007"));
    list.removeAll();
    EXPECT_EQ(list.rowCount(), 0);
}

// What a run writes, worked out the slow, obvious way: compare every
// accepted display text, sort with the row comparison, keep the header state
// in one pass.
QString referenceRun(const QString& source, const SortOptions& options, bool ascending)
{
    QStringList accepted;
    QSet<QString> foldedDisplays;
    for (const QString& entry : source.split(QLatin1Char('\n'))) {
        // An entry is dropped when its caseless form equals that of a display already accepted.
        // This way, displays altered by a case change still match the raw entries that follow.
        if (options.checkdups && foldedDisplays.contains(reference::caseless(entry)))
            continue;
        if (entry.trimmed().isEmpty())
            continue;
        accepted << entry;
        // Stores the folded case-changed display, not the raw entry.
        foldedDisplays << reference::caseless(docasechange(entry, options.casechange));
    }
    SortList list(prefixList(options.ignoreprefix), options);
    for (const QString& entry : accepted)
        list.append(entry);
    std::vector<qsizetype> order(size_t(list.rowCount()));
    for (qsizetype i = 0; i < list.rowCount(); ++i)
        order[size_t(i)] = i;
    // Sorts row indices with the row comparison. Descending simply reverses this order.
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return Listbox1_CompareRows(list, a, b) < 0; });
    if (!ascending)
        std::reverse(order.begin(), order.end());
    QString out;
    QString previous;
    bool groupWritten = false;
    qsizetype counter = 0;
    for (qsizetype row : order) {
        ++counter;
        if (options.addalphaheader) {
            const QString letter = headerLetter(list.strippedText(row), options.accentsort);
            if (reference::caseless(letter) != reference::caseless(previous)) {
                QString header = letter;
                bool write = true;
                // Only a single ASCII digit joins the "0-9" group; a full-width digit keeps its
                // own header.
                if (options.groupnumbers && letter.size() == 1 && letter[0].isDigit() && letter[0].unicode() < 0x80) {
                    write = !groupWritten;
                    groupWritten = true;
                    header = QStringLiteral("0-9");
                }
                if (write)
                    out += (previous.isEmpty() ? QString() : QStringLiteral("\n")) + header + QStringLiteral("\n\n");
                previous = letter;
            }
        }
        out +=
            indexzeropad(counter, list.rowCount(), options.addindexno) + list.displayText(row) + QStringLiteral("\n");
    }
    return out;
}

// Makes the engine split even small inputs between its workers.
struct SmallParts {
    // Raises partSizeDivisor for the object's life and sets it back to 1 when the object is
    // destroyed at the end of the test.
    SmallParts() { partSizeDivisor() = 1024; }
    ~SmallParts() { partSizeDivisor() = 1; }
};

TEST(SortEngine, splitRunsMatchTheSlowReference)
{
    const SmallParts smallParts;
    // Comparing against the reference only tests splitting when the input is cut into at least two
    // parts.
    if (partsFor(1000) < 2)
        GTEST_SKIP() << "one hardware thread: nothing is split";
    QRandomGenerator random(7);
    QStringList entries;
    for (int i = 0; i < 5000; ++i) {
        // After the first entry, one in five repeats an earlier entry in upper case, so duplicates
        // can lie far apart. The rest get a number from 0 to 299 appended.
        if (i > 0 && random.bounded(5) == 0)
            entries << entries[random.bounded(i)].toUpper();
        else
            entries << randomEntry(random) + QString::number(random.bounded(300));
    }
    const QString source = entries.join(QLatin1Char('\n'));
    for (int variant = 0; variant < 4; ++variant) {
        SortOptions options;
        options.checkdups = true;
        options.addalphaheader = true;
        // Variants: digit group in 0 and 2, index numbers in 0 and 1, accented sort off only in 1,
        // and upper case change only in 3.
        options.groupnumbers = variant % 2 == 0;
        options.addindexno = variant < 2;
        options.accentsort = variant != 1;
        options.casechange = variant == 3 ? int(CaseChange::AllUpperCase) : int(CaseChange::NoCase);
        ASSERT_EQ(sortList(source, QString(), options, QStringLiteral("ascending")).value().text,
                  referenceRun(source, options, true))
            << "variant " << variant;
        ASSERT_EQ(sortList(source, QString(), options, QStringLiteral("descending")).value().text,
                  referenceRun(source, options, false))
            << "variant " << variant;
    }
}

// The system refuses to start threads after the given number of starts.
struct ThreadStartsRefusedAfter {
    // Sets the allowed thread starts and restores -1 at scope end, so the limit holds only inside
    // one test.
    explicit ThreadStartsRefusedAfter(int starts) { threadStartsAllowed() = starts; }
    ~ThreadStartsRefusedAfter() { threadStartsAllowed() = -1; }
};

TEST(Parallel, threadsThatCannotStartLeaveTheirPartsToTheOthers)
{
    const SmallParts smallParts;
    for (int starts : {0, 1, 2}) {
        const ThreadStartsRefusedAfter refused(starts);
        // Atomic counters, since parts may run on different threads at once.
        std::vector<std::atomic<int>> runs(64);
        runParts(64, [&](int part) { ++runs[size_t(part)]; });
        // Each part must run exactly once, however many threads were allowed to start.
        for (std::size_t part = 0; part < runs.size(); ++part)
            EXPECT_EQ(runs[part].load(), 1) << "part " << part << ", threads started " << starts;
    }
}

TEST(Parallel, aJobOnTheCallingThreadAloneStartsNoThreads)
{
    const SmallParts smallParts;
    const ThreadStartsRefusedAfter refused(5);
    // Set and cleared by hand around runParts. Plain ints suffice because every part runs on this
    // thread.
    callingThreadOnly() = true;
    std::vector<int> runs(64, 0); // one thread: no two parts at once
    runParts(64, [&](int part) { ++runs[size_t(part)]; });
    callingThreadOnly() = false;
    EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), 64);
    // The allowance is untouched, so no thread start was used.
    EXPECT_EQ(threadStartsAllowed().load(), 5);
}

TEST(SortEngine, aSortWhoseThreadsCannotStartGivesTheSameResult)
{
    const SmallParts smallParts;
    QRandomGenerator random(21);
    QStringList entries;
    for (int i = 0; i < 3000; ++i)
        entries << (i > 0 && random.bounded(5) == 0 ? entries[random.bounded(i)].toUpper() : randomEntry(random));
    const QString source = entries.join(QLatin1Char('\n'));
    SortOptions options;
    options.checkdups = options.addalphaheader = options.groupnumbers = options.addindexno = true;
    // The expected result comes from a run with no start limit.
    const SortResult expected = sortList(source, QStringLiteral("t"), options, QStringLiteral("ascending")).value();
    for (int starts : {0, 1, 3}) {
        const ThreadStartsRefusedAfter refused(starts);
        const auto result = sortList(source, QStringLiteral("t"), options, QStringLiteral("ascending"));
        ASSERT_TRUE(result.ok()) << starts;
        EXPECT_EQ(result->count, expected.count) << starts;
        EXPECT_EQ(result->text, expected.text) << starts;
    }
}

TEST(ParallelSort, givesWhatStdSortGivesForEveryPartCount)
{
    const SmallParts smallParts;
    QRandomGenerator random(5);
    for (std::size_t size : {0, 1, 2, 7, 33, 64, 65, 1000, 4099}) {
        // Each pair holds a value from 0 to 49 and its index, so all pairs differ and std::sort's
        // result is the only sorted order. The sizes cover empty, single and sizes around 64.
        BufferVector<std::pair<int, int>> items(size);
        for (std::size_t i = 0; i < size; ++i)
            items[i] = {int(random.bounded(50)), int(i)};
        std::vector<std::pair<int, int>> expected(items.begin(), items.end());
        std::sort(expected.begin(), expected.end());
        parallelSort(items, std::less<std::pair<int, int>>());
        EXPECT_TRUE(std::equal(items.begin(), items.end(), expected.begin(), expected.end())) << size;
    }
}

TEST(SortEngine, duplicateRemovalMatchesComparingEveryPair)
{
    QRandomGenerator random(99);
    for (int casechange = 0; casechange < 5; ++casechange) {
        SortOptions options;
        options.checkdups = true;
        options.casechange = casechange;
        QStringList entries;
        for (int i = 0; i < 400; ++i)
            entries << randomEntry(random);
        const QString source = entries.join(QLatin1Char('\n'));
        QStringList expected;
        QStringList displays;
        for (const QString& entry : entries) {
            // An entry counts as a duplicate when its caseless form equals that of any display
            // kept so far, checked pair by pair.
            bool duplicate = false;
            for (const QString& display : displays)
                duplicate = duplicate || reference::caseless(entry) == reference::caseless(display);
            if (duplicate || entry.trimmed().isEmpty())
                continue;
            // The kept display is the case-changed entry, which nosort writes in input order.
            displays << docasechange(entry, casechange);
            expected << displays.last();
        }
        EXPECT_EQ(writtenEntries(sortList(source, QString(), options, QStringLiteral("nosort")).value()), expected)
            << "case change " << casechange;
    }
}

} // namespace
