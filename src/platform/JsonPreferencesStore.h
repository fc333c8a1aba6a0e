// The preferences store as a JSON file named after the application's
// identifier, so strings and booleans keep their kinds.
#pragma once

#include "platform/PreferencesStore.h"

#include <QJsonObject>
#include <QString>

namespace orvanel::platform {

class JsonPreferencesStore : public PreferencesStore {
public:
    // Reads <folder>/<identifier>.json; a missing, unreadable or corrupt file
    // reads as empty and is left alone until the next successful save.
    explicit JsonPreferencesStore(const QString& folder,
                                  const QString& identifier = QStringLiteral("com.pellacor.orvanel"));

    // The user's config folder ($XDG_CONFIG_HOME, by default ~/.config).
    static QString defaultFolder();

    QString filePath() const { return filePath_; }

    std::optional<Value> value(const QString& key) const override;
    void setValue(const QString& key, const Value& value) override;
    // Writes every value to a temporary file and renames it over the old one.
    bool synchronize() override;

private:
    QString folder_;
    QString filePath_;
    QJsonObject values_;
};

} // namespace orvanel::platform
