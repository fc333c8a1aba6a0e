// The application object's part of the saved lists: the database set-up at
// start-up and the preferences window's "Empty Database".
#include "shell/App.h"

#include "documents/SavedListsDatabase.h"
#include "documents/widgets/ListDocuments.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "shell/Window1.h"

namespace orvanel::shell {

void App::CreateTable()
{
    if (!services_.folders)
        return;
    const documents::CreateTableResult result =
        documents::CreateTable(services_.folders->applicationData(), services_.folders->bundleContents());
    fx = result.location.fx;
    dbfile = result.location.dbfile;
    // A file we cannot use is left as it is; the user learns why lists will not be kept.
    if (!result.problem.isEmpty() && services_.dialogs)
        services_.dialogs->showMessage(result.problem);
}

void App::emptyDatabase()
{
    if (window_) {
        window_->documents().emptydatabase_Action();
        window_->dobuttons();
    }
}

} // namespace orvanel::shell
