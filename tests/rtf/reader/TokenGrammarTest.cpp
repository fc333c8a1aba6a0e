// The hand-written token scanner against the token grammar stated as regular
// expressions (RTFReader::kTextPattern, kCommandPattern), over many
// generated inputs.
#include "rtf/reader/RTFReader.h"
#include "rtf/reader/RTFText.h"

#include "QtPrinters.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace orvanel::rtf;

namespace {

QByteArray randomRtf(QRandomGenerator& random, int length) {
    static const char* pieces[] = {"\\", "{", "}", "*", "'", "a", "b", "Z", "0", "9", "-", " ", "e", "F", "~",
                                   "_", "\\par", "\\u", "\\'e9", "\\*\\", "x", "\n", "\\\\", "\\fs24 "};
    QByteArray out;
    while (out.size() < length)
        out += pieces[random.bounded(int(std::size(pieces)))];
    return out;
}

TEST(TokenGrammar, scannerFindsWhatTheTextPatternFinds) {
    const QRegularExpression pattern(QString::fromLatin1(RTFReader::kTextPattern));
    ASSERT_TRUE(pattern.isValid());
    QRandomGenerator random(7);
    for (int round = 0; round < 3000; ++round) {
        const QByteArray text = randomRtf(random, 1 + random.bounded(40));
        const QString latin = QString::fromLatin1(text);
        QList<QPair<qsizetype, qsizetype>> expected, actual;
        for (auto it = pattern.globalMatch(latin); it.hasNext();) {
            const auto match = it.next();
            expected.append({match.capturedStart(), match.capturedEnd()});
        }
        qsizetype pos = 0, start = 0, end = 0;
        while (text::nextToken(text, pos, start, end)) {
            actual.append({start, end});
            pos = end;
        }
        ASSERT_EQ(actual, expected) << text.toStdString();
    }
}

TEST(TokenGrammar, parseCommandSplitsAsTheCommandPatternDoes) {
    const QRegularExpression pattern(QString::fromLatin1(RTFReader::kCommandPattern));
    ASSERT_TRUE(pattern.isValid());
    QRandomGenerator random(11);
    for (int round = 0; round < 3000; ++round) {
        const QByteArray token = randomRtf(random, 1 + random.bounded(12));
        const auto match = pattern.match(QString::fromLatin1(token));
        QByteArray command, parameter;
        RTFReader::parseCommand(QByteArrayView(token), command, parameter);
        if (match.hasMatch()) {
            EXPECT_EQ(command, match.captured(1).toLatin1()) << token.toStdString();
            EXPECT_EQ(parameter, match.captured(3).toLatin1()) << token.toStdString();
        } else {
            EXPECT_EQ(command, token);
            EXPECT_TRUE(parameter.isEmpty());
        }
    }
}

TEST(TokenGrammar, hexEscapeIsTwoDigitsOfEitherCase) {
    const struct {
        const char* text;
        int byte; // -1: no escape starts here
    } cases[] = {
        {"\\'e9", 0xe9}, {"\\'E9", 0xe9}, {"\\'4a", 0x4a}, {"\\'00", 0},  {"\\'fF", 0xff}, {"\\'g0", -1},
        {"\\'0g", -1},   {"\\'e", -1},    {"\\' e9", -1},  {"\\e9", -1}, {"'e9", -1},     {"\\'-1", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::hexEscapeAt(c.text, 0), c.byte) << c.text;
    // Picture data is digits without escapes: a byte there that is no digit
    // counts as 0.
    EXPECT_EQ(RTFUtilities::hexToBinary("4g0A"), QByteArray("\x40\x0a", 2));
}

} // namespace
