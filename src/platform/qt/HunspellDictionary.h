// The spelling dictionary of the Linux desktop: Hunspell with the installed
// dictionary (<language>.aff and .dic) of the system's language.
#pragma once

#include "platform/SpellDictionary.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <future>
#include <memory>

class Hunspell;

namespace orvanel::platform {

class HunspellDictionary : public SpellDictionary {
public:
    // The dictionary for the locale name ("de_CH"): that language and
    // country, else the language in another country, else en_US; null when
    // none of them is installed in the folders.
    static std::unique_ptr<HunspellDictionary> forLocale(const QString& localeName,
                                                         const QStringList& folders = defaultFolders());
    // $DICPATH first, then the folders Debian installs dictionaries into.
    static QStringList defaultFolders();

    // Starts reading the files on a worker thread (the first word waits for
    // it), or at the first word when no thread can be started.
    HunspellDictionary(const QString& affixFile, const QString& dictionaryFile);
    ~HunspellDictionary() override;

    QString language() const; // the file name without .dic

    bool isCorrect(const QString& word) override;
    QStringList suggestions(const QString& word) override;
    void addWord(const QString& word) override;

private:
    bool load();
    bool encode(const QString& word, std::string& out);

    QString affixFile_;
    QString dictionaryFile_;
    bool loaded_ = false;
    std::future<std::unique_ptr<Hunspell>> loading_;
    std::unique_ptr<Hunspell> hunspell_;
    // Words added before the dictionary was wanted (the learned words, at
    // start-up): they go in once it is read instead of waiting for it.
    QStringList addedEarly_;
    QStringEncoder encoder_;
    QStringDecoder decoder_;
};

} // namespace orvanel::platform
