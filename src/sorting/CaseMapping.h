// Letter-case mappings of whole texts in time that grows with their length,
// and the caseless form that duplicates and header letters are compared by.
#pragma once

#include <QString>
#include <QStringView>

namespace orvanel::sorting {

// Exactly what QString::toUpper and toLower give, worked out in short
// pieces: Qt maps one long text in time that grows with the square of its
// length when characters grow ("ß" -> "SS").
QString upperCase(QStringView text);
QString lowerCase(QStringView text);

// The title case of one character (one code point; a lone surrogate stays as
// it is): what it becomes at the start of a capitalised word. Mostly its upper
// case, but a letter that stands for two takes a capital and a small letter
// ("ǆ" -> "ǅ", "ﬁ" -> "Fi", "ß" -> "Ss"), and "ᾳ" keeps its iota below ("ᾼ").
QString titleCase(QStringView character);

// Upper case, then full case folding, then canonical composition. "ẞ", "ß"
// and "SS" agree, "İ" and "i" + combining dot above agree, and no case
// change (lower, upper, capitalised) ever gives a text another caseless form.
// Upper-casing first keeps "ı" with "I" and "i", as its upper case is "I".
// A lone surrogate counts as U+FFFD, which a case change may make of it.
QString caselessForm(QStringView text);

// Canonical composition (NFC) of a text, in pieces cut where composition
// cannot reach across, so that it too takes time in step with the length.
QString canonicallyComposed(const QString& text);

} // namespace orvanel::sorting
