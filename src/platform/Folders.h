// The special folders the program reads and writes. Tests point every one of
// them at a fresh temporary directory.
#pragma once

#include <QString>

namespace orvanel::platform {

class Folders {
public:
    virtual ~Folders() = default;
    virtual QString documents() const = 0;       // start folder of the file panels
    virtual QString applicationData() const = 0; // holds <bundle id>/sortedlist.db
    virtual QString temporary() const = 0;
    virtual QString resources() const = 0;      // images and the help document
    virtual QString bundleContents() const = 0; // the folder holding Info.plist
    virtual QString preferences() const = 0;    // where the preferences store keeps its file
};

} // namespace orvanel::platform
