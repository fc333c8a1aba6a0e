// Decoding list files, line ends, the blank test, and the names the panels use.
#include "documents/ListText.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace orvanel::documents;

TEST(ReadListFile, givesTheBytesOrTheReason)
{
    QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("list.txt"));
    // The length is given because of the embedded NUL; the bytes mix CR LF, a NUL and a byte that
    // is not UTF-8, and all of them must come back unchanged.
    const QByteArray bytes("caf\xE9\r\n\0second\n", 14);
    {
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    const auto read = readListFile(list);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, bytes);

    // The three failing paths are a file that does not exist, a folder and a file without read
    // permission.
    QDir(folder.path()).mkdir(QStringLiteral("folder"));
    const QString unreadable = folder.filePath(QStringLiteral("locked.txt"));
    QFile::copy(list, unreadable);
    QFile::setPermissions(unreadable, QFileDevice::WriteOwner);
    for (const QString& path :
         {folder.filePath(QStringLiteral("gone.txt")), folder.filePath(QStringLiteral("folder")), unreadable}) {
        // An account that can read the file anyway cannot test the permission case, so that path
        // is skipped rather than failed.
        if (path == unreadable && QFile(unreadable).open(QIODevice::ReadOnly))
            continue; // run as a user who reads everything
        const auto failed = readListFile(path);
        ASSERT_FALSE(failed.ok()) << qPrintable(path);
        // A failure must carry a reason that can be shown, not just a false flag.
        EXPECT_FALSE(failed.error().isEmpty()) << qPrintable(path);
    }
}

TEST(DecodeListFile, utf8IsReadAsUtf8)
{
    // Valid UTF-8 keeps its CR LF line ends, and a leading UTF-8 byte-order mark is removed.
    EXPECT_EQ(decodeListFile(QByteArray("caf\xC3\xA9\r\nna\xC3\xAFve\r\n")),
              QString::fromUtf8("caf\xC3\xA9\r\nna\xC3\xAFve\r\n"));
    EXPECT_EQ(decodeListFile(QByteArray("\xF0\x9F\x98\x80 smile")), QString::fromUtf8("\xF0\x9F\x98\x80 smile"));
    EXPECT_EQ(decodeListFile(QByteArray("\xEF\xBB\xBF"
                                        "first\nsecond")),
              QStringLiteral("first\nsecond"));
    // Empty input gives a null string.
    EXPECT_EQ(decodeListFile(QByteArray()), QString());
}

