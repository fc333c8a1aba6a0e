#include "platform/SpellChecker.h"

#include "platform/ListLines.h"
#include "platform/SpellDictionary.h"
#include "platform/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextBoundaryFinder>

namespace orvanel::platform {

namespace {

// Enough for several screens of words; beyond it the cache starts afresh.
constexpr qsizetype kKnownWordsKept = 50000;

// The code point at i and how many UTF-16 units it takes.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype* units)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    *units = 1;
    return c.unicode();
}

bool holdsDigit(QStringView word)
{
    for (QChar c : word)
        if (c.isDigit() || c.isNumber())
            return true;
    return false;
}

// One character as a reader sees it: "É", "e" with a combining accent, a
// Hangul syllable made of its parts. A letter on its own is an initial, a
// header or a list's "x", never a misspelling.
bool isOneLetter(QStringView word)
{
    if (word.size() <= 1)
        return true;
    // Long words are let through unread: a letter with all its marks fits in
    // far fewer units in any text a list holds.
    constexpr qsizetype kLongestLetter = 32;
    if (word.size() > kLongestLetter)
        return false;
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, word);
    return letters.toNextBoundary() == word.size();
}

QString learnProblem(const QString& word, const QString& file, const QString& reason)
{
    return QStringLiteral("Orvanel could not keep \u201C%1\u201D in the personal word list %2 (%3). "
                          "The word is accepted until Orvanel quits.")
        .arg(word, QDir::toNativeSeparators(file), reason);
}

} // namespace

bool SpellChecker::isWordCharacter(char32_t c) { return QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'_'; }

bool SpellChecker::isApostrophe(char32_t c) { return c == U'\'' || c == U'\u2019'; }

SpellChecker::SpellChecker(SpellDictionary* dictionary, QObject* parent)
    : QObject(parent)
    , dictionary_(dictionary)
{
}

void SpellChecker::usePersonalWordList(const QString& file)
{
    personalFile_ = file;
    // An unreadable list learns nothing now; learning a word later says why.
    const QStringList words = readWordList().valueOr({});
    for (const QString& word : words) {
        if (learned_.contains(word))
            continue;
        learned_.insert(word);
        if (dictionary_)
            dictionary_->addWord(word);
    }
    known_.clear();
    emit wordsChanged();
}

Result<QStringList> SpellChecker::readWordList() const
{
    QStringList words;
    if (personalFile_.isEmpty() || !QFileInfo::exists(personalFile_))
        return words;
    QFile file(personalFile_);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const QString text = QString::fromUtf8(file.readAll());
    // Read at every start: a long list must not cost a scan of the words so far per word.
    QSet<QString> seen;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        const QString word = line.trimmed().toString();
        if (!word.isEmpty() && !seen.contains(word)) {
            seen.insert(word);
            words.append(word);
        }
    }
    return words;
}

bool SpellChecker::isNumberEntry(QStringView entry)
{
    const QStringView trimmed = entry.trimmed();
    if (trimmed.isEmpty())
        return false;
    bool ok = false;
    QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        QLocale::system().toDouble(trimmed, &ok);
    if (!ok)
        (void)trimmed.toLongLong(&ok, 0); // 0x1F and the like
    return ok;
}

QList<MisspeltWord> SpellChecker::wordsOf(QStringView line)
{
    QList<MisspeltWord> words;
    qsizetype i = 0;
    while (i < line.size()) {
        qsizetype units = 1;
        char32_t c = codePointAt(line, i, &units);
        if (!isWordCharacter(c)) {
            i += units;
            continue;
        }
        const qsizetype start = i;
        qsizetype end = i;
        while (i < line.size()) {
            c = codePointAt(line, i, &units);
            if (isWordCharacter(c)) {
                i += units;
                end = i;
                continue;
            }
            // An apostrophe belongs to the word only between two of its letters (don't, o’clock).
            if (isApostrophe(c) && i + units < line.size()) {
                qsizetype nextUnits = 1;
                if (isWordCharacter(codePointAt(line, i + units, &nextUnits))) {
                    i += units;
                    continue;
                }
            }
            break;
        }
        words.append({start, end - start});
        i = std::max(i, end);
    }
    return words;
}

QList<MisspeltWord> SpellChecker::misspeltWords(QStringView text)
{
    QList<MisspeltWord> marks;
    if (!dictionary_)
        return marks;
    qsizetype lineStart = 0;
    while (lineStart <= text.size()) {
        const qsizetype lineEnd = shownLineEndFrom(text, lineStart);
        const QStringView line = text.mid(lineStart, lineEnd - lineStart);
        if (!line.isEmpty() && !isNumberEntry(line)) {
            for (const MisspeltWord& word : wordsOf(line)) {
                const QStringView spelling = line.mid(word.start, word.length);
                if (!holdsDigit(spelling) && !isOneLetter(spelling) && isMisspelt(spelling.toString()))
                    marks.append({lineStart + word.start, word.length});
            }
        }
        lineStart = lineEnd + 1;
    }
    return marks;
}

bool SpellChecker::isMisspelt(const QString& word)
{
    if (!dictionary_ || ignored_.contains(word) || learned_.contains(word))
        return false;
    const auto seen = known_.constFind(word);
    if (seen != known_.constEnd())
        return !seen.value();
    if (known_.size() >= kKnownWordsKept)
        known_.clear();
    // Dictionaries list "don't" with the typewriter apostrophe.
    QString asked = word;
    asked.replace(QChar(0x2019), QLatin1Char('\''));
    const bool correct = dictionary_->isCorrect(asked);
    known_.insert(word, correct);
    return !correct;
}

QStringList SpellChecker::suggestions(const QString& word)
{
    return dictionary_ ? dictionary_->suggestions(word) : QStringList();
}

void SpellChecker::ignore(const QString& word)
{
    if (word.isEmpty())
        return;
    ignored_.insert(word);
    emit wordsChanged();
}

Result<void> SpellChecker::learn(const QString& word)
{
    const QString clean = word.trimmed();
    if (clean.isEmpty())
        return {};
    learned_.insert(clean);
    if (dictionary_)
        dictionary_->addWord(clean);
    known_.remove(clean);
    emit wordsChanged();
    if (personalFile_.isEmpty())
        return {};

    // Read the file again before writing it: another running copy of the
    // program may have added words, and a file we cannot read must not be
    // replaced by our few words.
    Result<QStringList> read = readWordList();
    if (!read)
        return fail(learnProblem(clean, personalFile_, read.error()));
    QStringList words = std::move(read).value();
    if (words.contains(clean))
        return {};
    words.append(clean);

    if (!QDir().mkpath(QFileInfo(personalFile_).absolutePath()))
        return fail(learnProblem(clean, personalFile_, QStringLiteral("the folder cannot be made")));
    const QByteArray bytes = (words.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (const Result<void> written = writeWholeFile(personalFile_, bytes); !written)
        return fail(learnProblem(clean, personalFile_, written.error()));
    return {};
}

} // namespace orvanel::platform
