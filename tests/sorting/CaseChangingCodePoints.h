// The characters a letter-case rule must hold for, shared by the tests that
// walk them all.
#pragma once

#include <QChar>
#include <QList>
#include <QString>

namespace orvanel::testing {

// Every code point from `from` on (surrogates aside) whose upper, lower or
// folded case Qt gives as something else.
inline QList<char32_t> caseChangingCodePoints(char32_t from = 0)
{
    QList<char32_t> points;
    for (char32_t cp = from; cp <= QChar::LastValidCodePoint; ++cp) {
        if (cp >= 0xd800 && cp <= 0xdfff)
            continue;
        const QString one = QString::fromUcs4(&cp, 1);
        if (one.toUpper() == one && one.toLower() == one && QChar::toCaseFolded(cp) == cp)
            continue;
        points.append(cp);
    }
    return points;
}

} // namespace orvanel::testing
