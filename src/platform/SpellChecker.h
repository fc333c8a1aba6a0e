// What the text areas underline: the words of a text that the dictionary does
// not know, less the ones the user told us to ignore or taught us. Learned
// words are kept in a personal word list file, one word a line (UTF-8).
// Without a dictionary nothing is ever marked.
#pragma once

#include "platform/Result.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace orvanel::platform {

class SpellDictionary;

struct MisspeltWord {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const MisspeltWord&, const MisspeltWord&) = default;
};

class SpellChecker : public QObject {
    Q_OBJECT
public:
    // dictionary: may be null (no dictionary installed: spell checking is off).
    explicit SpellChecker(SpellDictionary* dictionary, QObject* parent = nullptr);

    bool isActive() const { return dictionary_ != nullptr; }

    // Reads the learned words of the file (a missing file is an empty list)
    // and keeps later ones there.
    void usePersonalWordList(const QString& file);
    QString personalWordList() const { return personalFile_; }

    // The words of text that would be marked, with their positions in text.
    // Each shown line (endsShownLine) is checked on its own; a line that is a
    // number, a word holding a digit and a word of one letter are never marked.
    QList<MisspeltWord> misspeltWords(QStringView text);

    QStringList suggestions(const QString& word);

    // "Ignore Spelling": the word is not marked again while the program runs.
    void ignore(const QString& word);
    // "Learn Spelling": the word is accepted now and in later runs. On
    // failure the message that says why the word could not be kept in the
    // word list (it is accepted for this run all the same).
    Result<void> learn(const QString& word);

    // Whether an entry (one line) reads as a number.
    static bool isNumberEntry(QStringView entry);
    // The words of one line: runs of word characters, and apostrophes between
    // them; hyphens, spaces and other punctuation separate them.
    static QList<MisspeltWord> wordsOf(QStringView line);
    // Letters, digits, marks and the underscore.
    static bool isWordCharacter(char32_t c);
    // ' and ’, which belong to a word only between two of its characters (don't, o’clock).
    static bool isApostrophe(char32_t c);

signals:
    // Ignored or learned words changed: marks shown earlier may be wrong now.
    void wordsChanged();

private:
    bool isMisspelt(const QString& word);
    // The words of the personal list (none when there is no file yet).
    Result<QStringList> readWordList() const;

    SpellDictionary* dictionary_ = nullptr;
    QString personalFile_;
    QSet<QString> ignored_;
    QSet<QString> learned_;
    // Lookups of words seen before: scrolling back and forth asks again.
    QHash<QString, bool> known_;
};

} // namespace orvanel::platform
