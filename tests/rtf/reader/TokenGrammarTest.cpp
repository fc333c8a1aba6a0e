// The hand-written token scanner against the token grammar stated as regular
// expressions (RTFReader::kTextPattern, kCommandPattern), over many
// generated inputs; the letter case each reading of a word takes; the hex
// escape.
#include "rtf/reader/RTFReader.h"
#include "rtf/reader/RTFText.h"

#include "QtPrinters.h"
#include "RecordingReader.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace orvanel::rtf;

namespace {

QByteArray randomRtf(QRandomGenerator& random, int length)
{
    static const char* pieces[] = {"\\", "{", "}", "*", "'",     "a",   "b",     "Z",     "0", "9",  "-",    " ",
                                   "e",  "F", "~", "_", "\\par", "\\u", "\\'e9", "\\*\\", "x", "\n", "\\\\", "\\fs24 "};
    QByteArray out;
    while (out.size() < length)
        out += pieces[random.bounded(int(std::size(pieces)))];
    return out;
}

TEST(TokenGrammar, scannerFindsWhatTheTextPatternFinds)
{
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

TEST(TokenGrammar, parseCommandSplitsAsTheCommandPatternDoes)
{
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

// Which letters make a control word, by reading. In document text and in a
// stylesheet definition they are lower-case only: "\B" and "\PAR" stay text,
// "\fS24" is the word \f before the text "S24", and a definition's "\*" is
// passed over. parseCommand (the writer's style extraction splits with it)
// and font names take either case.
TEST(TokenGrammar, upperCaseLettersByReading)
{
    enum class Reading { Document, StyleDefinition, ParseCommand, FontName };
    const struct {
        Reading reading;
        const char* input;
        const char* expected;
    } cases[] = {
        // The text the document gives.
        {Reading::Document, "a\\par b", "a\nb"},
        {Reading::Document, "a\\PAR b", "a\\PAR b"},
        {Reading::Document, "a\\Par b", "a\\Par b"},
        {Reading::Document, "a\\pAR b", "aAR b"},
        {Reading::Document, "\\fS24 b", "S24 b"},
        {Reading::Document, "\\U233?b", "\\U233?b"},
        {Reading::Document, "\\u233?b", "\u00e9b"},
        {Reading::Document, "\\*\\Foo b", "\\*\\Foo b"},
        // Where a dropped group stood, the joiner keeps a word of either case
        // apart from what follows (the font table needs it).
        {Reading::Document, "\\B{\\*\\x}b", "\\B b"},
        {Reading::Document, "\\b{\\*\\x}b", "b"},
        // What "\s1" applies: alignment, bold, size.
        {Reading::StyleDefinition, "\\qc\\b\\fs28", "1 1 14"},
        {Reading::StyleDefinition, "\\QC\\B\\FS28", "0 0 0"},
        {Reading::StyleDefinition, "\\qC\\fS28", "0 0 0"},
        {Reading::StyleDefinition, "\\*\\b", "0 1 0"},
        // Command and parameter.
        {Reading::ParseCommand, "\\fs24 ", "\\fs|24 "},
        {Reading::ParseCommand, "\\Upper5", "\\Upper|5"},
        {Reading::ParseCommand, "\\fS24 ", "\\fS|24 "},
        {Reading::ParseCommand, "\\*\\Cs12 ", "\\*\\Cs|12 "},
        {Reading::ParseCommand, "x\\B-3", "\\B|-3"},
        // The font's name.
        {Reading::FontName, "\\fswiss Arial", "Arial"},
        {Reading::FontName, "\\Fswiss Arial", "Arial"},
        {Reading::FontName, "\\FPRQ2 Mixed\\Bold Name", "MixedName"},
        {Reading::FontName, "\\Fprq{\\*\\panose 0}Gill", "Gill"},
    };
    const auto read = [](Reading reading, const QByteArray& input) -> QString {
        orvanel::testing::RecordingReader reader;
        switch (reading) {
        case Reading::Document: reader.parse(QString::fromUtf8("{\\rtf1 " + input + "}")); return reader.text;
        case Reading::StyleDefinition:
            reader.parse(QString::fromUtf8("{\\rtf1{\\stylesheet{\\s1 " + input + " Name;}}\\s1 x}"));
            return QStringLiteral("%1 %2 %3")
                .arg(int(reader.getCurrentParagraphAttributes().alignment))
                .arg(int(reader.currentStyle().bold))
                .arg(reader.currentStyle().fontSize);
        case Reading::ParseCommand: {
            QString command, parameter;
            RTFReader::parseCommand(QString::fromUtf8(input), command, parameter);
            return command + "|" + parameter;
        }
        case Reading::FontName:
            reader.parse(QString::fromUtf8("{\\rtf1{\\fonttbl{\\f1 " + input + ";}}x}"));
            return reader.fonts.value(1) ? reader.fonts.value(1)->font : QString();
        }
        return {};
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.reading, c.input), QString::fromUtf8(c.expected)) << c.input;
}

TEST(TokenGrammar, hexEscapeIsTwoDigitsOfEitherCase)
{
    const struct {
        const char* text;
        int byte; // -1: no escape starts here
    } cases[] = {
        {"\\'e9", 0xe9}, {"\\'E9", 0xe9}, {"\\'4a", 0x4a}, {"\\'00", 0}, {"\\'fF", 0xff}, {"\\'g0", -1},
        {"\\'0g", -1},   {"\\'e", -1},    {"\\' e9", -1},  {"\\e9", -1}, {"'e9", -1},     {"\\'-1", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::hexEscapeAt(c.text, 0), c.byte) << c.text;
    // Picture data is digits without escapes: a byte there that is no digit
    // counts as 0.
    EXPECT_EQ(RTFUtilities::hexToBinary("4g0A"), QByteArray("\x40\x0a", 2));
}

} // namespace
