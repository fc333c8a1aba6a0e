// Folders where saving a file really fails, one per way a save goes wrong:
// a full filesystem, a file-size limit, a read-only folder, a directory where
// the file should be and a folder that does not exist. The tests save into
// them through the program's own commands and check that nothing was lost.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace orvanel::testing {

enum class SaveFailure { FullDisk, FileSizeLimit, ReadOnlyFolder, DirectoryInTheWay, MissingFolder };

const char* nameOf(SaveFailure failure);

class FailingSave {
public:
    // Lays out the case under `root`: the file `fileName` holding `oldBytes`
    // (no file for a missing folder, a directory with one file in it in the
    // way), then makes writing there fail.
    FailingSave(const QString& root, SaveFailure failure, const QString& fileName, const QByteArray& oldBytes);
    ~FailingSave();
    FailingSave(const FailingSave&) = delete;
    FailingSave& operator=(const FailingSave&) = delete;

    // Empty when the case is set up; otherwise why this system cannot stage it.
    QString unavailable() const { return unavailable_; }
    QString folder() const { return folder_; }
    QString target() const { return target_; }
    // Words of the reason a save must name, as the system or Qt gives them.
    QString expectedReason() const { return expectedReason_; }

    // Runs the save with the failure in force (the file-size limit holds only
    // while it runs, so the test's own files are not limited).
    void save(const std::function<void()>& saveCommand);

    // True when what was at the target before is there unchanged and nothing
    // else appeared in the folder (no stray temporary file).
    bool nothingChanged() const;

private:
    QString listing() const;

    SaveFailure failure_;
    QString folder_;
    QString target_;
    QByteArray oldBytes_;
    QString before_;
    QString expectedReason_;
    QString unavailable_;
    bool mounted_ = false;
    bool limited_ = false;
};

} // namespace orvanel::testing
