// Letter case set aside the slow, obvious way, for reference checks that must
// not lean on the engine's own caseless form.
#pragma once

#include <QString>

namespace reference {

// Every lone surrogate taken as U+FFFD (which Qt's case changes may turn it
// into), then the lower case of the upper case of the whole text, again until
// nothing changes ("ẞ" -> "ß" -> "SS" -> "ss"), then the whole text
// canonically composed. Entries that differ only in letter case, whatever
// case change made them, end up the same.
inline QString caseless(const QString& text)
{
    QString current = text;
    for (qsizetype i = 0; i < current.size(); ++i) {
        const QChar c = current[i];
        if (c.isHighSurrogate() && i + 1 < current.size() && current[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            current[i] = QChar(QChar::ReplacementCharacter);
    }
    for (;;) {
        const QString upper = current.toUpper();
        const QString next = upper.toLower();
        if (next == current)
            break;
        current = next;
    }
    return current.normalized(QString::NormalizationForm_C);
}

} // namespace reference
