// The option keys in the preferences store: strings for the prefix text and
// the pop-up rows, booleans for the switches.
#include "sorting/OptionsStorage.h"

#include "platform/PreferencesStore.h"

#include <QLatin1String>

#include <cmath>

namespace orvanel::sorting {

namespace {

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
    for (const OptionField& field : optionFields) {
        const QString key = QString::fromLatin1(field.key);
        if (field.text)
            store.setValue(key, options.*field.text);
        else if (field.row)
            store.setValue(key, QString::number(options.*field.row));
        else
            store.setValue(key, options.*field.on);
    }
    return store.synchronize();
}

SortOptions loadOptions(const platform::PreferencesStore& store)
{
    SortOptions options;
    for (const OptionField& field : optionFields) {
        const QString key = QString::fromLatin1(field.key);
        if (field.text) {
            if (const auto text = storedString(store, key))
                options.*field.text = *text;
        } else if (field.row) {
            loadRow(store, key, int(field.rows().size()), options.*field.row);
        } else {
            loadSwitch(store, key, options.*field.on);
        }
    }
    return options;
}

} // namespace orvanel::sorting
