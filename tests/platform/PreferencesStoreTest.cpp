// The JSON preferences store: kinds kept, atomic writes, bad files read as empty.
#include "platform/JsonPreferencesStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using orvanel::platform::JsonPreferencesStore;
using orvanel::platform::PreferencesStore;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(JsonPreferencesStore, saveThenLoad_roundTripKeepsKinds)
{
    QTemporaryDir folder;
    {
        JsonPreferencesStore store(folder.path());
        store.setValue("text", QStringLiteral("A\nAn\nThé"));
        store.setValue("falseText", QStringLiteral("false"));
        store.setValue("on", true);
        store.setValue("off", false);
        store.setValue("empty", QString());
        ASSERT_TRUE(store.synchronize());
        EXPECT_EQ(store.filePath(), QDir(folder.path()).filePath("com.pellacor.orvanel.json"));
    }
    JsonPreferencesStore store(folder.path());
    EXPECT_EQ(store.value("text"), PreferencesStore::Value(QStringLiteral("A\nAn\nThé")));
    EXPECT_EQ(store.value("falseText"), PreferencesStore::Value(QStringLiteral("false")));
    EXPECT_EQ(store.value("on"), PreferencesStore::Value(true));
    EXPECT_EQ(store.value("off"), PreferencesStore::Value(false));
    EXPECT_EQ(store.value("empty"), PreferencesStore::Value(QString()));
    EXPECT_FALSE(store.value("missing").has_value());
}

TEST(JsonPreferencesStore, loadMissingFile_isEmpty)
{
    QTemporaryDir folder;
    JsonPreferencesStore store(folder.path() + "/not/yet/there");
    EXPECT_FALSE(store.value("smartsort").has_value());
    // Saving makes the folder.
    store.setValue("smartsort", true);
    EXPECT_TRUE(store.synchronize());
    EXPECT_EQ(JsonPreferencesStore(folder.path() + "/not/yet/there").value("smartsort"),
              PreferencesStore::Value(true));
}

TEST(JsonPreferencesStore, loadCorruptFile_isEmptyAndKeptUntilNextSave)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("com.pellacor.orvanel.json");
    for (const QByteArray& bad : {QByteArray("{\"smartsort\": tru"), QByteArray("[1, 2]"), QByteArray("\xff\xfe\x00"),
                                  QByteArray()}) {
        writeFile(path, bad);
        {
            JsonPreferencesStore store(folder.path());
            EXPECT_FALSE(store.value("smartsort").has_value());
            store.setValue("smartsort", false);
        }
        EXPECT_EQ(readAll(path), bad) << "a store that was not synchronised left the file alone";
    }
    JsonPreferencesStore store(folder.path());
    store.setValue("smartsort", false);
    ASSERT_TRUE(store.synchronize());
    EXPECT_EQ(JsonPreferencesStore(folder.path()).value("smartsort"), PreferencesStore::Value(false));
}

TEST(JsonPreferencesStore, valuesOfOtherKinds_readAsMissing)
{
    QTemporaryDir folder;
    writeFile(QDir(folder.path()).filePath("com.pellacor.orvanel.json"),
              R"({"number": 2, "null": null, "list": ["a"], "object": {}, "text": "x", "flag": true})");
    JsonPreferencesStore store(folder.path());
    for (const char* key : {"number", "null", "list", "object"})
        EXPECT_FALSE(store.value(key).has_value()) << key;
    EXPECT_EQ(store.value("text"), PreferencesStore::Value(QStringLiteral("x")));
    EXPECT_EQ(store.value("flag"), PreferencesStore::Value(true));
    // Saving keeps the keys it does not know.
    store.setValue("text", QStringLiteral("y"));
    ASSERT_TRUE(store.synchronize());
    JsonPreferencesStore reread(folder.path());
    EXPECT_EQ(reread.value("text"), PreferencesStore::Value(QStringLiteral("y")));
    EXPECT_EQ(reread.value("flag"), PreferencesStore::Value(true));
}

TEST(JsonPreferencesStore, unwritableFolder_reportsFailure)
{
    QTemporaryDir folder;
    const QString blocker = folder.path() + "/file";
    writeFile(blocker, "x");
    JsonPreferencesStore store(blocker + "/sub");
    store.setValue("k", true);
    EXPECT_FALSE(store.synchronize());
}

TEST(JsonPreferencesStore, noFolder_readsNothingAndSavingFails)
{
    JsonPreferencesStore store{QString()};
    store.setValue("k", true);
    EXPECT_EQ(store.value("k"), PreferencesStore::Value(true));
    EXPECT_FALSE(store.synchronize());
    EXPECT_FALSE(QFile::exists("com.pellacor.orvanel.json"));
}

TEST(JsonPreferencesStore, defaultFolder_isTheUsersConfigFolder)
{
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
