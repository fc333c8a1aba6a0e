// The reader's byte search, whose SSE2 path the x86 builds run, against the
// plain loop that arm64 builds run (scripts/test-scalar.sh runs these tests
// with that loop alone), and the line-end count built on it.
#include "rtf/reader/RTFText.h"

#include <gtest/gtest.h>

using namespace orvanel::rtf::text;

namespace {

QByteArray filler(int count) { return QByteArray(count, 'a'); }

TEST(ByteScan, findAnyOfAgreesWithThePlainLoopFromEveryStart)
{
    // Hits on each side of a 16-byte block, at both ends, none at all, and
    // bytes with the high bit set (signed compares would go wrong there).
    const QByteArray cases[] = {
        "",
        "{",
        filler(15) + "{",
        filler(16) + "}",
        filler(17) + "\\",
        filler(31) + "\\" + filler(20),
        filler(15) + "\r\n" + filler(15) + "\n",
        QByteArray("\xff\x80\xfe", 3) + filler(14) + "{" + QByteArray("\x81", 1),
        filler(20) + QByteArray("\0", 1) + filler(20),
        filler(100),
        "\\{}\\{}\\{}\\{}\\{}\\{}\\{}",
    };
    const char sets[][3] = {{'\\', '{', '}'}, {'{', '}', '}'}, {'\r', '\n', '\0'}};
    for (const QByteArray& bytes : cases) {
        for (const auto& set : sets) {
            for (qsizetype from = 0; from <= bytes.size(); ++from) {
                EXPECT_EQ(findAnyOf(bytes.data(), from, bytes.size(), set[0], set[1], set[2]),
                          findAnyOfPlain(bytes.data(), from, bytes.size(), set[0], set[1], set[2]))
                    << bytes.toHex().toStdString() << " from " << from;
            }
        }
    }
}

TEST(ByteScan, countLineEndsCountsACarriageReturnAndLineFeedOnce)
{
    const struct {
        QByteArray bytes;
        qsizetype lineEnds;
        bool hasNul;
    } cases[] = {
        {"", 0, false},
        {"a\r\nb", 1, false},
        {"\r\r\n\n", 3, false},
        {"\n\r", 2, false},
        {"ends\r", 1, false},
        {filler(15) + "\r\n" + filler(16) + "\r", 2, false},
        {QByteArray("a\0b", 3), 0, true},
        {QByteArray("\r\0\n", 3), 2, true},
    };
    for (const auto& c : cases) {
        bool hasNul = !c.hasNul;
        EXPECT_EQ(countLineEnds(c.bytes.data(), c.bytes.size(), hasNul), c.lineEnds) << c.bytes.toHex().toStdString();
        EXPECT_EQ(hasNul, c.hasNul) << c.bytes.toHex().toStdString();
    }
}

} // namespace
