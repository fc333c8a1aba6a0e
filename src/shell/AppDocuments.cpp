// The application object's part of the saved lists: the database set-up at
// start-up and the preferences window's "Empty Database".
#include "shell/App.h"

#include "documents/SavedListsDatabase.h"
#include "documents/widgets/ListDocuments.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/qt/BusyCursor.h"
#include "shell/Window1.h"

namespace orvanel::shell {

void App::CreateTable()
{
    if (!services_.folders)
        return;
    const documents::DatabaseLocation location =
        documents::databaseLocation(services_.folders->applicationData(), services_.folders->bundleContents());
    fx = location.fx;
    dbfile = location.dbfile;
    // A lock held by another program is waited for briefly.
    const documents::DatabaseResult<> created =
        platform::underBusyCursor([&] { return documents::CreateTable(location); });
    // A file we cannot use is left as it is; the user learns why lists will not
    // be kept. A damaged or locked file is the main window's first listing's to
    // report, once, with what it could read.
    const documents::Status status = documents::statusOf(created);
    const bool listingReports = status == documents::Status::Damaged || status == documents::Status::Busy;
    if (!created && !created.error().reason.isEmpty() && !listingReports && services_.dialogs)
        services_.dialogs->showMessage(created.error().reason);
}

void App::emptyDatabase()
{
    if (window_) {
        window_->documents().emptydatabase_Action();
        window_->dobuttons();
    }
}

} // namespace orvanel::shell
