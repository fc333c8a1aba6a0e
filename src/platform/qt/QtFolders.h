// The special folders of a running program. The bundle folders follow the
// executable (<exe dir>/.. holds Info.plist, <exe dir>/../Resources the
// pictures and the help document), both in the build tree and installed.
#pragma once

#include "platform/Folders.h"

namespace orvanel::platform {

class QtFolders : public Folders {
public:
    // executableFolder defaults to QCoreApplication::applicationDirPath().
    explicit QtFolders(QString executableFolder = QString());

    QString documents() const override;
    QString applicationData() const override;
    QString temporary() const override;
    QString resources() const override;
    QString bundleContents() const override;
    QString preferences() const override;

private:
    QString executableFolder_;
};

} // namespace orvanel::platform
