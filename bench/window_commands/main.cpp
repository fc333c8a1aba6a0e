// Times the main window's commands on a generated list of N entries, through
// the real window offscreen with scripted panels, each against the sort
// engine alone (default options) on the same list in the same run. A command's
// time includes the events it leaves and painting the window afterwards.
//
//   window_commands [entries=1000000]
//
// Prints NAME<TAB>SECONDS<TAB>RATIO per command, then peak_mb<TAB>N. With
// WINDOW_COMMANDS_PICTURES=FOLDER it also keeps a picture of the window after
// each command (FOLDER/NAME.png); WINDOW_COMMANDS_STEPS=1 splits each time
// and adds the process's CPU time and minor page faults in the command.
#include "GeneratedList.h"
#include "ShellFakes.h"
#include "platform/pane/ListPane.h"
#include "platform/pane/PaneMime.h"
#include "platform/qt/QtClipboard.h"
#include "shell/App.h"
#include "shell/LargePages.h"
#include "shell/MenuBarMac.h"
#include "shell/NSToolbarMain.h"
#include "shell/Window1.h"
#include "sorting/SortEngine.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <new>
#include <vector>

using namespace orvanel;
using orvanel::bench::generatedList;

namespace {

QString rtfOf(const QString& list)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 ");
    rtf.reserve(list.size() * 2);
    for (QChar c : list) {
        if (c == QLatin1Char('\n'))
            rtf += QStringLiteral("\\par\n");
        else if (c.unicode() < 128)
            rtf += c;
        else
            rtf += QStringLiteral("\\u%1?").arg(int(c.unicode()));
    }
    return rtf + QLatin1Char('}');
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// CPU seconds and minor page faults of the process so far: the share of a
// command's time that other programs' load does not add to.
struct Usage {
    double cpu = 0;
    long faults = 0;
    double clock = 0; // CLOCK_MONOTONIC, as `perf record -k CLOCK_MONOTONIC` stamps its samples
};

Usage usageNow()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_minflt, double(now.tv_sec) + now.tv_nsec / 1e9};
}

} // namespace

