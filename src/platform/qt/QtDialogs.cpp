#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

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

std::optional<QString> QtDialogs::chooseFileToOpen(const QString& startFolder,
                                                   const QList<FileType>& types)
{
    const QString path = QFileDialog::getOpenFileName(dialogParent(), QString(), startFolder,
                                                      nameFilters(types));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtDialogs::chooseFileToSave(const QString& startFolder,
                                                   const QString& suggestedName)
{
    const QString start = startFolder.isEmpty() ? suggestedName
                                                : startFolder + QLatin1Char('/') + suggestedName;
    const QString path = QFileDialog::getSaveFileName(dialogParent(), QString(), start);
    if (path.isEmpty())
        return std::nullopt;
    return path;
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
    const QString start = panel.startFolder.isEmpty() ? panel.suggestedName
                                                      : panel.startFolder + QLatin1Char('/') + panel.suggestedName;
    QStringList filters;
    for (const FileType& type : panel.types)
        filters << type.name;  // "Text File (*.txt)" carries its own pattern
    const QString caption = panel.title.isEmpty() ? panel.prompt : panel.title;
    const QString path = QFileDialog::getSaveFileName(dialogParent(), caption, start,
                                                      filters.join(QStringLiteral(";;")));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace orvanel::platform
