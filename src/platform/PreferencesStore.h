// Per-user key-value store of the application's preferences. It keeps each
// value's kind (a string stays a string, a boolean a boolean), so a loader can
// tell a value of the wrong kind from a usable one.
#pragma once

#include "platform/Result.h"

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
    // Writes pending values to disk. On failure the reason, in words for the
    // user (empty when the store cannot tell).
    virtual Result<void> synchronize() = 0;
};

} // namespace orvanel::platform
