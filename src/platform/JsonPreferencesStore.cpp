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

namespace orvanel::platform {

namespace {

QString systemReason(int error, const char* otherwise)
{
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString::fromLatin1(otherwise);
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

bool JsonPreferencesStore::keepDamagedFile()
{
    // Moved, not copied: a file that cannot be read cannot be copied either.
    // An older damaged file of the same name gives way to this one.
    errno = 0;
    if (std::rename(QFile::encodeName(filePath_).constData(), QFile::encodeName(damagedFilePath()).constData()) != 0
        && QFileInfo::exists(filePath_)) {
        error_ = QStringLiteral("The damaged options file could not be kept as %1: %2")
                     .arg(QFileInfo(damagedFilePath()).fileName(), systemReason(errno, "Unknown error"));
        return false;
    }
    damaged_ = false;
    return true;
}

bool JsonPreferencesStore::synchronize()
{
    error_.clear();
    if (filePath_.isEmpty()) {
        error_ = QStringLiteral("There is no folder for the options file");
        return false;
    }
    errno = 0;
    if (!QDir().mkpath(folder_)) {
        error_ = systemReason(errno, "The folder cannot be made");
        return false;
    }
    if (damaged_ && !keepDamagedFile())
        return false;
    const QByteArray bytes = QJsonDocument(values_).toJson(QJsonDocument::Indented);
    if (const std::optional<QString> failure = writeWholeFile(filePath_, bytes)) {
        error_ = *failure;
        return false;
    }
    return true;
}

} // namespace orvanel::platform
