/*
 * Answers special-folder paths: the standard locations come from QStandardPaths, the bundle
 * folders are derived from the executable's folder, and preferences follow the XDG rule.
 */
#include "platform/qt/QtFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace orvanel::platform {

QtFolders::QtFolders(QString executableFolder)
    : executableFolder_(std::move(executableFolder))
{
    // An empty argument falls back to the running application's own folder, which needs a
    // QCoreApplication.
    if (executableFolder_.isEmpty())
        executableFolder_ = QCoreApplication::applicationDirPath();
}

QString QtFolders::documents() const
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // When the system names no documents location, the home folder serves instead.
    return folder.isEmpty() ? QDir::homePath() : folder;
}

QString QtFolders::applicationData() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString QtFolders::temporary() const { return QStandardPaths::writableLocation(QStandardPaths::TempLocation); }

// cleanPath folds the "..", so "/opt/app/bin" gives "/opt/app".
QString QtFolders::bundleContents() const { return QDir::cleanPath(executableFolder_ + QStringLiteral("/..")); }

QString QtFolders::resources() const { return bundleContents() + QStringLiteral("/Resources"); }

QString QtFolders::preferences() const
{
    // The XDG rule on every system: an absolute $XDG_CONFIG_HOME, else ~/.config.
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is ignored, not resolved.
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QDir::homePath() + QStringLiteral("/.config");
}

} // namespace orvanel::platform
