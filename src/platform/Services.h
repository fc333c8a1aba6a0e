// The set of desktop services one running program uses, handed to the windows
// at start-up: real ones in the program, fakes in tests.
#pragma once

namespace orvanel::platform {

class Dialogs;
class Clipboard;
class Folders;
class Desktop;
class Appearance;
class ShareService;
class PreferencesStore;
class PictureDecoder;
class SpellChecker;

struct Services {
    Dialogs* dialogs = nullptr;
    Clipboard* clipboard = nullptr;
    Folders* folders = nullptr;
    Desktop* desktop = nullptr;
    Appearance* appearance = nullptr;
    ShareService* shareService = nullptr;
    PreferencesStore* preferences = nullptr;
    PictureDecoder* pictures = nullptr;
    SpellChecker* spellChecker = nullptr; // null: no spell checking
};

} // namespace orvanel::platform
