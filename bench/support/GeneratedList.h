// The list the window benchmarks sort: mixed case, accents, articles and
// numbers, the same for a given size on every run, so that runs compare.
#pragma once

#include <QChar>
#include <QRandomGenerator>
#include <QString>

#include <iterator>

namespace orvanel::bench {

inline QString generatedList(int entries, QChar lineEnd = QLatin1Char('\n'))
{
    static const char* const words[] = {"The",   "apple", "Zebra",  "a",     "crossing", "Élan",     "river", "An",
                                        "north", "42nd",  "street", "Œuvre", "blue",     "mountain", "7",     "tiger"};
    QRandomGenerator random(20261214);
    QString text;
    text.reserve(qsizetype(entries) * 20);
    for (int i = 0; i < entries; ++i) {
        const int count = 1 + int(random.bounded(3));
        for (int w = 0; w < count; ++w) {
            if (w)
                text += QLatin1Char(' ');
            text += QString::fromUtf8(words[random.bounded(int(std::size(words)))]);
        }
        text += QLatin1Char(' ') + QString::number(random.bounded(100000));
        text += lineEnd;
    }
    return text;
}

} // namespace orvanel::bench
