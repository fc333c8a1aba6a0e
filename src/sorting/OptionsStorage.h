// Writing the options to the preferences store and reading them back at start-up.
#pragma once

#include "sorting/SortOptions.h"

namespace orvanel::platform { class PreferencesStore; }

namespace orvanel::sorting {

// Writes all nine keys, then synchronises once (the answer is not looked at).
void saveOptions(platform::PreferencesStore& store, const SortOptions& options);

// Starts from the defaults and applies each stored value that exists, has the
// right kind and, for a pop-up, names one of its rows.
SortOptions loadOptions(const platform::PreferencesStore& store);

} // namespace orvanel::sorting
