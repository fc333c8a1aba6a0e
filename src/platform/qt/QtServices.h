// The real desktop services of one running program, owned in one place. The
// preferences store is made by the caller (it needs the folder and identifier).
#pragma once

#include "platform/Services.h"

#include <memory>

namespace orvanel::platform {

class QtDialogs;
class QtClipboard;
class QtFolders;
class QtDesktop;
class QtAppearance;
class QtShareService;
class QtPictureDecoder;
class HunspellDictionary;
class SpellChecker;

class QtServices {
public:
    QtServices();
    ~QtServices();

    // Every service but the preferences store.
    Services services() const;

private:
    std::unique_ptr<QtDialogs> dialogs_;
    std::unique_ptr<QtClipboard> clipboard_;
    std::unique_ptr<QtFolders> folders_;
    std::unique_ptr<QtDesktop> desktop_;
    std::unique_ptr<QtAppearance> appearance_;
    std::unique_ptr<QtShareService> share_;
    std::unique_ptr<QtPictureDecoder> pictures_;
    std::unique_ptr<HunspellDictionary> dictionary_; // null when none is installed
    std::unique_ptr<SpellChecker> spellChecker_;
};

} // namespace orvanel::platform
