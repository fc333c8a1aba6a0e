// Times the toolbar's "Ascending Sort" run through the real main window
// (options stored, source pane read, engine, sorted pane filled, counts and
// button rules) against the engine alone on the same list.
//
//   window_sort [entries=100000] [runs=5] [spelling|nospelling]
//
// With spelling (the default, when an en_US dictionary is installed) the
// panes are spell checked as in the program; the check of what a pane shows
// runs after a pause, so it is timed on its own too.
#include "GeneratedList.h"
#include "platform/JsonPreferencesStore.h"
#include "platform/SpellChecker.h"
#include "platform/pane/ListPane.h"
#include "platform/pane/TextAreaSpellChecker.h"
#include "platform/qt/HunspellDictionary.h"
#include "shell/NSToolbarMain.h"
#include "shell/Window1.h"
#include "sorting/SortEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace orvanel;
using orvanel::bench::generatedList;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int entries = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    const bool wantSpelling = !(argc > 3 && QByteArray(argv[3]) == "nospelling");

    QTemporaryDir home;
    platform::JsonPreferencesStore store(home.path());
    platform::Services services;
    services.preferences = &store;
    std::unique_ptr<platform::HunspellDictionary> dictionary;
    if (wantSpelling)
        dictionary = platform::HunspellDictionary::forLocale(QStringLiteral("en_US"));
    double dictionaryLoadMs = 0;
    if (dictionary) {
        QElapsedTimer load;
        load.start();
        dictionary->isCorrect(QStringLiteral("apple"));
        dictionaryLoadMs = load.nsecsElapsed() / 1e6;
    }
    platform::SpellChecker spelling(dictionary.get());
    services.spellChecker = &spelling;
    shell::Window1::Hooks hooks;
    hooks.options = [] { return sorting::SortOptions{}; }; // stored first, as the toolbar does
    shell::Window1 window(services, hooks);
    window.show();
    window.Event_Activate();
    QApplication::processEvents();

    QToolButton* ascending = nullptr;
    for (QToolButton* button : window.MainToolbar()->toolBar()->findChildren<QToolButton*>())
        if (button->text() == QLatin1String("Ascending Sort"))
            ascending = button;
    if (!ascending) {
        std::fprintf(stderr, "no Ascending Sort button\n");
        return 1;
    }

    const QString list = generatedList(entries);
    QElapsedTimer fill;
    fill.start();
    window.TextArea1->setText(list);
    QApplication::processEvents();
    const double fillMs = fill.nsecsElapsed() / 1e6;

    // Keystrokes as the user types them, with the window's reaction (the
    // count, the buttons) and the repaint: at the top of the list, then at its end.
    constexpr int keystrokes = 50;
    auto typeAt = [&](qsizetype position) {
        window.TextArea1->setFocus();
        window.TextArea1->setCursorPosition(position);
        QApplication::processEvents();
        QElapsedTimer typing;
        typing.start();
        for (int i = 0; i < keystrokes; ++i) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QApplication::sendEvent(window.TextArea1, &key);
            window.TextArea1->viewport()->repaint();
            QApplication::processEvents(); // as between real keystrokes
        }
        return typing.nsecsElapsed() / 1e6 / keystrokes;
    };
    const double keystrokeMs = typeAt(0);
    const double loadedKeystrokeMs = typeAt(window.TextArea1->length());

    // The same keystrokes in a bare text edit of the same size and text: what
    // a plain text edit costs, without any of the window's handlers.
    double bareKeystrokeMs = 0;
    {
        QTextEdit bare;
        bare.resize(window.TextArea1->size());
        bare.show();
        bare.setPlainText(list);
        QApplication::processEvents();
        QElapsedTimer bareTyping;
        bareTyping.start();
        for (int i = 0; i < keystrokes; ++i) {
            QTextCursor cursor = bare.textCursor();
            cursor.insertText(QStringLiteral("x"));
            bare.setTextCursor(cursor);
            QApplication::processEvents();
        }
        bareKeystrokeMs = bareTyping.nsecsElapsed() / 1e6 / keystrokes;
    }

    std::vector<double> whole, engine, check;
    for (int run = 0; run < runs; ++run) {
        window.TextArea2->clear();
        QApplication::processEvents();

        QElapsedTimer timer;
        timer.start();
        ascending->click();
        QApplication::processEvents();
        whole.push_back(timer.nsecsElapsed() / 1e6);

        // What the spell check adds once the sorted pane rests: its visible text.
        if (auto* checker = platform::TextAreaSpellChecker::of(window.TextArea2)) {
            timer.restart();
            checker->checkNow();
            QApplication::processEvents();
            check.push_back(timer.nsecsElapsed() / 1e6);
        }

        // The engine on the text it is handed, the pane read outside the timing.
        const QString source = window.TextArea1->text();
        const QString title = window.sortedlisttitle->text();
        timer.restart();
        const auto sorted = sorting::sortList(source, title, sorting::SortOptions{}, sorting::SortMode::Ascending);
        engine.push_back(timer.nsecsElapsed() / 1e6);
        if (!sorted.ok()) {
            std::fprintf(stderr, "the engine's sort failed: %s\n", qPrintable(sorted.error()));
            return 1;
        }
        const sorting::SortResult& result = *sorted;
        if (QString::number(result.count) != window.sortedcount->text()) {
            std::fprintf(stderr, "window and engine disagree: %d vs %s\n", result.count,
                         qPrintable(window.sortedcount->text()));
            return 1;
        }
    }

    const double w = median(whole);
    const double e = median(engine);
    std::printf("entries %d, runs %d (median), spell checking %s\n", entries, runs,
                spelling.isActive() ? "on (en_US)" : "off");
    std::printf("  source pane filled and counted: %8.1f ms\n", fillMs);
    std::printf("  one keystroke at the top:       %8.3f ms (a bare text edit: %.3f ms)\n", keystrokeMs,
                bareKeystrokeMs);
    std::printf("  one keystroke at the end:       %8.3f ms\n", loadedKeystrokeMs);
    std::printf("  whole toolbar command:          %8.1f ms\n", w);
    std::printf("  engine alone:                   %8.1f ms\n", e);
    std::printf("  ratio whole / engine:           %8.2f (target <= 2.00)\n", w / e);
    if (!check.empty())
        std::printf("  spell check of the shown sorted text, after the pause: %.2f ms (%d marks)\n", median(check),
                    int(window.TextArea2->marks().size()));
    if (dictionary)
        std::printf("  reading the dictionary (once, on a worker thread from start-up): %.1f ms\n", dictionaryLoadMs);
    std::printf("  sorted count %s, unsorted count %s\n", qPrintable(window.sortedcount->text()),
                qPrintable(window.unsortedcount->text()));
    return 0;
}