namespace {

int run(int argc, char* argv[])
{
    // The process starts as the program's own does.
    shell::useLargePages(argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int entries = argc > 1 ? std::max(1, atoi(argv[1])) : 1000000;

    // The services the shell tests start the program on, but for the real
    // clipboard: copying a long list is one of the commands timed.
    testing::ShellFakes fakes;
    testing::TempHome& home = fakes.home;
    testing::FakeDialogs& dialogs = fakes.dialogs;
    platform::QtClipboard clipboard;
    platform::Services services = fakes.services();
    services.clipboard = &clipboard;
    // The whole program, with its saved-lists database in the temporary home.
    home.writeInfoPlist(QStringLiteral("com.pellacor.orvanel"));
    shell::App program(services);
    program.exitApplication = [](int) {};
    if (!program.start() || !program.mainWindow()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    shell::Window1& window = *program.mainWindow();
    window.show();
    window.Event_Activate();
    QApplication::processEvents();

    auto toolbarButton = [&](const char* label) -> QToolButton* {
        for (QToolButton* button : window.MainToolbar()->toolBar()->findChildren<QToolButton*>())
            if (button->text() == QLatin1String(label))
                return button;
        std::fprintf(stderr, "no toolbar button %s\n", label);
        std::exit(1);
    };
    auto menu = [&](const char* item) { window.menuBarMac()->item(QString::fromLatin1(item))->trigger(); };

    // The files: the same entries as UTF-8, Windows-1252, one line of words and RTF.
    const QString list = generatedList(entries, QLatin1Char('\n'));
    const QString folder = home.documents();
    const QString utf8Path = folder + QStringLiteral("/list.txt");
    const QString cp1252Path = folder + QStringLiteral("/list-1252.txt");
    const QString oneLinePath = folder + QStringLiteral("/one-line.txt");
    const QString rtfPath = folder + QStringLiteral("/list.rtf");
    write(utf8Path, list.toUtf8());
    QStringEncoder cp1252("windows-1252");
    write(cp1252Path, cp1252(list));
    write(oneLinePath, QString(list).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8());
    write(rtfPath, rtfOf(list).toLatin1());

    // The engine alone on the same list: the measure of every command.
    std::vector<double> engineRuns;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        const auto sorted = sorting::sortList(list, QString(), sorting::SortOptions{}, sorting::SortMode::Ascending);
        engineRuns.push_back(timer.nsecsElapsed() / 1e9);
        if (!sorted.ok()) {
            std::fprintf(stderr, "the engine's sort failed: %s\n", qPrintable(sorted.error()));
            return 1;
        }
        if (sorted->count <= 0)
            return 1;
    }
    std::sort(engineRuns.begin(), engineRuns.end());
    const double engine = engineRuns[1];
    std::printf("engine_sort\t%.3f\t1.00\n", engine);
    std::fflush(stdout);

    // With WINDOW_COMMANDS_PICTURES=FOLDER, the window as painted after each command goes there.
    const QString pictures = qEnvironmentVariable("WINDOW_COMMANDS_PICTURES");
    auto timed = [&](const char* name, const std::function<void()>& command) {
        const Usage before = usageNow();
        QElapsedTimer timer;
        timer.start();
        command();
        const double a = timer.nsecsElapsed() / 1e9;
        QApplication::processEvents();
        const double b = timer.nsecsElapsed() / 1e9;
        const QPixmap seen = window.grab(); // what the user sees, painted
        if (!pictures.isEmpty())
            seen.save(pictures + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
        if (qEnvironmentVariableIsSet("WINDOW_COMMANDS_STEPS")) {
            const Usage after = usageNow();
            std::fprintf(stderr, "  %s: command %.3f events %.3f cpu %.3f minor_faults %ld from %.6f\n", name, a, b,
                         after.cpu - before.cpu, after.faults - before.faults, before.clock);
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        std::printf("%s\t%.3f\t%.2f\n", name, seconds, seconds / engine);
        std::fflush(stdout);
    };
    auto untimed = [&](const std::function<void()>& step) {
        step();
        QApplication::processEvents();
    };
    auto load = [&](const QString& path) {
        dialogs.openChoices.push_back(path);
        menu("FileLoadList");
    };

    timed("load_utf8", [&] { load(utf8Path); });
    timed("load_windows1252", [&] { load(cp1252Path); });
    timed("load_one_line", [&] { load(oneLinePath); });

    untimed([&] { toolbarButton("Clear Both List")->click(); });
    QApplication::clipboard()->setText(list);
    timed("paste", [&] {
        window.TextArea1->setFocus();
        window.TextArea1->paste();
    });

    untimed([&] { toolbarButton("Clear Both List")->click(); });
    timed("drop", [&] {
        QMimeData data;
        data.setText(list);
        QWidget* viewport = window.TextArea1->viewport();
        const QPoint inside(20, 20);
        QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent drop(QPointF(inside), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
    });

    timed("ascending_sort", [&] { toolbarButton("Ascending Sort")->click(); });

    dialogs.saveChoices.push_back(folder + QStringLiteral("/unsorted.txt"));
    timed("save_unsorted_list", [&] { menu("FileSaveUnsortedList"); });
    dialogs.saveChoices.push_back(folder + QStringLiteral("/sorted.txt"));
    timed("save_sorted_list", [&] { menu("FileSaveSortedList"); });

    timed("save_to_database", [&] { window.savelistodatabase->click(); });
    untimed([&] { window.p->setCurrentIndex(1); });
    timed("show_saved_list", [&] { window.thelist->selectRow(0); });
    const bool shown = window.TextArea3->text().size() == list.size();
    timed("sort_list_again", [&] { window.PushButton4->click(); });

    untimed([&] { toolbarButton("Ascending Sort")->click(); });
    timed("copy_sorted_list", [&] { window.PushButton8->click(); });
    const bool copied = clipboard.text().size() >= list.size();
    timed("clear_both_lists", [&] { toolbarButton("Clear Both List")->click(); });
    timed("load_rtf", [&] { load(rtfPath); });

    // Moving half of a list within its pane: its second half dragged to the
    // top, then the first half cut and the cut undone.
    platform::ListPane& pane = *window.TextArea1;
    untimed([&] {
        load(utf8Path);
        pane.setFocus();
    });
    const qsizetype half = list.indexOf(QLatin1Char('\n'), list.size() / 2) + 1;
    untimed([&] { pane.setSelection(half, pane.length()); });
    timed("drag_half", [&] {
        QMimeData data;
        data.setText(pane.selectedText());
        platform::pane::markDraggedFrom(data, &pane);
        const QPoint top(2, 2);
        QDragEnterEvent enter(top, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane.viewport(), &enter);
        QDragMoveEvent move(top, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane.viewport(), &move);
        QDropEvent drop(QPointF(top), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane.viewport(), &drop);
    });
    const bool moved =
        pane.length() == list.size() && pane.textMid(0, list.size() - half) == QStringView(list).mid(half);
    untimed([&] { pane.setSelection(0, half); });
    timed("cut_half", [&] { menu("EditCut"); });
    const bool cut = pane.length() == list.size() - half;
    timed("undo_cut", [&] { menu("EditUndo"); });
    const bool undone =
        pane.length() == list.size() && pane.textMid(0, list.size() - half) == QStringView(list).mid(half);

    // The commands must have done their work.
    const bool done = shown && moved && cut && undone
                      && dialogs.messages.contains(QStringLiteral("Lists Saved to the Database"))
                      && window.unsortedcount->text() == QString::number(entries)
                      && QFile(folder + QStringLiteral("/sorted.txt")).size() > 0 && copied;
    if (!done) {
        std::fprintf(stderr, "a command did not do its work: unsorted count %s\n",
                     qPrintable(window.unsortedcount->text()));
        for (const QString& message : dialogs.messages)
            std::fprintf(stderr, "  message: %s\n", qPrintable(message));
        return 1;
    }
    std::printf("peak_mb\t%.0f\n", peakMegabytes());
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // The window turns running out of memory in a command into a message; the
    // driver's own lists and files are made outside any command.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "window_commands: not enough memory for the benchmark's own lists and files\n");
        return 1;
    }
}
