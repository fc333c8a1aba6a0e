// Decoding list files, line ends, counting, and the names the panels use.
#include "documents/ListText.h"

#include <gtest/gtest.h>

using namespace orvanel::documents;

TEST(DecodeListFile, Utf8IsReadAsUtf8)
{
    EXPECT_EQ(decodeListFile(QByteArray("caf\xC3\xA9\r\nna\xC3\xAFve\r\n")), QString::fromUtf8("caf\xC3\xA9\r\nna\xC3\xAFve\r\n"));
    EXPECT_EQ(decodeListFile(QByteArray("\xF0\x9F\x98\x80 smile")), QString::fromUtf8("\xF0\x9F\x98\x80 smile"));
    EXPECT_EQ(decodeListFile(QByteArray("\xEF\xBB\xBF" "first\nsecond")), QStringLiteral("first\nsecond"));
    EXPECT_EQ(decodeListFile(QByteArray()), QString());
}

TEST(DecodeListFile, InvalidUtf8FallsBackToWindows1252)
{
    // "café", "naïve", a euro sign and curly quotes as Windows writes them.
    const QByteArray bytes("caf\xE9\nna\xEFve\n\x80 5\n\x93quoted\x94\n");
    const QString text = decodeListFile(bytes);
    EXPECT_EQ(text, QString::fromUtf8("caf\xC3\xA9\nna\xC3\xAFve\n\xE2\x82\xAC 5\n\xE2\x80\x9Cquoted\xE2\x80\x9D\n"));
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    // A truncated UTF-8 sequence at the end is not valid UTF-8 either.
    EXPECT_EQ(decodeListFile(QByteArray("ab\xC3")), QString::fromUtf8("ab\xC3\x83"));
    EXPECT_EQ(decodeWindows1252(QByteArray("\x81\x8D\x8F\x90\x9D")), QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D"));
}

TEST(CrToLf, EveryCarriageReturnBecomesALineFeed)
{
    EXPECT_EQ(crToLf(QStringLiteral("a\rb\r\nc\n")), QStringLiteral("a\nb\n\nc\n"));
    EXPECT_EQ(crToLf(QString()), QString());
}

TEST(CountNonBlankLines, SplitsAtLineFeedsOnly)
{
    struct Case { const char16_t* text; int count; };
    const Case cases[] = {
        {u"", 0},
        {u"  \t\n\n   \n", 0},
        {u"one\n   \nthree", 2},
        {u"one\ntwo\n", 2},
        {u"one\rtwo\rthree\r", 1},
        {u"one\r\ntwo\r\nthree\r\n", 3},
        {u"\u00A0\n x \n", 1},
        {u"\n\n\nlast", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(countNonBlankLines(QString::fromUtf16(c.text)), c.count) << QString::fromUtf16(c.text).toStdString();
}

TEST(IsBlank, TrimsWhiteSpaceOnly)
{
    EXPECT_TRUE(isBlank(QString()));
    EXPECT_TRUE(isBlank(QStringLiteral(" \t\r\n ")));
    EXPECT_FALSE(isBlank(QStringLiteral("  .  ")));
}

TEST(HasRtfExtension, LastFourCharactersIgnoringCase)
{
    for (const char* name : {"list.rtf", "LIST.RTF", "List.Rtf", ".rtf"})
        EXPECT_TRUE(hasRtfExtension(QString::fromUtf8(name))) << name;
    for (const char* name : {"list.txt", "list.rtfd", "rtf", "", "list.rtf.txt", "listrtf"})
        EXPECT_FALSE(hasRtfExtension(QString::fromUtf8(name))) << name;
}

TEST(SuggestedFileName, TitleCannotChangeTheFolder)
{
    struct Case { const char* title; const char* name; };
    const Case cases[] = {
        {"", "Untitled"},
        {"   ", "Untitled"},
        {"  My List  ", "  My List  "},
        {"Groceries 1/2", "Groceries 1-2"},
        {"../../etc/passwd", "..-..-etc-passwd"},
        {"/", "-"},
        {"..", "Untitled"},
        {"a\\b", "a-b"},
        {"tab\there", "tab-here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(suggestedFileName(QString::fromUtf8(c.title)), QString::fromUtf8(c.name)) << c.title;
}

TEST(FileTypes1, TheTwoDocumentTypes)
{
    EXPECT_EQ(FileTypes1::Rtf().Name, QStringLiteral("application/rtf"));
    EXPECT_EQ(FileTypes1::Rtf().Extensions, QStringLiteral(".rtf"));
    EXPECT_EQ(FileTypes1::Rtf().MacCreator, QStringLiteral("MSWD"));
    EXPECT_EQ(FileTypes1::Rtf().UTI, QStringLiteral("public.rtf"));
    EXPECT_EQ(FileTypes1::Text().Name, QStringLiteral("text/plain"));
    EXPECT_EQ(FileTypes1::Text().MacCreator, QStringLiteral("????"));
    EXPECT_EQ(FileTypes1::Text().UTI, QStringLiteral("public.text"));
    EXPECT_TRUE(FileTypes1::Text().Imported);
    ASSERT_EQ(FileTypes1::all().size(), 2);
    EXPECT_EQ(FileTypes1::all()[0].Name, QStringLiteral("application/rtf"));

    const auto types = FileTypes1::openPanelTypes();
    ASSERT_EQ(types.size(), 2);
    EXPECT_EQ(types[0].name, QStringLiteral("application/rtf"));
    EXPECT_EQ(types[0].extensions, QStringList{QStringLiteral("rtf")});
    EXPECT_EQ(types[1].extensions.size(), 17);
    EXPECT_EQ(types[1].extensions.first(), QStringLiteral("asc"));
    EXPECT_EQ(types[1].extensions.last(), QStringLiteral("txt"));
}
