/*
 * Lays out the special folders inside a QTemporaryDir, which deletes them along with the object.
 */
#include "TempHome.h"

#include <QDir>
#include <QFile>

namespace orvanel::testing {

TempHome::TempHome()
{
    // Every folder exists from construction on; making Contents/Resources also creates Contents,
    // which bundleContents returns.
    for (const char* name : {"Documents", "data", "tmp", "Contents/Resources", "config"})
        QDir(root_.path()).mkpath(QString::fromLatin1(name));
}

QString TempHome::sub(const char* name) const { return root_.path() + QLatin1Char('/') + QLatin1String(name); }

QString TempHome::documents() const { return sub("Documents"); }
QString TempHome::applicationData() const { return sub("data"); }
QString TempHome::temporary() const { return sub("tmp"); }
QString TempHome::resources() const { return sub("Contents/Resources"); }
QString TempHome::bundleContents() const { return sub("Contents"); }
QString TempHome::preferences() const { return sub("config"); }

// Writes nothing when the file cannot be opened; the identifier goes in as UTF-8 between the
// string tags.
void TempHome::writeInfoPlist(const QString& bundleIdentifier) const
{
    QFile file(bundleContents() + QStringLiteral("/Info.plist"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
               "\t<key>CFBundleIdentifier</key>\n\t<string>");
    file.write(bundleIdentifier.toUtf8());
    file.write("</string>\n</dict>\n</plist>\n");
}

} // namespace orvanel::testing
