// Program entry: the real desktop services, the preferences store in the
// user's config folder, then the application object's start-up.
#include "platform/Folders.h"
#include "platform/JsonPreferencesStore.h"
#include "platform/qt/QtServices.h"
#include "shell/App.h"
#include "shell/AppImages.h"
#include "shell/ApplicationIdentity.h"
#include "shell/GuardedApplication.h"
#include "shell/LargePages.h"

int main(int argc, char* argv[])
{
    orvanel::shell::useLargePages(argv);
    orvanel::shell::GuardedApplication application(argc, argv);
    orvanel::shell::setApplicationIdentity();

    orvanel::platform::QtServices desktop;
    orvanel::platform::Services services = desktop.services();
    orvanel::platform::JsonPreferencesStore store(services.folders->preferences());
    services.preferences = &store;
    orvanel::shell::images::setResourceFolder(services.folders->resources());

    orvanel::shell::App app(services);
    if (!app.start())
        return 1;
    return application.exec();
}
