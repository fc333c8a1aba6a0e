// A spelling dictionary of one language: the desktop's shared spell checker
// in the program, a word list in tests.
#pragma once

#include <QString>
#include <QStringList>

namespace orvanel::platform {

class SpellDictionary {
public:
    virtual ~SpellDictionary() = default;
    // Whether the dictionary accepts the word (one word, no spaces).
    virtual bool isCorrect(const QString& word) = 0;
    // Replacements for a word it does not accept, best first.
    virtual QStringList suggestions(const QString& word) = 0;
    // Accepts the word from now on, for this run (the caller keeps it on disk).
    virtual void addWord(const QString& word) = 0;
};

} // namespace orvanel::platform
