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
    // reads as empty. A file that is there but cannot be read or understood is
    // kept as <identifier>.json.damaged before the first save replaces it
    // (.damaged.2, .damaged.3 and so on when earlier damaged files are there).
    explicit JsonPreferencesStore(const QString& folder,
                                  const QString& identifier = QStringLiteral("com.pellacor.orvanel"));

    // The user's config folder ($XDG_CONFIG_HOME, by default ~/.config).
    static QString defaultFolder();

    QString filePath() const { return filePath_; }
    // Where the damaged file was kept; before that, the first free name it
    // would be kept under: the file's own name with ".damaged", then ".damaged.2"...
    QString damagedFilePath() const;

    std::optional<Value> value(const QString& key) const override;
    void setValue(const QString& key, const Value& value) override;
    // Writes every value to a temporary file that replaces the old one only
    // once it is complete; on failure the old file stays and the reason says why.
    Result<void> synchronize() override;

private:
    Result<void> keepDamagedFile();

    QString folder_;
    QString filePath_;
    QJsonObject values_;
    bool damaged_ = false; // the file on disk could not be read or parsed, and is still there
    QString keptAs_;       // where this store moved the damaged file
};

} // namespace orvanel::platform
