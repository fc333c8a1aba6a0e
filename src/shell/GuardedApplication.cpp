#include "shell/GuardedApplication.h"

#include "shell/CommandGuard.h"

#include <QMessageBox>

namespace orvanel::shell {

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    runCommandGuarded([&] { handled = QApplication::notify(receiver, event); },
                      [this](const QString& message) {
                          QMessageBox::warning(activeWindow(), applicationDisplayName(), message);
                      });
    return handled;
}

} // namespace orvanel::shell
