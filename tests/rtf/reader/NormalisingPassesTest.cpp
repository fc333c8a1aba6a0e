// The passes that rewrite the raw text before it is parsed, and the split
// into header and document parts, each as a table of inputs and outputs.
#include "rtf/reader/RTFReader.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace orvanel::rtf {

struct RTFReaderTestAccess {
    static QByteArray binary(const QByteArray& t) { return RTFReader(true).convertBinaryCommands(t); }
    static QByteArray returns(const QByteArray& t) { return RTFReader::removeReturns(t); }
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

TEST(NormalisingPasses, binaryRunsBecomeHexadecimalText) {
    const Rewrite cases[] = {
        {"{\\pict\\picw2\\bin3 \x01\x02\xff rest}", "{\\pict\\picw2 0102FF rest}"},
        {"a\\bin0 xyz", "a\\bin0 xyz"},
        {"a\\bin xyz", "a\\bin xyz"},
        {"a\\binary5 xyz", "a\\binary5 xyz"},
        {"a\\\\bin3 xyz", "a\\\\bin3 xyz"},       // the byte before is a backslash
        {"a\\\\\f\\bin3 xyz", "a\\\\\f\\bin3 xyz"},  // form feeds are passed over
        {"\\bin3 xyz", "\\bin3 xyz"},             // at the very first byte
        {"a\\bin9 xy", "a 7879"},                 // count past the end takes what is left
    };
    for (const Rewrite& c : cases) {
        QByteArray hex = Access::binary(c.in);
        EXPECT_EQ(hex.toUpper(), c.out.toUpper()) << c.in.toStdString();
    }
}

TEST(NormalisingPasses, lineEndsBecomeWords) {
    const Rewrite cases[] = {
        {"a\\\nb", "a\\par b"},
        {"a\\\r\nb", "a\\par b"},
        {"a\\\\\nb", "a\\\\\\null b"},
        {"a\r\nb\rc\nd", "a\\null b\\null c\\null d"},
        {QByteArray("a\0b", 3), "ab"},
    };
    for (const Rewrite& c : cases)
        EXPECT_EQ(Access::returns(c.in), c.out) << c.in.toStdString();
}

TEST(NormalisingPasses, commentGroupsGoWholeUnlessTheyNeverClose) {
    const Rewrite cases[] = {
        {"a{\\*\\x {b{c}}d}e", "ae"},
        {"a{\\*\\x b", "a{\\*\\x b"},
        {"a{\\*\\x b}c{\\*\\y d", "ac{\\*\\y d"},
    };
    for (const Rewrite& c : cases)
        EXPECT_EQ(Access::comments(c.in), c.out) << c.in.toStdString();
}

TEST(NormalisingPasses, headerEndsAfterTheLastTablePresent) {
    const struct {
        QByteArray text;
        qsizetype end;
    } cases[] = {
        {"\\rtf1 plain text", 0},
        {"\\rtf1{\\fonttbl{\\f0 A;}}x", 23},
        {"\\rtf1{\\fonttbl{\\f0 A;}x", 23},  // never closes: all of it is header
        // the stylesheet is searched for before the colour table: a colour
        // table after it falls into the document part
        {"\\rtf1{\\stylesheet{\\s1 A;}}{\\colortbl;}x", 26},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Access::headerEnd(c.text), c.end) << c.text.toStdString();
}

TEST(NormalisingPasses, escapesAndPrefixes) {
    EXPECT_FALSE(Access::escaped("\\\\{", 2));
    EXPECT_TRUE(Access::escaped("\\\\\\{", 3));
    EXPECT_FALSE(Access::escaped("{", 0));
    EXPECT_TRUE(Access::startsWith(" \t\\info x", "\\info"));
    EXPECT_FALSE(Access::startsWith("\\info", " \\info"));
    EXPECT_FALSE(Access::startsWith("\\inf", "\\info"));
}

} // namespace
