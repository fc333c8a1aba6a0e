// Storing the nine option keys and loading them back, including bad values.
#include "sorting/OptionsStorage.h"
#include "platform/JsonPreferencesStore.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QTemporaryDir>

using namespace orvanel;
using sorting::SortOptions;

namespace {

// In-memory preferences store for these tests. It keeps values in a map, logs each key in the
// order setValue received it, and counts synchronize calls. When failure is set, synchronize fails
// with that reason, so tests can check both what saveOptions wrote and how it reports errors.
class MapStore : public platform::PreferencesStore {
public:
    QMap<QString, Value> values;
    QStringList writeOrder;
    int synchronizations = 0;
    std::optional<QString> failure; // set: synchronising fails for this reason
    std::optional<Value> value(const QString& key) const override
    {
        // A missing key must give nullopt rather than a default Value, so loadOptions can tell an
        // absent key from a stored one.
        if (!values.contains(key))
            return std::nullopt;
        return values.value(key);
    }
    void setValue(const QString& key, const Value& value) override
    {
        values.insert(key, value);
        // Appends on every write, so a key written twice would show up twice in the order.
        writeOrder << key;
    }
    platform::Result<void> synchronize() override
    {
        ++synchronizations;
        // Any set reason fails, even an empty one; the loop below relies on that.
        if (failure)
            return platform::fail(*failure);
        return {};
    }
};

TEST(OptionsStorage, firstRunGivesTheLayoutDefaults)
{
    // An empty store has no keys, so every option keeps its default: prefixes "A", "An" and "The"
    // separated by carriage returns, both number options 0, smart and accented sort on, and the
    // four other flags off.
    const SortOptions options = sorting::loadOptions(MapStore());
    EXPECT_EQ(options.ignoreprefix, QStringLiteral("A\rAn\rThe"));
    EXPECT_EQ(options.casechange, 0);
    EXPECT_EQ(options.spiltby, 0);
    EXPECT_TRUE(options.smartsort);
    EXPECT_TRUE(options.accentsort);
    EXPECT_FALSE(options.checkdups || options.addalphaheader || options.groupnumbers || options.addindexno);
}

TEST(OptionsStorage, saveWritesAllNineKeysInOrderWithTheirKindsThenSynchronizesOnce)
{
    // The two number options are stored as text ("3", "0") and the flags as bools. An empty prefix
    // list is written as an empty string rather than skipped. Loading the map back must give the
    // same options.
    MapStore store;
    SortOptions options;
    options.ignoreprefix = QString();
    options.casechange = 3;
    options.checkdups = true;
    EXPECT_TRUE(sorting::saveOptions(store, options).ok());
    EXPECT_EQ(store.writeOrder, (QStringList{"ignoreprefix", "spiltby", "casechange", "smartsort", "checkdups",
                                             "addalphaheader", "groupnumbers", "addindexno", "accentsort"}));
    EXPECT_EQ(store.synchronizations, 1);
    EXPECT_EQ(std::get<QString>(store.values.value("ignoreprefix")), QString());
    EXPECT_EQ(std::get<QString>(store.values.value("casechange")), QStringLiteral("3"));
    EXPECT_EQ(std::get<QString>(store.values.value("spiltby")), QStringLiteral("0"));
    EXPECT_EQ(std::get<bool>(store.values.value("checkdups")), true);
    EXPECT_EQ(sorting::loadOptions(store), options);
}

TEST(OptionsStorage, saveAnswersWhySynchronizingFailed)
{
    // The empty reason checks that an empty error text still counts as a failure and is passed
    // through unchanged.
    for (const QString& reason : {QStringLiteral("No space left on device"), QString()}) {
        MapStore store;
        store.failure = reason;
        const platform::Result<void> answer = sorting::saveOptions(store, SortOptions{});
        ASSERT_FALSE(answer.ok()) << qPrintable(reason);
        EXPECT_EQ(answer.error(), reason);
        // saveOptions synchronizes exactly once, even when that fails.
        EXPECT_EQ(store.synchronizations, 1);
    }
}

TEST(OptionsStorage, storedRowTexts)
{
    struct Case {
        const char* stored;
        int casechange;
    };
    // Stored text is read as a number and cut to an integer: "2.9" gives 2, " 3 " gives 3 and
    // "1e0" gives 1. "5", "-1", "abc", "", "nan" and "99999999999" all fall back to 0.
    for (const Case& c : {Case{"4", 4}, Case{"2.9", 2}, Case{"0", 0}, Case{" 3 ", 3}, Case{"5", 0}, Case{"-1", 0},
                          Case{"abc", 0}, Case{"", 0}, Case{"1e0", 1}, Case{"nan", 0}, Case{"99999999999", 0}}) {
        MapStore store;
        store.values.insert("casechange", QString::fromUtf8(c.stored));
        EXPECT_EQ(sorting::loadOptions(store).casechange, c.casechange) << c.stored;
    }
    MapStore spilt;
    spilt.values.insert("spiltby", QStringLiteral("2"));
    // spiltby accepts "1", but "2" falls back to 0.
    EXPECT_EQ(sorting::loadOptions(spilt).spiltby, 0);
    spilt.values.insert("spiltby", QStringLiteral("1"));
    EXPECT_EQ(sorting::loadOptions(spilt).spiltby, 1);
}

TEST(OptionsStorage, valueOfWrongKindKeepsItsDefaultWhileOthersLoad)
{
    // Each key is judged on its own. A bool for casechange, the text "false" for smartsort and a
    // bool for ignoreprefix keep their defaults, while the well-kinded accentsort, addindexno and
    // spiltby still load.
    MapStore store;
    store.values.insert("casechange", true);
    store.values.insert("smartsort", QStringLiteral("false"));
    store.values.insert("ignoreprefix", false);
    store.values.insert("accentsort", false);
    store.values.insert("addindexno", true);
    store.values.insert("spiltby", QStringLiteral("1"));
    const SortOptions options = sorting::loadOptions(store);
    EXPECT_EQ(options.casechange, 0);
    EXPECT_TRUE(options.smartsort);
    EXPECT_EQ(options.ignoreprefix, SortOptions().ignoreprefix);
    EXPECT_FALSE(options.accentsort);
    EXPECT_TRUE(options.addindexno);
    EXPECT_EQ(options.spiltby, 1);
}

TEST(OptionsStorage, roundTripThroughTheJsonStoreKeepsEveryOption)
{
    QTemporaryDir folder;
    SortOptions options;
    // Newlines, an empty line and a trailing space in the prefix list must survive the JSON round
    // trip.
    options.ignoreprefix = QStringLiteral("Le\nLa\n\nDie ");
    options.spiltby = 1;
    options.casechange = 4;
    options.smartsort = false;
    options.checkdups = options.addalphaheader = options.groupnumbers = options.addindexno = true;
    options.accentsort = false;
    {
        // The block ends this store's life before a second store reads the same folder, so the
        // check covers what the first one left there.
        platform::JsonPreferencesStore store(folder.path());
        ASSERT_TRUE(sorting::saveOptions(store, options).ok());
    }
    platform::JsonPreferencesStore reread(folder.path());
    EXPECT_EQ(sorting::loadOptions(reread), options);

    // An emptied prefix list is stored and comes back empty.
    options.ignoreprefix = QString();
    // Saves through the store that read the folder, then reads with a fresh one, so the empty
    // string must have been written to the folder.
    ASSERT_TRUE(sorting::saveOptions(reread, options).ok());
    EXPECT_EQ(sorting::loadOptions(platform::JsonPreferencesStore(folder.path())).ignoreprefix, QString());
}

} // namespace
