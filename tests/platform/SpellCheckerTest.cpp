// Which words are marked, and how ignored and learned words are kept.
#include "platform/SpellChecker.h"
#include "../support/FailingSave.h"
#include "../support/FakeSpellDictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

using namespace orvanel;
using orvanel::testing::FailingSave;
using orvanel::testing::FakeSpellDictionary;
using orvanel::testing::SaveFailure;

namespace {

// Turns each span the checker returns back into the text it covers, in the checker's order, so a
// row can be compared as a plain list of words; no marks give an empty list.
QStringList marked(platform::SpellChecker& checker, const QString& text)
{
    QStringList words;
    for (const platform::MisspeltWord& word : checker.misspeltWords(text))
        words << text.mid(word.start, word.length);
    return words;
}

// Only these eight words are known; each call builds a new dictionary, so words that one checker
// adds never reach another.
FakeSpellDictionary englishWords()
{
    return FakeSpellDictionary({"apple", "pie", "the", "street", "don't", "an", "orange", "quoted"});
}

// One row of the marking table: UTF-8 text and the words it must mark, in order.
struct MarkCase {
    const char* text;
    QStringList expected;
};

} // namespace

TEST(SpellChecker, marksUnknownWordsOnlyAndNeverNumbersWordsWithDigitsOrSingleLetters)
{
    // The rows fix the rules: lookups ignore case, a token holding any digit is skipped whole
    // (42nd, mp3, 3D, 0x1F), a hyphen splits two words, a curly apostrophe inside a word is taken
    // like a straight one while quotes around a word are not part of it, and LF, CR LF, U+2028 and
    // U+2029 all end a word.
    const MarkCase cases[] = {
        {"apple pie", {}},
        {"aple pie", {"aple"}},
        {"The Apple PIE", {}},
        {"42nd strete", {"strete"}},
        {"mp3 playr 3D", {"playr"}},
        {"12.5", {}},
        {"-3e5", {}},
        {"0x1F", {}},
        {"1,250", {}},
        {"don't dont", {"dont"}},
        {"don\u2019t", {}},
        {"'quoted' \u2018orange\u2019", {}},
        {"well-knwon apple-pie", {"well", "knwon"}},
        {"apple\naple\u2028pie\u2029zzz\r\n17", {"aple", "zzz"}},
        {"Crème brûlée", {"Crème", "brûlée"}},
        // One letter as a reader sees it: with its marks, or a syllable of parts.
        {"É\n\nÉdith\nŒ\nx y zz", {"Édith", "zz"}},
        {"e\u0301 o\u0302\u0323 e\u0301e", {"e\u0301e"}},
        {"\u1100\u1161 \u1100\u1161\u1100", {"\u1100\u1161\u1100"}},
        {"\U0001d400 \U0001d400\U0001d401", {"\U0001d400\U0001d401"}},
        {"ﬁ ß ǅ", {}},
        {"", {}},
    };
    // A fresh dictionary and checker for each row, so nothing one row looks up or remembers
    // affects the next; the text names the row in a failure.
    for (const MarkCase& c : cases) {
        FakeSpellDictionary dictionary = englishWords();
        platform::SpellChecker checker(&dictionary);
        EXPECT_EQ(marked(checker, QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

TEST(SpellChecker, positionsPointIntoTheTextGiven)
{
    FakeSpellDictionary dictionary = englishWords();
    platform::SpellChecker checker(&dictionary);
    // Offsets count UTF-16 units of the given text: "aple" starts after "pie", the newline and two
    // spaces, at 3+1+2 = 6, and runs 4; "zzz" starts after "aple, " at 6+4+2 = 12.
    const QList<platform::MisspeltWord> words = checker.misspeltWords(u"pie\n  aple, zzz");
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[0], (platform::MisspeltWord{6, 4}));
    EXPECT_EQ(words[1], (platform::MisspeltWord{12, 3}));
}

TEST(SpellChecker, withoutDictionaryNothingIsMarkedOrSuggested)
{
    // A null dictionary leaves the checker inactive: it marks and suggests nothing, yet learning
    // still reports success.
    platform::SpellChecker checker(nullptr);
    EXPECT_FALSE(checker.isActive());
    EXPECT_TRUE(checker.misspeltWords(u"zzqx wrongg").isEmpty());
    EXPECT_TRUE(checker.suggestions(QStringLiteral("wrongg")).isEmpty());
    EXPECT_TRUE(checker.learn(QStringLiteral("wrongg")).ok());
}

TEST(SpellChecker, ignoredWordIsNoLongerMarkedInThisRunOnly)
{
    QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("words.txt"));
    FakeSpellDictionary dictionary = englishWords();
    platform::SpellChecker checker(&dictionary);
    checker.usePersonalWordList(list);
    int changes = 0;
    QObject::connect(&checker, &platform::SpellChecker::wordsChanged, [&] { ++changes; });
    // Ignoring emits wordsChanged once and lasts only for this checker: the list file is never
    // created, so a new checker on the same path marks the word again.
    checker.ignore(QStringLiteral("Orvanel"));
    EXPECT_TRUE(marked(checker, QStringLiteral("Orvanel aple")) == QStringList{"aple"});
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(QFile::exists(list));

    FakeSpellDictionary again = englishWords();
    platform::SpellChecker nextRun(&again);
    nextRun.usePersonalWordList(list);
    EXPECT_EQ(marked(nextRun, QStringLiteral("Orvanel")), QStringList{"Orvanel"});
}

TEST(SpellChecker, learnedWordIsKeptInThePersonalListForLaterRuns)
{
    QTemporaryDir folder;
    // The subfolder does not exist yet; reading the file back below shows that learning creates
    // it.
    const QString list = folder.filePath(QStringLiteral("sub/words.txt"));
    {
        FakeSpellDictionary dictionary = englishWords();
        platform::SpellChecker checker(&dictionary);
        checker.usePersonalWordList(list);
        EXPECT_EQ(marked(checker, QStringLiteral("Orvanel")), QStringList{"Orvanel"}); // looked up once, remembered
        EXPECT_TRUE(checker.learn(QStringLiteral("Orvanel")).ok());
        EXPECT_TRUE(checker.learn(QStringLiteral("Pellacor")).ok());
        EXPECT_TRUE(checker.learn(QStringLiteral("Orvanel")).ok()); // kept once
        EXPECT_TRUE(marked(checker, QStringLiteral("Orvanel Pellacor")).isEmpty());
        // The dictionary hears of every learn call, repeats included, while the file holds each
        // word once, in the order first learned.
        EXPECT_EQ(dictionary.added, (QStringList{"Orvanel", "Pellacor", "Orvanel"}));
    }
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Orvanel\nPellacor\n"));

    FakeSpellDictionary again = englishWords();
    platform::SpellChecker nextRun(&again);
    // Pointing a new checker at the saved list hands its words to that checker's dictionary, in
    // file order.
    nextRun.usePersonalWordList(list);
    EXPECT_TRUE(marked(nextRun, QStringLiteral("Orvanel Pellacor zzz")) == QStringList{"zzz"});
    EXPECT_EQ(again.added, (QStringList{"Orvanel", "Pellacor"})); // the dictionary suggests them too
}

TEST(SpellChecker, aWordListThatCannotBeWrittenIsReportedAndTheWordStillAccepted)
{
    QTemporaryDir folder;
    // A folder where the file should be: it can be neither read nor replaced.
    const QString list = folder.filePath(QStringLiteral("words.txt"));
    // mkpath creates a directory under the list's own name.
    ASSERT_TRUE(QDir().mkpath(list));
    FakeSpellDictionary dictionary = englishWords();
    platform::SpellChecker checker(&dictionary);
    checker.usePersonalWordList(list);
    // Learning fails with a message naming the word and the list path in native separators, yet
    // the word is still accepted for this run and the directory is left in place.
    const platform::Result<void> learned = checker.learn(QStringLiteral("Orvanel"));
    ASSERT_FALSE(learned.ok());
    const QString problem = learned.error();
    EXPECT_TRUE(problem.contains(QStringLiteral("Orvanel"))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QDir::toNativeSeparators(list))) << problem.toStdString();
    EXPECT_TRUE(marked(checker, QStringLiteral("Orvanel")).isEmpty());
    EXPECT_TRUE(QFileInfo(list).isDir());
}

TEST(SpellChecker, wordsLearnedByAnotherCopyOfTheProgramAreKept)
{
    QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("words.txt"));
    FakeSpellDictionary first = englishWords(), second = englishWords();
    platform::SpellChecker one(&first), other(&second);
    one.usePersonalWordList(list);
    other.usePersonalWordList(list);
    // other was pointed at the list before one wrote it, yet the file ends with both words, so the
    // second save keeps what the first put there.
    ASSERT_TRUE(one.learn(QStringLiteral("Orvanel")).ok());
    ASSERT_TRUE(other.learn(QStringLiteral("Pellacor")).ok());
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Orvanel\nPellacor\n"));
}

