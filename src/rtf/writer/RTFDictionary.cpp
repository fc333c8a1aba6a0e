// Ordered text dictionary of the RTF writer.
#include "rtf/writer/RTFDictionary.h"

namespace orvanel::rtf {

// The message holds the key converted with toStdString for std::out_of_range, while key() hands
// back the key exactly as it was given.
RTFMissingKeyError::RTFMissingKeyError(const QString& key)
    : std::out_of_range("RTF writer: no entry for \"" + key.toStdString() + "\"")
    , missingKey(key)
{
}

void RTFDictionary::removeAll()
{
    order.clear();
    values.clear();
}

// Only a key that is not yet present is appended to order. A repeated setValue therefore keeps the
// key's first place, which fixes the numbering of the writer's font and colour tables.
void RTFDictionary::setValue(const QString& key, const QString& value)
{
    auto found = values.find(key);
    if (found == values.end()) {
        order.append(key);
        values.insert(key, value);
    } else {
        *found = value;
    }
}

QString RTFDictionary::value(const QString& key) const
{
    auto found = values.constFind(key);
    if (found == values.constEnd())
        throw RTFMissingKeyError(key);
    return *found;
}

void RTFDictionary::remove(const QString& key)
{
    // order is touched only when the hash really held the key, so removing an absent key changes
    // nothing.
    if (values.remove(key))
        order.removeOne(key);
}

} // namespace orvanel::rtf
