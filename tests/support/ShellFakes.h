// The program's desktop services on fakes in a temporary home, as the shell
// tests and the window benchmark start it.
#pragma once

#include "FakeDialogs.h"
#include "FakeServices.h"
#include "TempHome.h"
#include "platform/JsonPreferencesStore.h"
#include "platform/Services.h"
#include "platform/SpellChecker.h"

#include <optional>

namespace orvanel::testing {

// A store that counts its writes, over the real JSON file.
class CountingStore : public platform::PreferencesStore {
public:
    explicit CountingStore(const QString& folder)
        : file(folder)
    {
    }
    platform::JsonPreferencesStore file;
    int writes = 0;
    int synchronizations = 0;
    std::optional<Value> value(const QString& key) const override { return file.value(key); }
    void setValue(const QString& key, const Value& value) override
    {
        ++writes;
        file.setValue(key, value);
    }
    platform::Result<void> synchronize() override
    {
        ++synchronizations;
        return file.synchronize();
    }
};

struct ShellFakes {
    TempHome home;
    FakeDialogs dialogs;
    FakeClipboard clipboard;
    FakeDesktop desktop;
    FakeAppearance appearance;
    FakeShareService share;
    CountingStore store{home.preferences()};
    platform::SpellChecker* spellChecker = nullptr; // none unless a test gives one

    ShellFakes() { share.available = false; }

    platform::Services services()
    {
        platform::Services s;
        s.dialogs = &dialogs;
        s.clipboard = &clipboard;
        s.folders = &home;
        s.desktop = &desktop;
        s.appearance = &appearance;
        s.shareService = &share;
        s.preferences = &store;
        s.spellChecker = spellChecker;
        return s;
    }
};

} // namespace orvanel::testing
