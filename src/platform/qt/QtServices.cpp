/*
 * Creates each Qt platform service once and lends them out as a Services bundle of raw pointers,
 * keeping ownership here.
 */
#include "platform/qt/QtServices.h"

#include "platform/SpellChecker.h"
#include "platform/qt/HunspellDictionary.h"
#include "platform/qt/QtAppearance.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtFolders.h"
#include "platform/qt/QtPictureDecoder.h"
#include "platform/qt/QtShareService.h"

#include <QLocale>

namespace orvanel::platform {

// Members initialize in declaration order, so dictionary_, picked by the system locale name,
// exists before spellChecker_ takes its pointer.
QtServices::QtServices()
    : dialogs_(std::make_unique<QtDialogs>())
    , clipboard_(std::make_unique<QtClipboard>())
    , folders_(std::make_unique<QtFolders>())
    , desktop_(std::make_unique<QtDesktop>())
    , appearance_(std::make_unique<QtAppearance>())
    , share_(std::make_unique<QtShareService>())
    , pictures_(std::make_unique<QtPictureDecoder>())
    , dictionary_(HunspellDictionary::forLocale(QLocale::system().name()))
    , spellChecker_(std::make_unique<SpellChecker>(dictionary_.get()))
{
}

// Defaulted here, where the forward-declared service types are complete, as unique_ptr deletion
// requires.
QtServices::~QtServices() = default;

// The returned pointers are borrowed and stay valid only while this object lives.
Services QtServices::services() const
{
    Services services;
    services.dialogs = dialogs_.get();
    services.clipboard = clipboard_.get();
    services.folders = folders_.get();
    services.desktop = desktop_.get();
    services.appearance = appearance_.get();
    services.shareService = share_.get();
    services.pictures = pictures_.get();
    services.spellChecker = spellChecker_.get();
    return services;
}

} // namespace orvanel::platform
