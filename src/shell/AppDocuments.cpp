// The application object's part of the saved lists: one line each, handing
// over to the list-document code.
#include "shell/App.h"

#include "platform/Dialogs.h"
#include "shell/ShellMessages.h"

namespace orvanel::shell {

void App::CreateTable() {}
void App::emptyDatabase() { if (services_.dialogs) services_.dialogs->showMessage(messages::notAvailableYet()); }

} // namespace orvanel::shell
