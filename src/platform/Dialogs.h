// Modal conversations with the user: message boxes, Yes/No confirmations and
// the open and save panels. The Qt implementation shows real dialogs; tests
// use a scripted fake (tests/support) that answers in order and records.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvanel::platform {

enum class Answer { Yes, No };

struct Confirmation {
    QString title;       // window title of the dialog
    QString message;     // the bold first line
    QString explanation; // the smaller text below it
    Answer defaultAnswer = Answer::Yes;
};

struct FileType {
    QString name;           // "Rich Text Format", "Text"
    QStringList extensions; // without dots: {"rtf"}
};

// Everything an open or save panel shows; the texts are shown where the
// platform's panel has room.
struct OpenPanel {
    QString startFolder;
    QString prompt;
    QList<FileType> types;
};

struct SavePanel {
    QString startFolder;
    QString prompt;
    QString title;
    QList<FileType> types;
    QString suggestedName;
};

// The name of one file in the panel's folder, made from a suggested name:
// only what no file name can hold ("/" and NUL) is replaced, by "-"; spaces
// and dots stay. "." and "..", which name folders, give no name.
inline QString fileNameFrom(const QString& suggestedName)
{
    QString name = suggestedName;
    for (QChar& c : name) {
        if (c == QLatin1Char('/') || c == QChar(0))
            c = QLatin1Char('-');
    }
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message box with the text alone and one "OK" button.
    virtual void showMessage(const QString& text) = 0;

    // "Yes" as the action button, "No" as the alternate, no cancel button.
    virtual Answer confirm(const Confirmation& confirmation) = 0;

    // The chosen file; empty when the user cancels. A file chosen in a save
    // panel with types has an extension of one of them, so that an open panel
    // of those types shows it.
    virtual std::optional<QString> openPanel(const OpenPanel& panel) = 0;
    virtual std::optional<QString> savePanel(const SavePanel& panel) = 0;
};

} // namespace orvanel::platform
