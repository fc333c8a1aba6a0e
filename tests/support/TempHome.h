// A fresh temporary home for one test: every special folder and the
// preferences store point inside it, and it is removed afterwards.
#pragma once

#include "platform/Folders.h"

#include <QTemporaryDir>

namespace orvanel::testing {

class TempHome : public platform::Folders {
public:
    TempHome();
    bool isValid() const { return root_.isValid(); }
    QString path() const { return root_.path(); }

    QString documents() const override;
    QString applicationData() const override;
    QString temporary() const override;
    QString resources() const override;
    QString bundleContents() const override;
    QString preferences() const override;

    // Writes Contents/Info.plist with the given bundle identifier.
    void writeInfoPlist(const QString& bundleIdentifier) const;

private:
    QString sub(const char* name) const;
    QTemporaryDir root_;
};

} // namespace orvanel::testing
