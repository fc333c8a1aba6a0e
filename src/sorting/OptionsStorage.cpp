// The nine option keys in the preferences store: strings for the prefix text
// and the two pop-up rows, booleans for the six switches.
#include "sorting/OptionsStorage.h"

#include "platform/PreferencesStore.h"

#include <QLatin1String>

#include <cmath>

namespace orvanel::sorting {

namespace {

const QString kIgnorePrefix = QStringLiteral("ignoreprefix");
const QString kSpiltBy = QStringLiteral("spiltby");
const QString kCaseChange = QStringLiteral("casechange");
const QString kSmartSort = QStringLiteral("smartsort");
const QString kCheckDups = QStringLiteral("checkdups");
const QString kAddAlphaHeader = QStringLiteral("addalphaheader");
const QString kGroupNumbers = QStringLiteral("groupnumbers");
const QString kAddIndexNo = QStringLiteral("addindexno");
const QString kAccentSort = QStringLiteral("accentsort");

std::optional<QString> storedString(const platform::PreferencesStore& store, const QString& key)
{
    const auto value = store.value(key);
    if (!value)
        return std::nullopt;
    if (const QString* text = std::get_if<QString>(&*value))
        return *text;
    return std::nullopt;
}

void loadSwitch(const platform::PreferencesStore& store, const QString& key, bool& target)
{
    const auto value = store.value(key);
    if (!value)
        return;
    if (const bool* on = std::get_if<bool>(&*value))
        target = *on;
}

// A stored row number: decimal text, a fraction truncated toward zero. Text
// that is no number, or a row the pop-up does not have, keeps the default.
void loadRow(const platform::PreferencesStore& store, const QString& key, int rows, int& target)
{
    const auto text = storedString(store, key);
    if (!text)
        return;
    bool ok = false;
    const double number = text->toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return;
    const double row = std::trunc(number);
    if (row < 0 || row >= rows)
        return;
    target = int(row);
}

} // namespace

platform::Result<void> saveOptions(platform::PreferencesStore& store, const SortOptions& options)
{
    store.setValue(kIgnorePrefix, options.ignoreprefix);
    store.setValue(kSpiltBy, QString::number(options.spiltby));
    store.setValue(kCaseChange, QString::number(options.casechange));
    store.setValue(kSmartSort, options.smartsort);
    store.setValue(kCheckDups, options.checkdups);
    store.setValue(kAddAlphaHeader, options.addalphaheader);
    store.setValue(kGroupNumbers, options.groupnumbers);
    store.setValue(kAddIndexNo, options.addindexno);
    store.setValue(kAccentSort, options.accentsort);
    return store.synchronize();
}

SortOptions loadOptions(const platform::PreferencesStore& store)
{
    SortOptions options;
    if (const auto text = storedString(store, kIgnorePrefix))
        options.ignoreprefix = *text;
    loadRow(store, kSpiltBy, int(spiltbyRowTexts().size()), options.spiltby);
    loadRow(store, kCaseChange, int(caseChangeRowTexts().size()), options.casechange);
    loadSwitch(store, kSmartSort, options.smartsort);
    loadSwitch(store, kCheckDups, options.checkdups);
    loadSwitch(store, kAddAlphaHeader, options.addalphaheader);
    loadSwitch(store, kGroupNumbers, options.groupnumbers);
    loadSwitch(store, kAddIndexNo, options.addindexno);
    loadSwitch(store, kAccentSort, options.accentsort);
    return options;
}

} // namespace orvanel::sorting
