// The passes that rewrite the raw text before it is parsed, and the split
// into header and document parts, each as a table of inputs and outputs.
#include "rtf/reader/RTFReader.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace orvanel::rtf {

struct RTFReaderTestAccess {
    // A pass with nothing to change leaves the text as it is.
    static QByteArray binary(const QByteArray& t)
    {
        QByteArray out;
        return RTFReader(true).convertBinaryCommands(t, out) ? out : t;
    }
    static QByteArray returns(const QByteArray& t)
    {
        QByteArray out;
        return RTFReader::removeReturns(t, out) ? out : t;
    }
    static QByteArray comments(const QByteArray& t) { return RTFReader::stripCommentGroups(t); }
    static qsizetype headerEnd(const QByteArray& t) { return RTFReader::findheaderEnd(t); }
    static bool escaped(const QByteArray& t, qsizetype p) { return RTFReader::isEscaped(t, p); }
    static bool startsWith(const QByteArray& t, const QByteArray& prefix) { return RTFReader::startsWith(t, prefix); }
};

} // namespace orvanel::rtf

using Access = orvanel::rtf::RTFReaderTestAccess;

namespace {

struct Rewrite {
    QByteArray in;
    QByteArray out;
};

TEST(NormalisingPasses, binaryRunsBecomeHexadecimalText)
{
    const Rewrite cases[] = {
        {"{\\pict\\picw2\\bin3 \x01\x02\xff rest}", "{\\pict\\picw2 0102FF rest}"},
        {"a\\bin0 xyz", "a\\bin0 xyz"},
        {"a\\bin xyz", "a\\bin xyz"},
        {"a\\binary5 xyz", "a\\binary5 xyz"},
        {"a\\\\bin3 xyz", "a\\\\bin3 xyz"},         // the byte before is a backslash
        {"a\\\\\f\\bin3 xyz", "a\\\\\f\\bin3 xyz"}, // form feeds are passed over
        {"\\bin3 xyz", "\\bin3 xyz"},               // at the very first byte
        {"a\\bin9 xy", "a 7879"},                   // count past the end takes what is left
    };
    for (const Rewrite& c : cases) {
        QByteArray hex = Access::binary(c.in);
        EXPECT_EQ(hex.toUpper(), c.out.toUpper()) << c.in.toStdString();
    }
}

TEST(NormalisingPasses, lineEndsBecomeWords)
{
    const Rewrite cases[] = {
        {"a\\\nb", "a\\par b"},        {"a\\\r\nb", "a\\par b"},
        {"a\\\\\nb", "a\\\\\\null b"}, {"a\r\nb\rc\nd", "a\\null b\\null c\\null d"},
        {QByteArray("a\0b", 3), "ab"},
    };
    for (const Rewrite& c : cases)
        EXPECT_EQ(Access::returns(c.in), c.out) << c.in.toStdString();
}

TEST(NormalisingPasses, lineEndsAfterRowsOfBackslashesAndAroundNulBytes)
{
    const QByteArray x15(15, 'x');
    const Rewrite cases[] = {
        {"a\\\\\\\nb", "a\\\\\\par b"},        // the third backslash is left over
        {"a\\\\\\\\\nb", "a\\\\\\\\\\null b"}, // four pair up
        {"\\\nb", "\\par b"},                  // at the very first byte
        {"a\\\r", "a\\par "},                  // a lone CR at the very end
        {"a\r", "a\\null "},
        {"a\n\rb\r\rc", "a\\null \\null b\\null \\null c"},
        {QByteArray("a\r\0\nb", 5), "a\\null b"}, // a NUL between CR and LF joins them
        {QByteArray("a\\\0\nb", 5), "a\\par b"},  // and a backslash with its line end
        {QByteArray("a\0", 2), "a"},
        {"a\\", "a\\"},
        // A CR and its LF on either side of a 16-byte boundary, in a text
        // long enough to be scanned 16 bytes at a time.
        {x15 + "\r\n" + x15 + x15 + "\\\r\n" + x15, x15 + "\\null " + x15 + x15 + "\\par " + x15},
        {x15 + x15 + x15 + "\r", x15 + x15 + x15 + "\\null "},
    };
    for (const Rewrite& c : cases)
        EXPECT_EQ(Access::returns(c.in), c.out) << c.in.toStdString();
}

TEST(NormalisingPasses, binaryWordsAreFoundInAnyCaseAndAnyWhere)
{
    const QByteArray x20(20, 'x');
    const Rewrite cases[] = {
        {"a\\BIN2 \x01\x02 b", "a 0102 b"},
        {"a\\Bin1 \x7f", "a 7f"},
        {x20 + "\\b \\bin1 z" + x20, x20 + "\\b  7a" + x20},
    };
    for (const Rewrite& c : cases) {
        QByteArray hex = Access::binary(c.in);
        EXPECT_EQ(hex.toUpper(), c.out.toUpper()) << c.in.toStdString();
    }
}

TEST(NormalisingPasses, commentGroupsGoWholeUnlessTheyNeverClose)
{
    const Rewrite cases[] = {
        {"a{\\*\\x {b{c}}d}e", "ae"},
        {"a{\\*\\x b", "a{\\*\\x b"},
        {"a{\\*\\x b}c{\\*\\y d", "ac{\\*\\y d"},
    };
    for (const Rewrite& c : cases)
        EXPECT_EQ(Access::comments(c.in), c.out) << c.in.toStdString();
}

TEST(NormalisingPasses, headerEndsAfterTheLastTablePresent)
{
    const struct {
        QByteArray text;
        qsizetype end;
    } cases[] = {
        {"\\rtf1 plain text", 0},
        {"\\rtf1{\\fonttbl{\\f0 A;}}x", 23},
        {"\\rtf1{\\fonttbl{\\f0 A;}x", 23}, // never closes: all of it is header
        // the stylesheet is searched for before the colour table: a colour
        // table after it falls into the document part
        {"\\rtf1{\\stylesheet{\\s1 A;}}{\\colortbl;}x", 26},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Access::headerEnd(c.text), c.end) << c.text.toStdString();
}

TEST(NormalisingPasses, escapesAndPrefixes)
{
    EXPECT_FALSE(Access::escaped("\\\\{", 2));
    EXPECT_TRUE(Access::escaped("\\\\\\{", 3));
    EXPECT_FALSE(Access::escaped("{", 0));
    EXPECT_TRUE(Access::startsWith(" \t\\info x", "\\info"));
    EXPECT_FALSE(Access::startsWith("\\info", " \\info"));
    EXPECT_FALSE(Access::startsWith("\\inf", "\\info"));
}

} // namespace
