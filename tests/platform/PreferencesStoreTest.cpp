// The JSON preferences store: kinds kept, atomic writes, bad files read as empty.
#include "platform/JsonPreferencesStore.h"

#include "../support/FailingSave.h"
#include "../support/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

using orvanel::platform::JsonPreferencesStore;
using orvanel::platform::PreferencesStore;
using orvanel::testing::FailingSave;
using orvanel::testing::fileBytes;
using orvanel::testing::SaveFailure;
using orvanel::testing::writeFileBytes;

namespace {

TEST(JsonPreferencesStore, saveThenLoadRoundTripKeepsKinds)
{
    QTemporaryDir folder;
    {
        // The inner block destroys this store before the second one is built on the same folder,
        // so every value read below must come from the saved file and not from memory.
        JsonPreferencesStore store(folder.path());
        // The text "false" sits beside real booleans to show that a string and a flag of the same
        // spelling keep their own kinds, and the empty string must come back as present.
        store.setValue("text", QStringLiteral("A\nAn\nThé"));
        store.setValue("falseText", QStringLiteral("false"));
        store.setValue("on", true);
        store.setValue("off", false);
        store.setValue("empty", QString());
        ASSERT_TRUE(store.synchronize().ok());
        // filePath() is the folder joined with the fixed preferences file name; the corrupt-file
        // tests below build the same path by hand and rely on this.
        EXPECT_EQ(store.filePath(), QDir(folder.path()).filePath("com.pellacor.orvanel.json"));
    }
    JsonPreferencesStore store(folder.path());
    EXPECT_EQ(store.value("text"), PreferencesStore::Value(QStringLiteral("A\nAn\nThé")));
    EXPECT_EQ(store.value("falseText"), PreferencesStore::Value(QStringLiteral("false")));
    EXPECT_EQ(store.value("on"), PreferencesStore::Value(true));
    EXPECT_EQ(store.value("off"), PreferencesStore::Value(false));
    EXPECT_EQ(store.value("empty"), PreferencesStore::Value(QString()));
    // A key never set yields an empty optional, which differs from the empty string stored under
    // "empty".
    EXPECT_FALSE(store.value("missing").has_value());
}

TEST(JsonPreferencesStore, loadMissingFileIsEmpty)
{
    QTemporaryDir folder;
    // The folder is three levels below one that exists, so there is no file: reading gives no
    // values instead of failing.
    JsonPreferencesStore store(folder.path() + "/not/yet/there");
    EXPECT_FALSE(store.value("smartsort").has_value());
    // Saving makes the folder.
    store.setValue("smartsort", true);
    EXPECT_TRUE(store.synchronize().ok());
    // A fresh store on the same path reads the value back, which shows that synchronize() created
    // the missing folders as well as the file.
    EXPECT_EQ(JsonPreferencesStore(folder.path() + "/not/yet/there").value("smartsort"), PreferencesStore::Value(true));
}

TEST(JsonPreferencesStore, loadCorruptFileIsEmptyAndKeptAsDamagedAtTheFirstSave)
{
    // Each case is a file the store cannot take as its preferences, the last being zero bytes;
    // each must read as empty and be kept aside only once a save happens.
    const QByteArray cases[] = {QByteArray("{\"smartsort\": tru"), QByteArray("[1, 2]"), QByteArray("\xff\xfe\x00"),
                                QByteArray()};
    for (const QByteArray& bad : cases) {
        // The bytes are traced in hex because some cases cannot be printed as text.
        SCOPED_TRACE(bad.toHex().toStdString());
        // A fresh folder per case, so a ".damaged" file left by an earlier case cannot change the
        // name the next one gets.
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath("com.pellacor.orvanel.json");
        ASSERT_TRUE(writeFileBytes(path, bad));
        {
            JsonPreferencesStore store(folder.path());
            EXPECT_FALSE(store.value("smartsort").has_value());
            store.setValue("smartsort", false);
        }
        // Destroying a store that only had setValue() called leaves the file byte for byte as it
        // was: nothing is written without synchronize().
        EXPECT_EQ(fileBytes(path), bad) << "a store that was not synchronised left the file alone";
        EXPECT_FALSE(QFile::exists(path + ".damaged"));

        JsonPreferencesStore store(folder.path());
        store.setValue("smartsort", false);
        {
            const auto saved = store.synchronize();
            ASSERT_TRUE(saved.ok()) << qPrintable(saved.error());
        }
        // The first save keeps the unreadable bytes under the file path plus ".damaged", reports
        // that path, and then writes a good file in their place.
        EXPECT_EQ(store.damagedFilePath(), path + ".damaged");
        EXPECT_EQ(fileBytes(path + ".damaged"), bad);
        EXPECT_EQ(JsonPreferencesStore(folder.path()).value("smartsort"), PreferencesStore::Value(false));

        // Later saves write over the good file only; the damaged one stays as kept.
        store.setValue("smartsort", true);
        ASSERT_TRUE(store.synchronize().ok());
        // The second save replaces a file that is now readable, so the kept copy is left
        // untouched.
        EXPECT_EQ(fileBytes(path + ".damaged"), bad);
    }
}

TEST(JsonPreferencesStore, aSecondDamagedFileIsKeptBesideTheFirst)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("com.pellacor.orvanel.json");
    const QByteArray damaged[] = {QByteArray("{\"smartsort\": tru"), QByteArray("[1, 2]"), QByteArray("{\"a\":")};
    // Numbering starts at ".damaged" with no number, then ".2" and ".3"; there is no ".damaged.1".
    const QString keptAs[] = {path + ".damaged", path + ".damaged.2", path + ".damaged.3"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(writeFileBytes(path, damaged[i]));
        JsonPreferencesStore store(folder.path());
        store.setValue("smartsort", false);
        {
            const auto saved = store.synchronize();
            ASSERT_TRUE(saved.ok()) << qPrintable(saved.error());
        }
        EXPECT_EQ(store.damagedFilePath(), keptAs[i]);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fileBytes(keptAs[i]), damaged[i]) << qPrintable(keptAs[i]);
    // No fourth copy exists, so each of the three saves kept exactly one file.
    EXPECT_FALSE(QFile::exists(path + ".damaged.4"));
    EXPECT_EQ(JsonPreferencesStore(folder.path()).value("smartsort"), PreferencesStore::Value(false));
}

