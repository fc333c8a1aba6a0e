#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace orvanel::platform {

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

QString QtDialogs::safeFileName(const QString& suggestedName)
{
    // A list title may hold a slash or start with dots: it names a file in the
    // start folder, never a path elsewhere.
    QString name = suggestedName;
    for (QChar& c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0) || c.category() == QChar::Other_Control)
            c = QLatin1Char('-');
    }
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.trimmed();
}

std::optional<QString> QtDialogs::openPanel(const OpenPanel& panel)
{
    const QString path = QFileDialog::getOpenFileName(dialogParent(), panel.prompt, panel.startFolder,
                                                      nameFilters(panel.types));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtDialogs::savePanel(const SavePanel& panel)
{
    const QString name = safeFileName(panel.suggestedName);
    const QString start = panel.startFolder.isEmpty() ? name : panel.startFolder + QLatin1Char('/') + name;
    QStringList filters;
    for (const FileType& type : panel.types)
        filters << type.name;  // "Text File (*.txt)" carries its own pattern
    const QString caption = panel.title.isEmpty() ? panel.prompt : panel.title;
    QFileDialog dialog(dialogParent(), caption, start, filters.join(QStringLiteral(";;")));
    // Qt's own panel: a system panel reached through Qt has no place for a prompt.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!panel.title.isEmpty())
        addPrompt(dialog, panel.prompt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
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
