#include "shell/GuardedApplication.h"

#include "platform/CommandGuard.h"

#include <QMessageBox>

namespace orvanel::shell {

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    platform::runGuardedReporting([&] { handled = QApplication::notify(receiver, event); },
                                  [this](const QString& message) {
                                      QMessageBox::warning(activeWindow(), applicationDisplayName(), message);
                                  });
    return handled;
}

} // namespace orvanel::shell
