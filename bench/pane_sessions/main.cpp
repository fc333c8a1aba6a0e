// Runs the list pane's seeded random editing sessions over a range of seeds,
// more and longer than the test suite runs, and prints each failure.
//
//   pane_sessions [first seed=1] [last seed=2000] [steps=200]
//
// Exits 1 if any session failed. ORVANEL_SESSION_TRACE=1 prints every step.
#include "EditingSession.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const quint32 first = argc > 1 ? quint32(std::strtoul(argv[1], nullptr, 10)) : 1;
    const quint32 last = argc > 2 ? quint32(std::strtoul(argv[2], nullptr, 10)) : 2000;
    const int steps = argc > 3 ? std::atoi(argv[3]) : 200;
    int failed = 0;
    for (quint32 seed = first; seed <= last; ++seed) {
        orvanel::testing::EditingSession session(seed);
        const orvanel::testing::SessionOutcome outcome = session.run(steps);
        if (!outcome.ok) {
            ++failed;
            std::printf("%s\n", qPrintable(outcome.failure));
            std::fflush(stdout);
        }
    }
    std::printf("%u sessions of %d steps, %d failed\n", last - first + 1, steps, failed);
    return failed == 0 ? 0 : 1;
}
