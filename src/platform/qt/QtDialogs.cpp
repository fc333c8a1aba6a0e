#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>
#include <utility>
#include <vector>

namespace orvanel::platform {

void QtDialogs::makeRoomForTitle(QMessageBox& box)
{
    // A window manager gives a small box a title bar no wider than the box,
    // less its buttons; a short message would leave the title cut to "O...el".
    // The title bar's font and buttons are the window manager's own, so the
    // room is reckoned generously from the application's font.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QFontMetrics metrics(QApplication::font());
    const int titleBarButtons = 4 * 2 * metrics.height();
    const int width = metrics.horizontalAdvance(box.windowTitle()) * 2 + titleBarButtons;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

QWidget* QtDialogs::dialogParent()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return QApplication::activeModalWidget();
}

void QtDialogs::showMessage(const QString& text)
{
    QMessageBox box(dialogParent());
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    makeRoomForTitle(box);
    box.exec();
}

void QtDialogs::showWarning(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    makeRoomForTitle(box);
    box.exec();
}

Answer QtDialogs::confirm(const Confirmation& confirmation)
{
    QMessageBox box(dialogParent());
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(confirmation.title);
    box.setText(confirmation.message);
    box.setInformativeText(confirmation.explanation);
    QPushButton* yes = box.addButton(QStringLiteral("Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.setDefaultButton(confirmation.defaultAnswer == Answer::Yes ? yes : no);
    // Escape and the window's close button mean "No": there is no cancel button.
    box.setEscapeButton(no);
    makeRoomForTitle(box);
    box.exec();
    return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

QString QtDialogs::nameFilters(const QList<FileType>& types)
{
    QStringList filters;
    QStringList all;
    for (const FileType& type : types) {
        QStringList patterns;
        for (const QString& extension : type.extensions) {
            // Both spellings, so "LIST.RTF" shows up where the panel matches case.
            patterns << QStringLiteral("*.") + extension.toLower();
            if (extension.toUpper() != extension.toLower())
                patterns << QStringLiteral("*.") + extension.toUpper();
        }
        all << patterns;
        filters << QStringLiteral("%1 (%2)").arg(type.name, patterns.join(QLatin1Char(' ')));
    }
    if (types.size() > 1)
        filters.prepend(QStringLiteral("Lists (%1)").arg(all.join(QLatin1Char(' '))));
    return filters.join(QStringLiteral(";;"));
}

namespace {

// Qt's panel reads a typed name holding double quotes as a list of names and
// one that starts with "~" as a home folder. The suggested name is one file in
// the panel's folder: accepted as shown, it is saved as shown. Anything the
// user types is read as Qt reads it.
//
// A file is saved with an extension its types list, so that the open panel,
// which shows files by extension, finds it again: a name without one gets the
// default suffix. Qt's panel adds that only to a name with no dot at all;
// here "v1.2 notes" and ".hidden" get it too, while "list.TXT" keeps its own.
class SaveFileDialog : public QFileDialog {
public:
    SaveFileDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                   QString suggested, QStringList extensions)
        : QFileDialog(parent, caption, folder, filter)
        , suggested_(std::move(suggested))
        , extensions_(std::move(extensions))
    {
    }

    QString chosen() const
    {
        if (!literal_.isEmpty())
            return literal_;
        return selectedFiles().value(0);
    }

    void accept() override
    {
        auto* nameEdit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = nameEdit ? nameEdit->text() : QString();
        const QString literal = directory().absoluteFilePath(typed);
        if (suggested_.isEmpty() || typed != suggested_) {
            // Shown as it will be saved, so that Qt asks before replacing that file.
            if (nameEdit && !typed.contains(QLatin1Char('"')) && !typed.startsWith(QLatin1Char('~'))
                && lacksListedExtension(literal))
                nameEdit->setText(typed + QLatin1Char('.') + defaultSuffix());
            QFileDialog::accept();
            return;
        }
        if (QFileInfo(literal).isDir()) {
            setDirectory(literal);
            return;
        }
        const QString file = lacksListedExtension(literal) ? literal + QLatin1Char('.') + defaultSuffix() : literal;
        if (selectedFiles() == QStringList{file}) {
            QFileDialog::accept();
            return;
        }
        const QFileInfo info(file);
        if (info.isDir()) {
            setDirectory(file);
            return;
        }
        if (info.exists()
            && QMessageBox::warning(
                   this, windowTitle(),
                   QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                   != QMessageBox::Yes)
            return;
        literal_ = file;
        QDialog::accept();
    }

private:
    // Whether a file (not a folder) of that path would be saved without an
    // extension of the panel's types, while there is a default suffix to add.
    bool lacksListedExtension(const QString& path) const
    {
        const QFileInfo info(path);
        if (defaultSuffix().isEmpty() || info.fileName().isEmpty() || info.isDir())
            return false;
        return info.fileName().lastIndexOf(QLatin1Char('.')) < 0
               || !extensions_.contains(info.suffix(), Qt::CaseInsensitive);
    }

    QString suggested_;
    QStringList extensions_;
    QString literal_;
};

// The folder itself, or the nearest folder above it that exists (an account
// may have no Documents folder): a panel told of a missing one opens elsewhere.
QString existingFolder(const QString& folder)
{
    QString path = folder;
    while (!path.isEmpty() && !QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            return QString();
        path = parent;
    }
    return path;
}

} // namespace

std::optional<QString> QtDialogs::openPanel(const OpenPanel& panel)
{
    const QString path = QFileDialog::getOpenFileName(dialogParent(), panel.prompt, existingFolder(panel.startFolder),
                                                      nameFilters(panel.types));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtDialogs::savePanel(const SavePanel& panel)
{
    // A list title names a file in the start folder, never a path elsewhere.
    const QString name = fileNameFrom(panel.suggestedName);
    QStringList filters;
    for (const FileType& type : panel.types)
        filters << type.name; // "Text File (*.txt)" carries its own pattern
    const QString caption = panel.title.isEmpty() ? panel.prompt : panel.title;
    const QString folder = existingFolder(panel.startFolder);
    QStringList extensions;
    for (const FileType& type : panel.types)
        extensions << type.extensions;
    SaveFileDialog dialog(dialogParent(), caption, folder, filters.join(QStringLiteral(";;")), name, extensions);
    // Qt's own panel: a system panel reached through Qt has no place for a prompt.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The chosen type's first extension is added to a name without one.
    auto useSuffixOf = [&](qsizetype type) {
        dialog.setDefaultSuffix(type >= 0 && type < panel.types.size() ? panel.types[type].extensions.value(0)
                                                                       : QString());
    };
    useSuffixOf(0);
    QObject::connect(&dialog, &QFileDialog::filterSelected,
                     [&](const QString& filter) { useSuffixOf(filters.indexOf(filter)); });
    // Named apart from the folder: a start path of folder and name would open
    // a folder of that name instead of offering the name.
    if (!name.isEmpty())
        dialog.selectFile(folder.isEmpty() ? name : QDir(folder).filePath(name));
    if (!panel.title.isEmpty())
        addPrompt(dialog, panel.prompt);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QString path = dialog.chosen();
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

void QtDialogs::addPrompt(QFileDialog& dialog, const QString& prompt)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid || prompt.isEmpty())
        return;
    // Every row of the panel moves down one, so the prompt heads it.
    struct Placed {
        QLayoutItem* item;
        int row, column, rowSpan, columnSpan;
    };
    std::vector<Placed> placed;
    while (grid->count() > 0) {
        Placed p{};
        grid->getItemPosition(0, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
        p.item = grid->takeAt(0);
        placed.push_back(p);
    }
    for (const Placed& p : placed)
        grid->addItem(p.item, p.row + 1, p.column, p.rowSpan, p.columnSpan);
    auto* label = new QLabel(prompt, &dialog);
    label->setObjectName(QStringLiteral("prompt"));
    label->setWordWrap(true);
    grid->addWidget(label, 0, 0, 1, std::max(1, grid->columnCount()));
}

} // namespace orvanel::platform
