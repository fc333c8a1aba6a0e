// Starts the program's windows as the program does and writes a picture of
// each: both tabs of the main window, the preferences sheet and the About
// window, in the light or the dark palette. Under X11 it also photographs
// the screen where the preferences and About windows stand over the main
// window, which shows whether the desktop lets it show through them.
//
//   orvanel_screenshots <output folder> [light|dark] [desktop font size in points, 0 for
//                       the default] [screen picture name suffix]
#include "documents/SavedLists.h"
#include "documents/widgets/ListDocuments.h"
#include "platform/Folders.h"
#include "platform/JsonPreferencesStore.h"
#include "platform/qt/QtServices.h"
#include "platform/qt/WindowEffects.h"
#include "shell/App.h"
#include "shell/AppImages.h"
#include "shell/ApplicationIdentity.h"
#include "shell/Version.h"
#include "shell/Window1.h"
#include "shell/aboutwindow.h"
#include "sorting/widgets/preferencesWindow.h"

#include "platform/pane/ListPane.h"
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

using namespace orvanel;

namespace {

// The desktop's folders, but the saved lists live in the temporary home: the
// sample list must not land in (or meet) the user's own saved lists.
class TemporaryDataFolders : public platform::Folders {
public:
    TemporaryDataFolders(const platform::Folders& desktop, QString data)
        : desktop_(desktop)
        , data_(std::move(data))
    {
    }
    QString documents() const override { return desktop_.documents(); }
    QString applicationData() const override { return data_; }
    QString temporary() const override { return desktop_.temporary(); }
    QString resources() const override { return desktop_.resources(); }
    QString bundleContents() const override { return desktop_.bundleContents(); }
    QString preferences() const override { return desktop_.preferences(); }

private:
    const platform::Folders& desktop_;
    QString data_;
};

QPalette darkPalette()
{
    QPalette palette;
    const QColor window(0x2B, 0x2B, 0x2D);
    const QColor base(0x1E, 0x1E, 0x1F);
    const QColor text(0xE8, 0xE8, 0xEA);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3C));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, QColor(0x0A, 0x84, 0xFF));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(0x8E, 0x8E, 0x93));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x6E, 0x6E, 0x73));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6E, 0x6E, 0x73));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6E, 0x6E, 0x73));
    return palette;
}

void settle()
{
    // Long enough for the spell check, which waits for the text to rest.
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

bool save(QWidget* widget, const QString& path)
{
    settle();
    const bool ok = widget->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// The screen around a window, as the desktop shows it (after a compositor had time to draw).
bool saveScreen(QWidget* window, const QString& path)
{
    for (int i = 0; i < 5; ++i)
        settle();
    QScreen* screen = window->screen();
    if (!screen || QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    const QRect area = window->frameGeometry().adjusted(-60, -30, 60, 30).intersected(screen->geometry());
    const bool ok = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: orvanel_screenshots <output folder> [light|dark] [points] [screen suffix]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool dark = argc > 2 && QString::fromLatin1(argv[2]) == QLatin1String("dark");
    const QString screenSuffix = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QStringLiteral("desktop");
    QDir().mkpath(folder);
    shell::setApplicationIdentity();
    std::printf("platform %s, desktop composites: %s\n", qPrintable(QGuiApplication::platformName()),
                platform::desktopComposites() ? "yes" : "no");
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (dark)
        QApplication::setPalette(darkPalette());
    // The interface font a desktop sets (11 points on GNOME), before any window is made.
    const int points = argc > 3 ? QString::fromLatin1(argv[3]).toInt() : 0;
    if (points > 0) {
        QFont font = QApplication::font();
        font.setPointSize(points);
        QApplication::setFont(font);
    }

    QTemporaryDir home;
    platform::QtServices desktop;
    platform::Services services = desktop.services();
    platform::JsonPreferencesStore store(home.path());
    services.preferences = &store;
    TemporaryDataFolders folders(*services.folders, home.path() + QStringLiteral("/data"));
    services.folders = &folders;
    shell::images::setResourceFolder(QStringLiteral(ORVANEL_BUNDLE_RESOURCES));

    shell::App app(services);
    app.exitApplication = [](int) {};
    if (!app.start())
        return 1;
    shell::Window1* window = app.mainWindow();
    window->Event_Activate();
    window->TextArea1->setText(
        QStringLiteral("The Zebra\napple pie\nAn Orange\nbanana 10\nbanana 9\nÉclair\nCinamon roll\n"));
    window->sortedlisttitle->setText(QStringLiteral("Desserts"));
    window->Dosort(sorting::SortMode::Ascending);

    const QString suffix = (dark ? QStringLiteral("-dark") : QStringLiteral("-light"))
                           + (points > 0 ? QStringLiteral("-%1pt").arg(points) : QString()) + QStringLiteral(".png");
    bool ok = save(window, folder + QStringLiteral("/tab0-sorting-list") + suffix);

    // The sample saved list goes into the database and comes back through the
    // program's own listing and showing, as a stored list would.
    window->p->setCurrentIndex(1);
    const documents::SavedLists savedLists(app.dbfile);
    if (!savedLists
             .store(QStringLiteral("2026-12-14 09:30:00"), window->TextArea1->text(), window->TextArea2->text(),
                    window->sortedlisttitle->text())
             .ok()) {
        std::fprintf(stderr, "cannot store the sample saved list in %s\n", qPrintable(app.dbfile));
        return 1;
    }
    window->documents().updatelist();
    window->thelist->selectRow(0);
    ok = save(window, folder + QStringLiteral("/tab1-sorted-list") + suffix) && ok;
    window->p->setCurrentIndex(0);

    sorting::preferencesWindow* preferences = app.preferences();
    preferences->showAsSheet(window);
    ok = save(preferences, folder + QStringLiteral("/preferences") + suffix) && ok;
    ok = saveScreen(preferences, folder + QStringLiteral("/preferences-") + screenSuffix + suffix) && ok;
    preferences->hide();

    app._EditAboutOrvanel_Action();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* about = qobject_cast<shell::aboutwindow*>(top); about && about->isVisible()) {
            ok = save(about, folder + QStringLiteral("/about") + suffix) && ok;
            ok = saveScreen(about, folder + QStringLiteral("/about-") + screenSuffix + suffix) && ok;
        }
    }
    return ok ? 0 : 1;
}
