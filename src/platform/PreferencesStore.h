// Per-user key-value store of the application's preferences. It keeps each
// value's kind (a string stays a string, a boolean a boolean), so a loader can
// tell a value of the wrong kind from a usable one.
#pragma once

#include <QString>
#include <optional>
#include <variant>

namespace orvanel::platform {

class PreferencesStore {
public:
    using Value = std::variant<QString, bool>;

    virtual ~PreferencesStore() = default;
    virtual std::optional<Value> value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const Value& value) = 0;
    // Writes pending values to disk; false when that failed.
    virtual bool synchronize() = 0;
    // Why the last synchronize() failed, in words for the user; empty after a
    // success or when the store cannot tell.
    virtual QString errorString() const = 0;
};

} // namespace orvanel::platform
