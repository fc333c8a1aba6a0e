// Writing the options to the preferences store and reading them back at start-up.
#pragma once

#include "sorting/SortOptions.h"

#include <QString>
#include <optional>

namespace orvanel::platform { class PreferencesStore; }

namespace orvanel::sorting {

// Writes all nine keys, then synchronises once. Empty when the options reached
// the disk; otherwise the store's reason (which may itself be empty).
std::optional<QString> saveOptions(platform::PreferencesStore& store, const SortOptions& options);

// Starts from the defaults and applies each stored value that exists, has the
// right kind and, for a pop-up, names one of its rows.
SortOptions loadOptions(const platform::PreferencesStore& store);

} // namespace orvanel::sorting