TEST(DecodeListFile, pureWindows1252LoadsExactly)
{
    // "café", "naïve", a euro sign and curly quotes as Windows writes them.
    const QByteArray bytes("caf\xE9\nna\xEFve\n\x80 5\n\x93quoted\x94\n");
    // When the bytes are not UTF-8 as a whole, each byte is read as Windows-1252, with no
    // replacement characters.
    const QString text = decodeListFile(bytes);
    EXPECT_EQ(text, QString::fromUtf8("caf\xC3\xA9\nna\xC3\xAFve\n\xE2\x82\xAC 5\n\xE2\x80\x9Cquoted\xE2\x80\x9D\n"));
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    // The five byte values that Windows-1252 leaves undefined map to the code points of the same
    // value.
    EXPECT_EQ(decodeWindows1252(QByteArray("\x81\x8D\x8F\x90\x9D")),
              QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D"));
}

TEST(DecodeListFile, aByteThatIsNotUtf8CostsOnlyItsOwnReading)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        const char16_t* text;
    };
    // Valid UTF-8 sequences still decode as UTF-8, and each byte of a rejected sequence is read on
    // its own as Windows-1252; for example, a three-byte sequence cut short by "x" yields two
    // characters before the x.
    const Case cases[] = {
        {"stray byte in UTF-8", QByteArray("caf\xC3\xA9\n\xFF\nna\xC3\xAFve"), u"caf\u00E9\n\u00FF\nna\u00EFve"},
        {"byte-order mark and a stray byte",
         QByteArray("\xEF\xBB\xBF"
                    "caf\xC3\xA9 \x80"),
         u"caf\u00E9 \u20AC"},
        {"Windows-1252 beside UTF-8", QByteArray("\xE9t\xE9 \xE2\x82\xAC"), u"\u00E9t\u00E9 \u20AC"},
        {"truncated sequence at the end", QByteArray("\xC3\xA9 ab\xC3"), u"\u00E9 ab\u00C3"},
        {"sequence cut short by ASCII", QByteArray("\xE2\x82x \xC3\xA9"), u"\u00E2\u201Ax \u00E9"},
        {"overlong form", QByteArray("\xC0\xAF \xC3\xA9"), u"\u00C0\u00AF \u00E9"},
        {"encoded surrogate", QByteArray("\xED\xA0\x80 \xC3\xA9"), u"\u00ED\u00A0\u20AC \u00E9"},
        {"above U+10FFFF", QByteArray("\xF4\x90\x80\x80 \xC3\xA9"), u"\u00F4\u0090\u20AC\u20AC \u00E9"},
        {"four-byte character", QByteArray("\xF0\x9F\x98\x80\xFF"), u"\U0001F600\u00FF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeListFile(c.bytes), QString::fromUtf16(c.text)) << c.what;
}

TEST(DecodeListFile, aUtf16ByteOrderMarkMeansUtf16)
{
    const QString list = QString::fromUtf16(u"caf\u00E9\r\n\U0001F600 smile\r\n");
    // A UTF-16 mark picks the byte order; the loop writes every code unit, including both halves
    // of the surrogate pair, in both orders.
    QByteArray little("\xFF\xFE");
    QByteArray big("\xFE\xFF");
    for (char16_t unit : list.toStdU16String()) {
        little += char(unit & 0xFF);
        little += char(unit >> 8);
        big += char(unit >> 8);
        big += char(unit & 0xFF);
    }
    EXPECT_EQ(decodeListFile(little), list);
    EXPECT_EQ(decodeListFile(big), list);
    // A mark with nothing after it decodes to an empty string.
    EXPECT_EQ(decodeListFile(QByteArray("\xFF\xFE")), QString());
    // Without the mark, no guessing: the NULs of UTF-16 stay as they are.
    EXPECT_EQ(decodeListFile(little.mid(2)).size(), little.size() - 2);
}

TEST(DecodeListFile, onlyTheLeadingByteOrderMarkIsDropped)
{
    // A U+FEFF after the mark, or anywhere else, is a character of the text.
    struct Case {
        const char* what;
        QByteArray bytes;
        const char16_t* text;
    };
    // Only the very first mark is dropped; a second U+FEFF after it, one inside the text, or a
    // U+FFFE after a UTF-16 mark is kept as a character.
    const Case cases[] = {
        {"UTF-8 mark and U+FEFF",
         QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                    "pear\n"),
         u"\uFEFFpear\n"},
        {"UTF-8 mark, U+FEFF and a stray byte",
         QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                    "caf\xE9"),
         u"\uFEFFcaf\u00E9"},
        {"UTF-8 U+FEFF inside",
         QByteArray("pear\xEF\xBB\xBF\n\xEF\xBB\xBF"
                    "fig"),
         u"pear\uFEFF\n\uFEFFfig"},
        {"UTF-8 mark alone", QByteArray("\xEF\xBB\xBF"), u""},
        {"UTF-16 LE mark and U+FEFF",
         QByteArray("\xFF\xFE\xFF\xFE"
                    "p\0e\0a\0r\0",
                    12),
         u"\uFEFFpear"},
        {"UTF-16 BE mark and U+FEFF",
         QByteArray("\xFE\xFF\xFE\xFF"
                    "\0p\0e\0a\0r",
                    12),
         u"\uFEFFpear"},
        {"UTF-16 LE U+FEFF inside",
         QByteArray("\xFF\xFE"
                    "a\0\xFF\xFE"
                    "b\0",
                    8),
         u"a\uFEFFb"},
        {"UTF-16 LE mark and U+FFFE",
         QByteArray("\xFF\xFE\xFE\xFF"
                    "a\0",
                    6),
         u"\uFFFEa"},
        {"UTF-16 BE mark and U+FFFE",
         QByteArray("\xFE\xFF\xFF\xFE"
                    "\0a",
                    6),
         u"\uFFFEa"},
    };
    // (QString::fromUtf16 would read a leading U+FEFF as a byte-order mark.)
    for (const Case& c : cases)
        EXPECT_EQ(decodeListFile(c.bytes), QStringView(c.text).toString()) << c.what;

    // A list of 2,043 characters, the first of them U+FEFF, in Notepad's UTF-16.
    QString list(1, QChar(0xFEFF));
    // Appends numbered entries and cuts the last one with left() so the list ends at exactly 2043
    // characters.
    while (list.size() < 2043)
        list += QStringLiteral("entry %1\n").arg(list.size()).left(2043 - list.size());
    // Writes the little-endian mark and then every character low byte first, so the U+FEFF at the
    // start follows the mark and must survive decoding.
    QByteArray little("\xFF\xFE");
    for (QChar c : list) {
        little += char(c.unicode() & 0xFF);
        little += char(c.unicode() >> 8);
    }
    EXPECT_EQ(decodeListFile(little), list);
}