TEST(JsonPreferencesStore, aGoodFileIsNeverKeptAsDamaged)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("com.pellacor.orvanel.json");
    // A readable file is the control case: it loads, and saving it makes no ".damaged" copy.
    ASSERT_TRUE(writeFileBytes(path, "{\"smartsort\": true}"));
    JsonPreferencesStore store(folder.path());
    EXPECT_EQ(store.value("smartsort"), PreferencesStore::Value(true));
    ASSERT_TRUE(store.synchronize().ok());
    EXPECT_FALSE(QFile::exists(path + ".damaged"));
}

TEST(JsonPreferencesStore, aFailedSaveKeepsTheOldFileAndSaysWhy)
{
    QByteArray old = "{\n    \"smartsort\": true\n}\n";
    for (SaveFailure failure : {SaveFailure::FullDisk, SaveFailure::FileSizeLimit, SaveFailure::ReadOnlyFolder,
                                SaveFailure::DirectoryInTheWay}) {
        SCOPED_TRACE(nameOf(failure));
        QTemporaryDir root;
        FailingSave scene(root.path(), failure, "com.pellacor.orvanel.json", old);
        // When FailingSave reports that it cannot stage this failure here, the case is printed as
        // a note and skipped instead of failing.
        if (!scene.unavailable().isEmpty()) {
            std::printf("[ note ] %s not staged here: %s\n", nameOf(failure), qPrintable(scene.unavailable()));
            continue;
        }
        JsonPreferencesStore store(scene.folder());
        // Long enough to pass the file-size limit, short enough to sit in one write buffer.
        store.setValue("ignoreprefix", QString(6000, QLatin1Char('A')));
        store.setValue("smartsort", false);
        // Held in an optional so the assert can tell a callback that never ran from a save that
        // returned.
        std::optional<orvanel::platform::Result<void>> saved;
        // synchronize() runs inside the callback handed to scene.save, and the result is captured
        // by reference.
        scene.save([&] { saved = store.synchronize(); });
        ASSERT_TRUE(saved && !saved->ok());
        EXPECT_TRUE(saved->error().contains(scene.expectedReason())) << qPrintable(saved->error());
        // Besides reporting the expected reason, the failed save must leave the scene as
        // FailingSave staged it.
        EXPECT_TRUE(scene.nothingChanged());
    }
}