TEST(SpellChecker, aWordListWriteThatFailsKeepsTheOldListAndSaysWhy)
{
    // Long enough to pass the file-size limit once the word is added.
    QByteArray old;
    // Each line is "Pellacorword", the number and a newline, 14 to 17 bytes, which comes to 19,290
    // bytes.
    for (int i = 0; i < 1200; ++i)
        old += "Pellacorword" + QByteArray::number(i) + '\n';
    // A failure this system cannot stage is noted on standard output and skipped rather than
    // failed.
    for (SaveFailure failure : {SaveFailure::FullDisk, SaveFailure::FileSizeLimit}) {
        SCOPED_TRACE(nameOf(failure));
        QTemporaryDir root;
        FailingSave scene(root.path(), failure, QStringLiteral("words.txt"), old);
        if (!scene.unavailable().isEmpty()) {
            std::printf("[ note ] %s not staged here: %s\n", nameOf(failure), qPrintable(scene.unavailable()));
            continue;
        }
        FakeSpellDictionary dictionary = englishWords();
        platform::SpellChecker checker(&dictionary);
        checker.usePersonalWordList(scene.target());
        QString problem;
        // learn runs inside save so that the staged failure is in force while it writes; problem
        // stays empty if learning succeeds.
        scene.save([&] {
            const platform::Result<void> learned = checker.learn(QStringLiteral("Orvanel"));
            problem = learned ? QString() : learned.error();
        });
        // The message must carry the system's reason rather than Qt's generic text, the old list
        // must be untouched, and the word still counts as known for this run.
        EXPECT_TRUE(problem.contains(scene.expectedReason())) << qPrintable(problem);
        EXPECT_FALSE(problem.contains(QStringLiteral("Unknown error"))) << qPrintable(problem);
        EXPECT_TRUE(scene.nothingChanged());
        EXPECT_TRUE(marked(checker, QStringLiteral("Orvanel")).isEmpty());
    }
}
