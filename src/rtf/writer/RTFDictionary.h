// A text-to-text dictionary that lists its keys in the order they were first
// added; the writer's font and colour tables are numbered in that order.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace orvanel::rtf {

// Thrown by RTFDictionary::value (and so by the writer's font and colour
// lookups) for a key the dictionary does not hold.
class RTFMissingKeyError : public std::out_of_range {
public:
    explicit RTFMissingKeyError(const QString& key);
    const QString& key() const { return missingKey; }

private:
    QString missingKey;
};

class RTFDictionary {
public:
    void removeAll();
    // Adds the key at the end of the listing when absent, else replaces its value
    // and keeps its place.
    void setValue(const QString& key, const QString& value);
    // Throws RTFMissingKeyError when the key is absent.
    QString value(const QString& key) const;
    bool hasKey(const QString& key) const { return values.contains(key); }
    void remove(const QString& key);
    qsizetype keyCount() const { return order.size(); }
    const QStringList& keys() const { return order; }

private:
    QStringList order;
    QHash<QString, QString> values;
};

} // namespace orvanel::rtf