TEST(JsonPreferencesStore, valuesOfOtherKindsReadAsMissing)
{
    QTemporaryDir folder;
    // The file holds kinds the store does not model (number, null, list, object) beside one string
    // and one flag.
    ASSERT_TRUE(
        writeFileBytes(QDir(folder.path()).filePath("com.pellacor.orvanel.json"),
                       R"({"number": 2, "null": null, "list": ["a"], "object": {}, "text": "x", "flag": true})"));
    JsonPreferencesStore store(folder.path());
    for (const char* key : {"number", "null", "list", "object"})
        EXPECT_FALSE(store.value(key).has_value()) << key;
    EXPECT_EQ(store.value("text"), PreferencesStore::Value(QStringLiteral("x")));
    EXPECT_EQ(store.value("flag"), PreferencesStore::Value(true));
    // Saving keeps the keys it does not know.
    store.setValue("text", QStringLiteral("y"));
    ASSERT_TRUE(store.synchronize().ok());
    JsonPreferencesStore reread(folder.path());
    EXPECT_EQ(reread.value("text"), PreferencesStore::Value(QStringLiteral("y")));
    // "flag" was never set through this store, yet it survives the save, so keys are carried
    // through and not rebuilt from what was set.
    EXPECT_EQ(reread.value("flag"), PreferencesStore::Value(true));
}

TEST(JsonPreferencesStore, unwritableFolderReportsFailure)
{
    QTemporaryDir folder;
    const QString blocker = folder.path() + "/file";
    ASSERT_TRUE(writeFileBytes(blocker, "x"));
    // A plain file stands where a folder is needed, so the folder blocker/sub cannot be made.
    JsonPreferencesStore store(blocker + "/sub");
    store.setValue("k", true);
    const auto saved = store.synchronize();
    EXPECT_FALSE(saved.ok());
    // The error must equal the system's message for ENOTDIR exactly, converted from the local
    // 8-bit encoding.
    EXPECT_EQ(saved.error(), QString::fromLocal8Bit(std::strerror(ENOTDIR))) << qPrintable(saved.error());
}

TEST(JsonPreferencesStore, noFolderReadsNothingAndSavingFails)
{
    // An empty folder: values still live in memory, but there is nowhere to save.
    JsonPreferencesStore store{QString()};
    store.setValue("k", true);
    EXPECT_EQ(store.value("k"), PreferencesStore::Value(true));
    EXPECT_FALSE(store.synchronize().ok());
    // Saving must not fall back to a file in the current directory.
    EXPECT_FALSE(QFile::exists("com.pellacor.orvanel.json"));
}

TEST(JsonPreferencesStore, defaultFolderIsTheUsersConfigFolder)
{
    // The variable is saved and restored after the check; isNull() tells an unset variable from
    // one set to empty, so each is put back as it was.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    EXPECT_EQ(JsonPreferencesStore::defaultFolder(), folder.path());
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);
}

} // namespace
