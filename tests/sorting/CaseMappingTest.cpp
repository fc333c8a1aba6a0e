// Case mappings done in pieces give what Qt gives for the whole text, and the
// caseless form keeps every entry with its own case changes.
#include "sorting/CaseMapping.h"
#include "sorting/SortEngine.h"

#include "CaseChangingCodePoints.h"
#include "IndependentFold.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace orvanel::sorting;

namespace {

// Pieces for long random texts: letters that grow under a case change, ones
// that change differently upper and lower, marks that compose with what is
// before them (Latin, Greek, kana, Hangul jamo, an Indic length mark, an
// astral pair), astral letters and lone surrogates.
QString randomText(QRandomGenerator& random, int length)
{
    static const QStringList pieces = [] {
        QStringList out;
        for (const char* text :
             {"a",      "Z",      " ",      "ß", "ẞ",      "İ",  "ı",          "ŉ",          "ǰ",      "ΐ",
              "ﬀ",      "Σ",      "ς",      "ǅ", "K",      "Å",  "Ω",          "é",          "e",      "\u0301",
              "\u0307", "\u0345", "\u0342", "ω", "\u0323", "か", "\u3099",     "\u1100",     "\u1161", "\u11a8",
              "가",     "\u0b47", "\u0b3e", "𝐀", "𐐀",      "𐐨",  "\U00011131", "\U00011127", "中",     "x"})
            out << QString::fromUtf8(text);
        out << QString(QChar(char16_t(0xd835))) << QString(QChar(char16_t(0xdc00)));
        return out;
    }();
    QString text;
    while (text.size() < length)
        text += pieces[random.bounded(int(pieces.size()))];
    return text;
}

TEST(CaseMapping, upperAndLowerCaseGiveWhatQtGivesForTheWholeText)
{
    QRandomGenerator random(11);
    for (int round = 0; round < 300; ++round) {
        const QString text = randomText(random, random.bounded(0, 700));
        EXPECT_EQ(upperCase(text), text.toUpper()) << round;
        EXPECT_EQ(lowerCase(text), text.toLower()) << round;
    }
    // A long line of growing letters, and lone surrogates where pieces end.
    const QString street = QStringLiteral("straße ").repeated(3000);
    EXPECT_EQ(upperCase(street), street.toUpper());
    const QString high(QChar(char16_t(0xd835)));
    for (int at : {0, 1, 62, 63, 64, 65, 127, 128}) {
        QString text = QString(200, QLatin1Char('x'));
        text.insert(at, high);
        EXPECT_EQ(upperCase(text), text.toUpper()) << at;
        EXPECT_EQ(upperCase(text + high + high), (text + high + high).toUpper()) << at;
        EXPECT_EQ(lowerCase(QString(200, QLatin1Char('X')) + text), (QString(200, QLatin1Char('X')) + text).toLower());
    }
}

TEST(CaseMapping, compositionInPiecesGivesWhatQtGivesForTheWholeText)
{
    QRandomGenerator random(12);
    for (int round = 0; round < 300; ++round) {
        const QString text = randomText(random, random.bounded(0, 3000));
        EXPECT_EQ(canonicallyComposed(text), text.normalized(QString::NormalizationForm_C)) << round;
    }
}

// Runs of thousands of combining marks of mixed classes, the kind that is put
// in order without Qt, behind starters that take some of them in: marks that
// decompose into two (U+0344, U+0F73) or into another (U+0340), astral marks,
// Hangul and Indic vowels that compose with what is before them, lone
// surrogates, and the ordinary random pieces between the runs.
QString textWithLongMarkRuns(QRandomGenerator& random)
{
    static const QStringList starters = [] {
        QStringList out;
        for (const char* text : {"a", "e", "é", "ω", "ᾳ", "ᄀ", "가", "େ", "𑄱", "x", "̈́", ""})
            out << QString::fromUtf8(text);
        out << QString(QChar(char16_t(0xdc00)));
        return out;
    }();
    static const QStringList marks = [] {
        QStringList out;
        for (const char* text :
             {"́", "̖", "̀", "̣", "̈", "ͅ", "͂", "̇", "̈́", "̀", "ཱི", "ཱ", "ི", "ְ", "ّ", "゙", "𝅥", "𑄧", "ᅡ", "ᆨ", "ା", "ୖ"})
            out << QString::fromUtf8(text);
        out << QString(QChar(char16_t(0xd835)));
        return out;
    }();
    QString text = randomText(random, random.bounded(0, 300));
    for (int run = random.bounded(1, 4); run > 0; --run) {
        text += starters[random.bounded(int(starters.size()))];
        // Two or three kinds of mark per run, so each run has long stretches
        // of mixed classes.
        QStringList kinds;
        for (int kind = random.bounded(2, 4); kind > 0; --kind)
            kinds << marks[random.bounded(int(marks.size()))];
        for (int count = random.bounded(1000, 5000); count > 0; --count)
            text += kinds[random.bounded(int(kinds.size()))];
        text += randomText(random, random.bounded(0, 600));
    }
    return text;
}

TEST(CaseMapping, compositionOfLongMarkRunsGivesWhatQtGivesForTheWholeText)
{
    QRandomGenerator random(13);
    for (int round = 0; round < 60; ++round) {
        const QString text = textWithLongMarkRuns(random);
        EXPECT_EQ(canonicallyComposed(text), text.normalized(QString::NormalizationForm_C)) << round;
    }
}

TEST(TitleCase, isTheCapitalThatStartsAWord)
{
    struct Case {
        const char* character;
        const char* title;
    };
    for (const Case& c : {Case{"a", "A"},  Case{"A", "A"},       Case{"é", "É"},
                          Case{"ǆ", "ǅ"},  Case{"Ǆ", "ǅ"},       Case{"ǅ", "ǅ"},
                          Case{"ﬁ", "Fi"}, Case{"ﬀ", "Ff"},      Case{"ﬃ", "Ffi"},
                          Case{"ﬅ", "St"}, Case{"ß", "Ss"},      Case{"ẞ", "ẞ"},
                          Case{"ŉ", "ʼN"}, Case{"ǰ", "J\u030c"}, Case{"ΐ", "\u0399\u0308\u0301"},
                          Case{"ᾳ", "ᾼ"},  Case{"ᾴ", "Ά\u0345"}, Case{"ᾷ", "Α\u0342\u0345"},
                          Case{"և", "Եւ"}, Case{"ﬓ", "Մն"},      Case{"ﬗ", "Մխ"},
                          Case{"ı", "I"},  Case{"𐐨", "𐐀"},       Case{"1", "1"},
                          Case{"", ""}})
        EXPECT_EQ(titleCase(QString::fromUtf8(c.character)), QString::fromUtf8(c.title)) << c.character;
    const QString lone(QChar(char16_t(0xd801)));
    EXPECT_EQ(titleCase(lone), lone);
}

// A title case is a case change like the others: every character keeps its
// caseless form, and one that grows holds its upper case's letters.
TEST(TitleCase, keepsTheCaselessFormOfEveryCharacter)
{
    for (char32_t cp = 0; cp <= QChar::LastValidCodePoint; ++cp) {
        if (cp >= 0xd800 && cp <= 0xdfff)
            continue;
        const QString one = QString::fromUcs4(&cp, 1);
        const QString title = titleCase(one);
        ASSERT_EQ(caselessForm(title), caselessForm(one)) << "U+" << std::hex << unsigned(cp);
        if (title.size() > one.size()) {
            ASSERT_EQ(title.toUpper(), one.toUpper()) << "U+" << std::hex << unsigned(cp);
        }
    }
}

// Entries that differ only in letter case are duplicates whatever the case
// change: every code point whose case Qt can change, with each of its case
// variants, under each case change keeps one row.
TEST(CaseMapping, noCaseChangeHidesADuplicateForAnyCharacter)
{
    SortOptions options;
    options.checkdups = true;
    int tried = 0;
    for (const char32_t cp : orvanel::testing::caseChangingCodePoints()) {
        const QString one = QString::fromUcs4(&cp, 1);
        ++tried;
        const QString x = one + QStringLiteral("x") + one;
        const QString upper = x.toUpper();
        const QString lower = x.toLower();
        const QStringList variants{x, upper, lower, upper.toLower(), lower.toUpper()};
        for (int casechange = 0; casechange < 5; ++casechange) {
            options.casechange = casechange;
            const SortResult result =
                sortList(variants.join(QLatin1Char('\n')), QString(), options, QStringLiteral("nosort")).value();
            ASSERT_EQ(result.count, 1) << "U+" << std::hex << unsigned(cp) << " case change " << casechange;
        }
    }
    EXPECT_GT(tried, 2000);
}

// The caseless form against the independent one on a table of awkward texts.
TEST(CaseMapping, caselessFormsAgreeWithRepeatedCaseChanges)
{
    const char* const texts[] = {"Straße",
                                 "STRAẞE",
                                 "STRASSE",
                                 "İzmir",
                                 "i̇zmir",
                                 "izmir",
                                 "IZMIR",
                                 "ızmır",
                                 "Kelvin",
                                 "\u212aelvin",
                                 "\u212bngström",
                                 "Ångström",
                                 "\u2126",
                                 "ω",
                                 "ΐ",
                                 "ΐ",
                                 "ǰ",
                                 "J̌",
                                 "ﬀ",
                                 "FF",
                                 "ǅ",
                                 "ǆ",
                                 "e\u0301",
                                 "é",
                                 "ᾳ",
                                 "ΑΙ",
                                 "ʼn",
                                 "ŉ"};
    for (const char* a : texts)
        for (const char* b : texts) {
            const QString x = QString::fromUtf8(a);
            const QString y = QString::fromUtf8(b);
            EXPECT_EQ(caselessForm(x) == caselessForm(y), reference::caseless(x) == reference::caseless(y))
                << a << " / " << b;
        }
}

} // namespace