TEST(CrToLf, everyCarriageReturnBecomesALineFeed)
{
    // Each CR is replaced on its own, so CR LF becomes two line feeds; an empty string stays
    // empty.
    EXPECT_EQ(crToLf(QStringLiteral("a\rb\r\nc\n")), QStringLiteral("a\nb\n\nc\n"));
    EXPECT_EQ(crToLf(QString()), QString());
}

TEST(IsBlank, trimsWhiteSpaceOnly)
{
    EXPECT_TRUE(isBlank(QString()));
    // Only white space counts as blank, whether spaces, tabs or line ends; any other character,
    // even a dot, makes the text not blank.
    EXPECT_TRUE(isBlank(QStringLiteral(" \t\r\n ")));
    EXPECT_FALSE(isBlank(QStringLiteral("  .  ")));
}

TEST(HasRtfExtension, lastFourCharactersIgnoringCase)
{
    // Only the last four characters are compared, ignoring case, so ".rtf" alone counts while
    // "rtf" (too short), "listrtf" (no dot) and "list.rtf.txt" do not.
    for (const char* name : {"list.rtf", "LIST.RTF", "List.Rtf", ".rtf"})
        EXPECT_TRUE(hasRtfExtension(QString::fromUtf8(name))) << name;
    for (const char* name : {"list.txt", "list.rtfd", "rtf", "", "list.rtf.txt", "listrtf"})
        EXPECT_FALSE(hasRtfExtension(QString::fromUtf8(name))) << name;
}

TEST(SuggestedFileName, titleCannotChangeTheFolder)
{
    struct Case {
        const char* title;
        const char* name;
    };
    // An empty or all-space title, or exactly "." or "..", becomes "Untitled". Slashes become
    // hyphens. The title is not trimmed, so padded dots, backslashes and tabs are kept.
    const Case cases[] = {
        {"", "Untitled"},
        {"   ", "Untitled"},
        {"  My List  ", "  My List  "},
        {"Groceries 1/2", "Groceries 1-2"},
        {"../../etc/passwd", "..-..-etc-passwd"},
        {"/", "-"},
        {"..", "Untitled"},
        {".", "Untitled"},
        {"  ..  ", "  ..  "},
        {".hidden", ".hidden"},
        {"a\\b", "a\\b"},
        {"tab\there", "tab\there"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(suggestedFileName(QString::fromUtf8(c.title)), QString::fromUtf8(c.name)) << c.title;
    // A NUL inside the title becomes a hyphen, like a slash.
    EXPECT_EQ(suggestedFileName(QStringLiteral("a") + QChar(0) + QStringLiteral("b")), QStringLiteral("a-b"));
}

TEST(FileTypes1, theTwoDocumentTypes)
{
    // The RTF type comes first in all(), and Text is the only one of the two marked as imported.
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

    // The open panel lists extensions without their dots; the text type has 17, running from "asc"
    // to "txt".
    const auto types = FileTypes1::openPanelTypes();
    ASSERT_EQ(types.size(), 2);
    EXPECT_EQ(types[0].name, QStringLiteral("application/rtf"));
    EXPECT_EQ(types[0].extensions, QStringList{QStringLiteral("rtf")});
    EXPECT_EQ(types[1].extensions.size(), 17);
    EXPECT_EQ(types[1].extensions.first(), QStringLiteral("asc"));
    EXPECT_EQ(types[1].extensions.last(), QStringLiteral("txt"));
}
