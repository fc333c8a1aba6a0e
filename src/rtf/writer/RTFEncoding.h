// How the RTF writer turns text and numbers into RTF: escaped text runs and
// names, whole-number measures, and the split of a stylesheet definition into
// its control words and its name. Pure functions, no reader state.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace orvanel::rtf {

// A paragraph's text as RTF: "\", "{" and "}" escaped with a backslash, every
// line break (LF, CR or CR LF) as one "\line " word, U+0080..U+009F and
// everything from U+0100 as "\uc0\u<n> " words, a character above U+FFFF as
// the surrogate pair "\uc0\u<high> \u<low> ", a stray surrogate as U+FFFD,
// U+00A0..U+00FF and the control characters other than tab as "\'hh".
// Tabs and the other ASCII characters stay as they are.
QString escapeRTFText(QStringView text);

// A font or style name as RTF: like escapeRTFText, except that the characters
// that end or open an entry ("\", "{", "}", ";"), control characters and a
// leading or trailing space are written as "\'hh" escapes, which survive the
// table readers that cut entries at ";", drop braces or trim names.
QString escapeRTFName(QStringView name);

// Measures are written as whole numbers within the 32-bit range every RTF
// reader accepts: NaN becomes 0, values beyond the range saturate, the rest
// truncate toward zero.
constexpr qint64 rtfNumberMax = 2147483647;
constexpr qint64 rtfNumberMin = -2147483647 - 1;
qint64 saturatedRTFNumber(double value);
// Twice a point size (RTF counts half-points), saturated like a measure.
qint64 halfPoints(qint64 points);

// Double to a 64-bit integer without undefined behaviour: NaN gives 0, the
// rest truncates toward zero (truncatedInteger) or rounds half away from zero
// (roundedInteger), clamped to the 64-bit range.
qint64 truncatedInteger(double value);
qint64 roundedInteger(double value);

// The numeric value of a control word's parameter text ("240 ", "-360", ""):
// an optional minus sign and digits, blanks around them allowed; 0 when the
// text is empty or not such a number.
double parameterValue(QStringView parameter);

// A stylesheet definition ("\ql \fi-360 \sb240\sa60 \b Heading 1") split into
// its leading control words, each with its number and one delimiting space
// ("\ql ", "\fi-360 ", "\sb240", "\sa60 ", "\b "), and its name, trimmed
// ("Heading 1"). A "\u" or "\uc" word starts the name, since it spells one
// of its characters. A definition of words alone has the empty name. Raw line
// breaks, which RTF ignores, are dropped first. Scanned by hand in one pass.
struct RTFStyleDefinition {
    QStringList words;
    QString name;
};
RTFStyleDefinition splitStyleDefinition(QStringView definition);

} // namespace orvanel::rtf
