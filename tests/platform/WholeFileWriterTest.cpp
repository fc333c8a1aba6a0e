// Replacing a file whole: a save that fails in any way leaves the old file
// byte for byte and names the system's reason.
#include "platform/WholeFileWriter.h"

#include "../support/FailingSave.h"
#include "../support/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using orvanel::platform::writeWholeFile;
using orvanel::testing::FailingSave;
using orvanel::testing::fileBytes;
using orvanel::testing::SaveFailure;

namespace {

// Between the file-size limit (2 KB) and Qt's 16 KB write buffer: the size that
// an unchecked commit() lost.
QByteArray listOfTenKilobytes()
{
    // Stops at the first entry that reaches 10,240 bytes, so the list is just over 10 KB.
    QByteArray bytes;
    for (int i = 0; bytes.size() < 10 * 1024; ++i)
        bytes += "entry number " + QByteArray::number(i) + '\n';
    return bytes;
}

TEST(WholeFileWriter, replacesTheOldFileAndLeavesNoTemporaryFile)
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/list.txt";
    // The first write creates the file, the second replaces it whole.
    ASSERT_TRUE(writeWholeFile(path, "old\n").ok());
    const QByteArray bytes = listOfTenKilobytes();
    ASSERT_TRUE(writeWholeFile(path, bytes).ok());
    EXPECT_EQ(fileBytes(path), bytes);
    // Hidden entries are listed too, so no temporary file may be left beside the list.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.txt"});
    // An empty array is a valid write and leaves a zero-byte file.
    ASSERT_TRUE(writeWholeFile(path, QByteArray()).ok());
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST(WholeFileWriter, aFailedSaveKeepsTheOldFileAndNamesTheReason)
{
    const QByteArray bytes = listOfTenKilobytes();
    // Each failure gets its own temporary root; one the system cannot stage is noted and skipped.
    for (SaveFailure failure : {SaveFailure::FullDisk, SaveFailure::FileSizeLimit, SaveFailure::ReadOnlyFolder,
                                SaveFailure::DirectoryInTheWay, SaveFailure::MissingFolder}) {
        SCOPED_TRACE(nameOf(failure));
        QTemporaryDir root;
        FailingSave scene(root.path(), failure, "list.txt", "the old list\n");
        if (!scene.unavailable().isEmpty()) {
            std::printf("[ note ] %s not staged here: %s\n", nameOf(failure), qPrintable(scene.unavailable()));
            continue;
        }
        // written stays empty unless the callback ran, so the assertion also fails a save that
        // never called it.
        std::optional<orvanel::platform::Result<void>> written;
        scene.save([&] { written = writeWholeFile(scene.target(), bytes); });
        ASSERT_TRUE(written && !written->ok());
        EXPECT_TRUE(written->error().contains(scene.expectedReason())) << qPrintable(written->error());
        EXPECT_TRUE(scene.nothingChanged());
    }
}

} // namespace
