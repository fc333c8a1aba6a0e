// Starts the real program offscreen over a saved-lists file (made with
// savedlists_bench DB --fill N) and times what the user waits for:
//   start      App::start(): the database set-up, the main window, the first
//              listing and filling thelist, up to the window shown
//   relist     updatelist() again (as after a store or delete)
//   show tab   the "Sorted List" tab shown and painted with every row listed
//   listing    the database listing alone (SavedLists::list), for comparison
// Prints the median of each over RUNS relistings and the peak resident memory.
//
//   savedlists_window DB [runs=5]
#include "documents/SavedLists.h"
#include "documents/widgets/ListDocuments.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/JsonPreferencesStore.h"
#include "platform/qt/QtServices.h"
#include "shell/App.h"
#include "shell/Window1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

using namespace orvanel;

namespace {

// Every folder inside one temporary home; the bundle has no Info.plist, so the
// saved lists live in "<home>/data/Not Found".
class BenchFolders : public platform::Folders {
public:
    explicit BenchFolders(QString home)
        : home_(std::move(home))
    {
    }
    QString documents() const override { return home_; }
    QString applicationData() const override { return home_ + QStringLiteral("/data"); }
    QString temporary() const override { return home_; }
    QString resources() const override { return home_; }
    QString bundleContents() const override { return home_ + QStringLiteral("/Contents"); }
    QString preferences() const override { return home_; }

private:
    QString home_;
};

// A message would stop a benchmark: it is printed instead.
class PrintedDialogs : public platform::Dialogs {
public:
    void showMessage(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    platform::Answer confirm(const platform::Confirmation&) override { return platform::Answer::No; }
    std::optional<QString> openPanel(const platform::OpenPanel&) override { return {}; }
    std::optional<QString> savePanel(const platform::SavePanel&) override { return {}; }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msSince(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: savedlists_window DB [runs]\n");
        return 2;
    }
    const QString source = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    QTemporaryDir home;
    const QString folder = home.path() + QStringLiteral("/data/Not Found");
    QDir().mkpath(folder);
    QDir().mkpath(home.path() + QStringLiteral("/Contents"));
    // A link, so the file is read where the page cache already holds it.
    if (!QFile::link(source, folder + QStringLiteral("/sortedlist.db"))) {
        std::fprintf(stderr, "cannot link %s\n", qPrintable(source));
        return 1;
    }

    platform::QtServices desktop;
    platform::Services services = desktop.services();
    BenchFolders folders(home.path());
    PrintedDialogs dialogs;
    platform::JsonPreferencesStore store(home.path());
    services.folders = &folders;
    services.dialogs = &dialogs;
    services.preferences = &store;

    shell::App app(services);
    app.exitApplication = [](int) {};
    QElapsedTimer timer;
    timer.start();
    if (!app.start())
        return 1;
    QApplication::processEvents();
    const double startMs = msSince(timer);
    shell::Window1& window = *app.mainWindow();
    const int rows = window.thelist->model()->rowCount();

    timer.restart();
    window.p->setCurrentIndex(1);
    window.thelist->repaint();
    QApplication::processEvents();
    const double showMs = msSince(timer);

    std::vector<double> relist, listing;
    for (int run = 0; run < runs; ++run) {
        timer.restart();
        window.documents().updatelist();
        QApplication::processEvents();
        relist.push_back(msSince(timer));

        std::vector<documents::SavedListRow> listed;
        timer.restart();
        const documents::DatabaseResult<> read = documents::SavedLists(app.dbfile).list(listed);
        listing.push_back(msSince(timer));
        if (!read) {
            std::fprintf(stderr, "list failed: %s\n", qPrintable(read.error().reason));
            return 1;
        }
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("rows\t%d\n", rows);
    std::printf("start_ms\t%.1f\n", startMs);
    std::printf("show_tab_ms\t%.1f\n", showMs);
    std::printf("relist_ms\t%.1f\n", median(relist));
    std::printf("listing_ms\t%.1f\n", median(listing));
    std::printf("peak_mb\t%.1f\n", usage.ru_maxrss / 1024.0);
    return rows > 0 ? 0 : 1;
}
