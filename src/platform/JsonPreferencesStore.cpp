// JSON file behind the preferences store, written atomically.
#include "platform/JsonPreferencesStore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>
#include <QStandardPaths>

namespace orvanel::platform {

JsonPreferencesStore::JsonPreferencesStore(const QString& folder, const QString& identifier)
    : folder_(folder)
{
    // No folder (the system named none): nothing is read, and saving fails
    // rather than writing into whatever the current folder is.
    if (folder.isEmpty())
        return;
    filePath_ = QDir(folder).filePath(identifier + QStringLiteral(".json"));
    QFile file(filePath_);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error == QJsonParseError::NoError && document.isObject())
        values_ = document.object();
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

bool JsonPreferencesStore::synchronize()
{
    if (filePath_.isEmpty() || !QDir().mkpath(folder_))
        return false;
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = QJsonDocument(values_).toJson(QJsonDocument::Indented);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace orvanel::platform
