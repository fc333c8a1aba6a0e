/*
 * Stages a real save failure in a folder called "case" under the given root and later checks that
 * the failed save left everything as it was. The constructor writes the target file with the old
 * bytes and then puts the failure in place: a 256 KB tmpfs filled to the last byte, a read-only
 * folder, a directory at the target path, or a target under a subfolder that does not exist. The
 * file-size limit is different: only save applies it, while the command runs. The constructor ends
 * by taking a listing of the folder, which nothingChanged compares against. The destructor
 * unmounts the tmpfs or gives the owner write permission back.
 */
#include "FailingSave.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace orvanel::testing {

namespace {

// The C library's message for an errno value, decoded from the local 8-bit encoding, so it reads
// as the system reports it.
QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when the file opened, every byte was written and the flush went through; a short
    // write on a full volume gives false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

// A small tmpfs on the folder, so that filling it is quick and harmless.
bool mountSmallVolume(const QString& folder)
{
    // The tmpfs hides whatever the folder held before, so files must be written after mounting;
    // without the privilege to mount this returns false.
    return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0755")
           == 0;
}

// Writes a filler file until the filesystem has no room left.
bool fillUp(const QString& folder)
{
    QFile filler(folder + QStringLiteral("/filler"));
    // Unbuffered, so each write goes to the filesystem at once and a full volume shows up as a
    // short write straight away.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {}
    // Any partly free block is used up byte by byte.
    while (filler.write("f", 1) == 1) {}
    // True whatever the loops wrote; only a failed open counts as failure here.
    return true;
}

// The RLIMIT_FSIZE soft limit in bytes during save; a write that would grow a file past it fails
// with EFBIG.
constexpr qint64 kFileSizeLimit = 2048;

} // namespace

// A readable name for test output; "?" for a value outside the enum.
const char* nameOf(SaveFailure failure)
{
    switch (failure) {
    case SaveFailure::FullDisk: return "full disk";
    case SaveFailure::FileSizeLimit: return "file-size limit";
    case SaveFailure::ReadOnlyFolder: return "read-only folder";
    case SaveFailure::DirectoryInTheWay: return "directory in the way";
    case SaveFailure::MissingFolder: return "missing folder";
    }
    return "?";
}

FailingSave::FailingSave(const QString& root, SaveFailure failure, const QString& fileName, const QByteArray& oldBytes)
    : failure_(failure)
    , folder_(root + QStringLiteral("/case"))
    , oldBytes_(oldBytes)
{
    // If this fails, target_ stays empty and unavailable() reports the case as not set up.
    if (!QDir().mkpath(folder_)) {
        unavailable_ = QStringLiteral("cannot make the folder");
        return;
    }
    target_ = folder_ + QLatin1Char('/') + fileName;
    switch (failure) {
    case SaveFailure::FullDisk:
        // The mount comes before the old file is written, because mounting would hide it; the file
        // goes in before the fill, so it survives while no room is left.
        if (!mountSmallVolume(folder_)) {
            unavailable_ = QStringLiteral("no permission to mount a small filesystem");
            return;
        }
        mounted_ = true;
        if (!writeBytes(target_, oldBytes) || !fillUp(folder_)) {
            unavailable_ = QStringLiteral("cannot fill the small filesystem");
            return;
        }
        expectedReason_ = systemText(ENOSPC);
        break;
    case SaveFailure::FileSizeLimit:
        // The old file is written without the limit; the limit is applied only inside save.
        writeBytes(target_, oldBytes);
        expectedReason_ = systemText(EFBIG);
        break;
    case SaveFailure::ReadOnlyFolder:
        if (::geteuid() == 0) {
            // Permissions do not bind the superuser: a read-only filesystem does.
            if (!mountSmallVolume(folder_)) {
                unavailable_ = QStringLiteral("no permission to mount a small filesystem");
                return;
            }
            mounted_ = true;
            writeBytes(target_, oldBytes);
            // Remounts the tmpfs read-only, which happens only after the old file has been written
            // onto it.
            if (::mount(nullptr, QFile::encodeName(folder_).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr)
                != 0) {
                unavailable_ = QStringLiteral("cannot make the small filesystem read-only");
                return;
            }
            // Qt refuses before trying, in its own words.
            expectedReason_ = QStringLiteral("is not writable");
        } else {
            writeBytes(target_, oldBytes);
            // The owner keeps read and search rights but loses write, so no entry can be created,
            // removed or renamed in the folder.
            QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner);
            expectedReason_ = systemText(EACCES);
        }
        break;
    case SaveFailure::DirectoryInTheWay:
        // The target path becomes a directory with one file in it, so the listing has content to
        // compare.
        QDir().mkpath(target_);
        writeBytes(target_ + QStringLiteral("/inside.txt"), oldBytes);
        expectedReason_ = QStringLiteral("Filename refers to a directory");
        break;
    case SaveFailure::MissingFolder:
        // The "missing" subfolder is never created, so nothing exists at the target.
        target_ = folder_ + QStringLiteral("/missing/") + fileName;
        expectedReason_ = systemText(ENOENT);
        break;
    }
    // Taken after the failure is set up, so the filler file and the staged files are part of the
    // baseline; on an early return this stays empty.
    before_ = listing();
}

FailingSave::~FailingSave()
{
    // A lazy detach, which succeeds even if something still holds the mount open.
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    // Only the non-superuser read-only case changed permissions, so only that case gives write
    // back.
    if (failure_ == SaveFailure::ReadOnlyFolder && !mounted_)
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void FailingSave::save(const std::function<void()>& saveCommand)
{
    // The other failures already live in the filesystem; only the size limit belongs to the
    // process and must be applied around the command.
    if (failure_ != SaveFailure::FileSizeLimit) {
        saveCommand();
        return;
    }
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered; the hard limit stays as it was, so the old soft value can be
    // set back.
    rlimit limited = old;
    limited.rlim_cur = kFileSizeLimit;
    // Without this the system ends the process at the first write past the limit.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limited);
    // If the command throws, the limit and the signal handler are restored before rethrowing, so
    // the test process is not left limited.
    try {
        saveCommand();
    } catch (...) {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        throw;
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
}

QString FailingSave::listing() const
{
    // Every file under the folder with its bytes, the filler's size aside.
    QStringList entries;
    QDirIterator it(folder_, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString entry = QDir(folder_).relativeFilePath(path);
        QFile file(path);
        // Directories and the filler appear by name only; a file holding "hello" appears as
        // "name=68656c6c6f".
        if (it.fileInfo().isFile() && it.fileName() != QLatin1String("filler") && file.open(QIODevice::ReadOnly))
            entry += QLatin1Char('=') + QString::fromLatin1(file.readAll().toHex());
        entries << entry;
    }
    // Sorted, so the order the iterator walks in does not affect the comparison.
    entries.sort();
    return entries.join(QLatin1Char('\n'));
}

bool FailingSave::nothingChanged() const
{
    // In these two cases there is no file at the target to compare, so the listing alone decides.
    if (failure_ != SaveFailure::DirectoryInTheWay && failure_ != SaveFailure::MissingFolder) {
        QFile file(target_);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != oldBytes_)
            return false;
    }
    return listing() == before_;
}

} // namespace orvanel::testing
