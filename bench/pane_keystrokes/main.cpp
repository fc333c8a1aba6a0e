// Times single keystrokes in a shown list pane, each with the repaint it
// causes, near the top of three texts a pane may hold: 1,000,000 sorted
// lines, one line of 12,000,000 characters, and 1,000,000 lines ending in
// carriage returns alone. Prints the median and the worst of each key.
//
//   pane_keystrokes [keys of each kind=60] [lines=1000000]
#include "platform/pane/ListPane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using orvanel::platform::ListPane;

namespace {

// The median and the worst of one key's timings in ms; worstAt is the zero-based index of the
// slowest press in the order the keys were sent, so a slow first press shows as 0.
struct Figures {
    double median;
    double worst;
    size_t worstAt; // which key of the run
};

// Sorts a copy so that worstAt can still be found in the unsorted order; with an even count the
// median is the upper middle value, so 60 timings give sorted[30].
Figures figures(const std::vector<double>& ms)
{
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    // max_element returns the first of equal maxima, so ties report the earliest key.
    const size_t worstAt = size_t(std::max_element(ms.begin(), ms.end()) - ms.begin());
    return {sorted[sorted.size() / 2], sorted.back(), worstAt};
}

// Delivers the press synchronously with sendEvent and then paints, so the time covers both the
// edit and the repaint it causes; no key release is sent.
double timedKey(ListPane& pane, Qt::Key key, const QString& text)
{
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&pane, &press);
    // repaint() paints at once, where update() would only queue a paint that would fall outside
    // the timed span.
    pane.viewport()->repaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int keys = argc > 1 ? std::atoi(argv[1]) : 60;
    const int lines = argc > 2 ? std::atoi(argv[2]) : 1000000;

    QString sorted;
    // Each line is "entry " (6) plus 7 zero-padded digits plus a line feed, 14 characters, so one
    // reservation holds the whole text.
    sorted.reserve(qsizetype(lines) * 14);
    for (int i = 0; i < lines; ++i)
        sorted += QStringLiteral("entry %1\n").arg(i, 7, 10, QLatin1Char('0'));
    QString longLine;
    longLine.reserve(12'000'000);
    while (longLine.size() < 12'000'000)
        longLine += QStringLiteral("lorem ipsum dolor sit amet ");
    // The 27-character phrase overshoots, so the text is cut to exactly 12,000,000 characters.
    longLine.truncate(12'000'000);
    QString carriageReturns = sorted;
    carriageReturns.replace(QLatin1Char('\n'), QLatin1Char('\r'));

    const struct {
        const char* what;
        // A reference, so the three large texts are not copied; they outlive the loop that reads
        // them.
        const QString& text;
    } contents[] = {{"sorted lines", sorted}, {"one 12M-character line", longLine}, {"CR-only lines", carriageReturns}};

    std::printf("%-24s %-10s %10s %10s %8s\n", "content", "key", "median ms", "worst ms", "worst at");
    for (const auto& content : contents) {
        ListPane pane;
        pane.resize(600, 400);
        pane.show();
        pane.setFocus();
        pane.setText(content.text);
        // Lets the pane finish laying out and painting the new text before the first timed key.
        QApplication::processEvents();
        // Offset 3 lies inside the first line, so every key lands near the top.
        pane.setCursorPosition(3);
        std::vector<double> typing, returns, backspaces;
        for (int i = 0; i < keys; ++i)
            typing.push_back(timedKey(pane, Qt::Key_A, QStringLiteral("a")));
        for (int i = 0; i < keys; ++i)
            returns.push_back(timedKey(pane, Qt::Key_Return, QStringLiteral("\r")));
        // Twice as many Backspaces as keys remove the keys letters and keys Returns just typed
        // before the cursor, if each Return adds one character; the comparison below reports when
        // it does not.
        for (int i = 0; i < 2 * keys; ++i)
            backspaces.push_back(timedKey(pane, Qt::Key_Backspace, QString()));
        if (pane.text() != content.text)
            std::printf("the text did not come back after the keys\n");
        for (const auto& [key, ms] :
             {std::pair{"type", &typing}, std::pair{"Return", &returns}, std::pair{"Backspace", &backspaces}}) {
            const Figures f = figures(*ms);
            std::printf("%-24s %-10s %10.2f %10.2f %8zu\n", content.what, key, f.median, f.worst, f.worstAt);
        }
        // Shows each content's rows before the next pane is set up.
        std::fflush(stdout);
    }
    return 0;
}
