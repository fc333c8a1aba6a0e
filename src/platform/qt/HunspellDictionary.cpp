/*
 * Finds an installed Hunspell .aff/.dic pair for a locale and wraps it. Construction starts
 * reading the pair on a background thread; the first spelling query waits for that read in load(),
 * which also picks the dictionary's encoding. Words are encoded into that encoding for Hunspell,
 * and suggestions are decoded back. Words added before the first query are queued and handed to
 * Hunspell once it has loaded.
 */
#include "platform/qt/HunspellDictionary.h"

#include <QDir>
#include <QFileInfo>
#include <hunspell/hunspell.hxx>

#include <utility>

namespace orvanel::platform {

namespace {

const QString kFallbackLanguage = QStringLiteral("en_US");

// Reading a dictionary takes about a sixth of a second: long enough to be felt
// if the first check waited for all of it.
std::unique_ptr<Hunspell> readDictionary(const QByteArray& affixFile, const QByteArray& dictionaryFile)
{
    // A throwing Hunspell constructor or failed allocation becomes null, which load() treats as no
    // dictionary.
    try {
        return std::make_unique<Hunspell>(affixFile.constData(), dictionaryFile.constData());
    } catch (...) {
        return nullptr;
    }
}

bool installed(const QString& folder, const QString& language)
{
    return QFileInfo::exists(folder + QLatin1Char('/') + language + QStringLiteral(".aff"))
           && QFileInfo::exists(folder + QLatin1Char('/') + language + QStringLiteral(".dic"));
}

} // namespace

QStringList HunspellDictionary::defaultFolders()
{
    QStringList folders;
    // DICPATH folders come first, in their own order, so they are searched before the system
    // folders.
    for (const QString& folder : qEnvironmentVariable("DICPATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << folder;
    folders << QStringLiteral("/usr/share/hunspell") << QStringLiteral("/usr/share/myspell")
            << QStringLiteral("/usr/share/myspell/dicts");
    return folders;
}

std::unique_ptr<HunspellDictionary> HunspellDictionary::forLocale(const QString& localeName, const QStringList& folders)
{
    // "de_CH.UTF-8@euro" → "de_CH"; "C" and "POSIX" name no language.
    QString wanted = localeName.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    // A name written "de-CH" becomes "de_CH", matching the dictionary file names.
    wanted.replace(QLatin1Char('-'), QLatin1Char('_'));
    // "de_CH" gives "de"; a name with no underscore gives itself.
    const QString languageOnly = wanted.section(QLatin1Char('_'), 0, 0);

    auto make = [](const QString& folder, const QString& language) {
        const QString base = folder + QLatin1Char('/') + language;
        return std::make_unique<HunspellDictionary>(base + QStringLiteral(".aff"), base + QStringLiteral(".dic"));
    };
    // Search order: the exact locale in any folder, then folder by folder any region of the same
    // language, in name order, then the bare language, and last en_US anywhere. For "de_CH" with
    // only de_AT and de_DE installed, de_AT is chosen.
    if (!wanted.isEmpty() && wanted != QLatin1String("C") && wanted != QLatin1String("POSIX")) {
        for (const QString& folder : folders)
            if (installed(folder, wanted))
                return make(folder, wanted);
        for (const QString& folder : folders) {
            const QStringList same =
                QDir(folder).entryList({languageOnly + QStringLiteral("_*.dic")}, QDir::Files, QDir::Name);
            for (const QString& file : same) {
                // Dropping ".dic" gives the language: "de_AT.dic" becomes "de_AT"; installed()
                // then checks that its .aff exists too.
                const QString language = file.chopped(4);
                if (installed(folder, language))
                    return make(folder, language);
            }
            if (installed(folder, languageOnly))
                return make(folder, languageOnly);
        }
    }
    for (const QString& folder : folders)
        if (installed(folder, kFallbackLanguage))
            return make(folder, kFallbackLanguage);
    return nullptr;
}

HunspellDictionary::HunspellDictionary(const QString& affixFile, const QString& dictionaryFile)
    : affixFile_(affixFile)
    , dictionaryFile_(dictionaryFile)
{
    try {
        // The paths are encoded here on the calling thread; the future holds the Hunspell once it
        // is read.
        loading_ = std::async(std::launch::async, readDictionary, QFile::encodeName(affixFile_),
                              QFile::encodeName(dictionaryFile_));
    } catch (...) {
        // No thread to spare: the first word reads it.
    }
}

// Destroying a future from std::async that is still running waits for the background read to
// finish.
HunspellDictionary::~HunspellDictionary() = default;

// "/usr/share/hunspell/de_AT.dic" gives "de_AT".
QString HunspellDictionary::language() const { return QFileInfo(dictionaryFile_).completeBaseName(); }

bool HunspellDictionary::load()
{
    // loaded_ is set before the attempt, so a failed load is never retried and later calls repeat
    // its outcome.
    if (loaded_)
        return hunspell_ != nullptr;
    loaded_ = true;
    try {
        // get() blocks until the background read is done.
        hunspell_ = loading_.valid()
                        ? loading_.get()
                        : readDictionary(QFile::encodeName(affixFile_), QFile::encodeName(dictionaryFile_));
        if (!hunspell_)
            return false;
        const QByteArray encoding = QByteArray::fromStdString(hunspell_->get_dict_encoding());
        // A dictionary that names no encoding is read as ISO-8859-1.
        encoder_ = QStringEncoder(encoding.isEmpty() ? "ISO-8859-1" : encoding.constData());
        decoder_ = QStringDecoder(encoding.isEmpty() ? "ISO-8859-1" : encoding.constData());
        // A dictionary in an encoding we cannot write would judge garbled
        // words: then it judges none.
        if (!encoder_.isValid() || !decoder_.isValid())
            hunspell_.reset();
        // The queue is emptied before replaying it; since loaded_ is already true, addWord passes
        // each word on instead of queueing it again.
        const QStringList early = std::exchange(addedEarly_, QStringList());
        for (const QString& word : early)
            addWord(word);
    } catch (...) {
        hunspell_.reset();
    }
    return hunspell_ != nullptr;
}

bool HunspellDictionary::encode(const QString& word, std::string& out)
{
    // Reset so that an error from an earlier word does not mark this one as unencodable.
    encoder_.resetState();
    const QByteArray bytes = encoder_.encode(word);
    if (encoder_.hasError())
        return false;
    out = bytes.toStdString();
    return true;
}

bool HunspellDictionary::isCorrect(const QString& word)
{
    std::string bytes;
    // A word the dictionary's alphabet cannot hold is not its to judge.
    if (!load() || !encode(word, bytes))
        return true;
    return hunspell_->spell(bytes);
}

QStringList HunspellDictionary::suggestions(const QString& word)
{
    QStringList result;
    std::string bytes;
    if (!load() || !encode(word, bytes))
        return result;
    for (const std::string& suggestion : hunspell_->suggest(bytes)) {
        // Each suggestion is decoded from a fresh state, independent of the one before.
        decoder_.resetState();
        result << decoder_.decode(QByteArray::fromStdString(suggestion));
    }
    return result;
}

void HunspellDictionary::addWord(const QString& word)
{
    // Queued instead of calling load(), so adding a word never waits for the background read.
    if (!loaded_) {
        addedEarly_ << word;
        return;
    }
    std::string bytes;
    if (load() && encode(word, bytes))
        hunspell_->add(bytes);
}

} // namespace orvanel::platform
