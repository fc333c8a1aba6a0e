// Hunspell with small dictionaries written here: which one a locale gets,
// and words judged, suggested and added in the dictionary's own encoding.
#include "platform/qt/HunspellDictionary.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using orvanel::platform::HunspellDictionary;

namespace {

// Writes language.aff with a SET line naming the encoding and a TRY line. It also writes
// language.dic, whose first line is the word count, taken as the number of line feeds. Every word
// must therefore end in '\n': "hello\n" gives a count of 1.
void writeDictionary(const QString& folder, const QString& language, const QByteArray& encoding,
                     const QByteArray& words)
{
    QFile aff(folder + QLatin1Char('/') + language + QStringLiteral(".aff"));
    // A fatal assertion in a void helper returns only from the helper, not from the test, so the
    // test's later expectations then fail instead.
    ASSERT_TRUE(aff.open(QIODevice::WriteOnly));
    aff.write("SET " + encoding + "\nTRY esianrtolcdugmfphbyvkw\n");
    QFile dic(folder + QLatin1Char('/') + language + QStringLiteral(".dic"));
    ASSERT_TRUE(dic.open(QIODevice::WriteOnly));
    dic.write(QByteArray::number(words.count('\n')) + "\n" + words);
}

} // namespace

TEST(HunspellDictionary, localeChoosesItsLanguageThenItsLanguageElsewhereThenAmericanEnglish)
{
    QTemporaryDir first, second;
    writeDictionary(first.path(), QStringLiteral("en_US"), "UTF-8", "hello\n");
    writeDictionary(second.path(), QStringLiteral("de_DE"), "UTF-8", "hallo\n");
    writeDictionary(second.path(), QStringLiteral("de_CH"), "UTF-8", "grüezi\n");
    const QStringList folders{first.path(), second.path()};
    struct Case {
        const char* locale;
        const char* language;
    };
    // de_CH is found as it is. de_AT has no file, so another dictionary of the same language,
    // de_CH, is expected. The ".UTF-8" suffix of de_DE.UTF-8 does not stop a match. fr_FR, "C" and
    // the empty locale have no dictionary of their language and get en_US.
    const Case cases[] = {
        {"de_CH", "de_CH"}, {"de_AT", "de_CH"}, {"de_DE.UTF-8", "de_DE"}, {"fr_FR", "en_US"},
        {"C", "en_US"},     {"", "en_US"},      {"en_US", "en_US"},
    };
    for (const Case& c : cases) {
        const auto dictionary = HunspellDictionary::forLocale(QString::fromLatin1(c.locale), folders);
        ASSERT_TRUE(dictionary) << c.locale;
        EXPECT_EQ(dictionary->language(), QString::fromLatin1(c.language)) << c.locale;
    }
}

TEST(HunspellDictionary, noInstalledDictionaryMeansNone)
{
    QTemporaryDir empty;
    // With no dictionary file in the given folder, or no folders at all, forLocale gives a null
    // pointer.
    EXPECT_EQ(HunspellDictionary::forLocale(QStringLiteral("en_US"), {empty.path()}), nullptr);
    EXPECT_EQ(HunspellDictionary::forLocale(QStringLiteral("en_US"), {}), nullptr);
}

TEST(HunspellDictionary, judgesSuggestsAndAddsInTheDictionarysEncoding)
{
    for (const QByteArray& encoding : {QByteArray("UTF-8"), QByteArray("ISO8859-1")}) {
        QTemporaryDir folder;
        // The same word "café" is written once in UTF-8 and once with é as a single Latin-1 byte,
        // each matching its SET line. QString words must therefore be converted to and from that
        // encoding, so "café" is accepted and suggested from either file.
        const QByteArray words =
            encoding == "UTF-8" ? QByteArray("café\nhello\nworld\n") : QByteArray("caf\xE9\nhello\nworld\n");
        writeDictionary(folder.path(), QStringLiteral("xx_XX"), encoding, words);
        auto dictionary = HunspellDictionary::forLocale(QStringLiteral("xx_XX"), {folder.path()});
        ASSERT_TRUE(dictionary);
        EXPECT_TRUE(dictionary->isCorrect(QStringLiteral("hello"))) << encoding.constData();
        EXPECT_TRUE(dictionary->isCorrect(QStringLiteral("café"))) << encoding.constData();
        EXPECT_FALSE(dictionary->isCorrect(QStringLiteral("helo"))) << encoding.constData();
        EXPECT_TRUE(dictionary->suggestions(QStringLiteral("helo")).contains(QStringLiteral("hello")));
        EXPECT_TRUE(dictionary->suggestions(QStringLiteral("cafe")).contains(QStringLiteral("café")))
            << encoding.constData();
        // A word added at run time is accepted straight after, whichever encoding the dictionary
        // uses.
        dictionary->addWord(QStringLiteral("Orvanel"));
        EXPECT_TRUE(dictionary->isCorrect(QStringLiteral("Orvanel")));
    }
}

TEST(HunspellDictionary, wordsAddedBeforeTheFirstCheckAreKnownOnceItIsRead)
{
    QTemporaryDir folder;
    writeDictionary(folder.path(), QStringLiteral("xx_XX"), "UTF-8", "hello\n");
    auto dictionary = HunspellDictionary::forLocale(QStringLiteral("xx_XX"), {folder.path()});
    ASSERT_TRUE(dictionary);
    // Words are added before any isCorrect call. The checks below expect them, the non-ASCII one
    // included, to be known alongside the file's own words.
    dictionary->addWord(QStringLiteral("Orvanel"));
    dictionary->addWord(QStringLiteral("grüezi"));
    EXPECT_TRUE(dictionary->isCorrect(QStringLiteral("Orvanel")));
    EXPECT_TRUE(dictionary->isCorrect(QStringLiteral("grüezi")));
    EXPECT_TRUE(dictionary->isCorrect(QStringLiteral("hello")));
    EXPECT_FALSE(dictionary->isCorrect(QStringLiteral("helo")));
}
