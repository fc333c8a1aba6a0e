#include "shell/GuardedApplication.h"

#include "shell/ShellMessages.h"

#include <QMessageBox>
#include <exception>

namespace orvanel::shell {

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    QString reason;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reason = QString::fromUtf8(error.what());
    } catch (...) {
    }
    try {
        QMessageBox::warning(activeWindow(), applicationDisplayName(),
                             reason.isEmpty() ? messages::commandFailed()
                                              : messages::commandFailed() + QLatin1Char('\n') + reason);
    } catch (...) {
    }
    return false;
}

} // namespace orvanel::shell
