// A spelling dictionary of a few words, with scripted suggestions.
#pragma once

#include "platform/SpellDictionary.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace orvanel::testing {

class FakeSpellDictionary : public platform::SpellDictionary {
public:
    FakeSpellDictionary() = default;
    explicit FakeSpellDictionary(const QStringList& known)
        : words(known.begin(), known.end())
    {
    }

    QSet<QString> words;                 // accepted as written or in lower case
    QHash<QString, QStringList> guesses; // suggestions per word
    QStringList added;
    QStringList asked; // every word looked up, in order

    bool isCorrect(const QString& word) override
    {
        asked << word;
        return words.contains(word) || words.contains(word.toLower()) || added.contains(word);
    }
    QStringList suggestions(const QString& word) override { return guesses.value(word); }
    void addWord(const QString& word) override { added << word; }
};

} // namespace orvanel::testing
