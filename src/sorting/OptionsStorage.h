// Writing the options to the preferences store and reading them back at start-up.
#pragma once

#include "platform/Result.h"
#include "sorting/SortOptions.h"

namespace orvanel::platform {
class PreferencesStore;
}

namespace orvanel::sorting {

// Writes every key, in the order of optionFields, then synchronises once. On failure the store's reason
// (which may itself be empty).
platform::Result<void> saveOptions(platform::PreferencesStore& store, const SortOptions& options);

// Starts from the defaults and applies each stored value that exists, has the
// right kind and, for a pop-up, names one of its rows.
SortOptions loadOptions(const platform::PreferencesStore& store);

} // namespace orvanel::sorting
