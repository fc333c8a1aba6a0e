// JSON file behind the preferences store, written atomically.
#include "platform/JsonPreferencesStore.h"

#include "platform/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace orvanel::platform {

namespace {

QString systemReason(int error, const char* otherwise)
{
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString::fromLatin1(otherwise);
}

// Earlier damaged files may hold what the user lost then; none is ever replaced.
constexpr int kMostDamagedFilesKept = 1000;

QString damagedName(const QString& filePath, int number)
{
    return number == 1 ? filePath + QStringLiteral(".damaged") : filePath + QStringLiteral(".damaged.%1").arg(number);
}

// Renames from to to unless to exists; false with errno set otherwise
// (EEXIST when it exists).
bool renameWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A filesystem that cannot refuse to replace: look first, then rename.
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink()) {
        errno = EEXIST;
        return false;
    }
    errno = 0;
    return std::rename(source.constData(), target.constData()) == 0;
}

} // namespace

JsonPreferencesStore::JsonPreferencesStore(const QString& folder, const QString& identifier)
    : folder_(folder)
{
    // No folder (the system named none): nothing is read, and saving fails
    // rather than writing into whatever the current folder is.
    if (folder.isEmpty())
        return;
    filePath_ = QDir(folder).filePath(identifier + QStringLiteral(".json"));
    // Only a file can be damaged: a directory in its place is no options
    // file, and saving reports it instead of moving it away.
    if (!QFileInfo(filePath_).isFile())
        return;
    QFile file(filePath_);
    if (!file.open(QIODevice::ReadOnly)) {
        damaged_ = true;
        return;
    }
    const QByteArray bytes = file.readAll();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (file.error() == QFileDevice::NoError && error.error == QJsonParseError::NoError && document.isObject())
        values_ = document.object();
    else
        damaged_ = true;
}

QString JsonPreferencesStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

std::optional<PreferencesStore::Value> JsonPreferencesStore::value(const QString& key) const
{
    const QJsonValue stored = values_.value(key);
    if (stored.isString())
        return Value(stored.toString());
    if (stored.isBool())
        return Value(stored.toBool());
    // Missing, or a kind this store never writes.
    return std::nullopt;
}

void JsonPreferencesStore::setValue(const QString& key, const Value& value)
{
    if (const QString* text = std::get_if<QString>(&value))
        values_.insert(key, *text);
    else
        values_.insert(key, std::get<bool>(value));
}

QString JsonPreferencesStore::damagedFilePath() const
{
    if (!keptAs_.isEmpty())
        return keptAs_;
    for (int number = 1; number <= kMostDamagedFilesKept; ++number) {
        const QString name = damagedName(filePath_, number);
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            return name;
    }
    return damagedName(filePath_, kMostDamagedFilesKept);
}

Result<void> JsonPreferencesStore::keepDamagedFile()
{
    // Moved, not copied: a file that cannot be read cannot be copied either.
    int failure = 0;
    QString name;
    for (int number = 1; number <= kMostDamagedFilesKept; ++number) {
        name = damagedName(filePath_, number);
        errno = 0;
        if (renameWithoutReplacing(filePath_, name)) {
            keptAs_ = name;
            damaged_ = false;
            return {};
        }
        failure = errno;
        if (failure != EEXIST)
            break;
    }
    if (!QFileInfo::exists(filePath_)) {
        // Gone meanwhile (removed by the user): nothing is left to keep.
        damaged_ = false;
        return {};
    }
    return fail(QStringLiteral("The damaged options file could not be kept as %1: %2")
                    .arg(QFileInfo(name).fileName(), systemReason(failure, "Unknown error")));
}

Result<void> JsonPreferencesStore::synchronize()
{
    if (filePath_.isEmpty())
        return fail(QStringLiteral("There is no folder for the options file"));
    errno = 0;
    if (!QDir().mkpath(folder_))
        return fail(systemReason(errno, "The folder cannot be made"));
    if (damaged_) {
        if (Result<void> kept = keepDamagedFile(); !kept)
            return kept;
    }
    const QByteArray bytes = QJsonDocument(values_).toJson(QJsonDocument::Indented);
    return writeWholeFile(filePath_, bytes);
}

} // namespace orvanel::platform
