// Times the questions a screen reader asks a list pane through its text
// interface (the character, word, sentence, line and paragraph at, before and
// after an offset, and the attributes there) on a pane of many lines, at
// offsets near the start, in the middle and near the end of the text; then the
// same on a pane of one line of 12,000,000 characters with no sentence end.
//
//   pane_accessibility [lines=1000000] [offsets=200] [long line=12000000]
//
// Prints the median and the worst time of each kind of question, in ms.
#include "platform/pane/ListPane.h"
#include "support/GeneratedList.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using orvanel::platform::ListPane;

namespace {

void measure(const QString& paneText, int offsets)
{
    ListPane pane;
    pane.resize(800, 600);
    pane.setText(paneText);
    pane.show();
    QApplication::processEvents();
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&pane)->textInterface();
    const int count = text->characterCount();

    // Offsets spread over the first, the middle and the last 10,000 characters.
    std::vector<int> at;
    for (int base : {0, count / 2, std::max(0, count - 10000)}) {
        for (int i = 0; i < offsets; ++i)
            at.push_back(std::min(count, base + int(i * 10000LL / offsets)));
    }

    struct Kind {
        const char* name;
        QAccessible::TextBoundaryType type;
    };
    const Kind kinds[] = {{"character", QAccessible::CharBoundary},
                          {"word", QAccessible::WordBoundary},
                          {"sentence", QAccessible::SentenceBoundary},
                          {"line", QAccessible::LineBoundary},
                          {"paragraph", QAccessible::ParagraphBoundary}};
    using Ask = std::function<QString(int, QAccessible::TextBoundaryType, int*, int*)>;
    const std::pair<const char*, Ask> questions[] = {
        {"at", [&](int o, auto t, int* s, int* e) { return text->textAtOffset(o, t, s, e); }},
        {"before", [&](int o, auto t, int* s, int* e) { return text->textBeforeOffset(o, t, s, e); }},
        {"after", [&](int o, auto t, int* s, int* e) { return text->textAfterOffset(o, t, s, e); }},
    };

    std::printf("%d characters, %zu offsets per question\n", count, at.size());
    auto report = [](const char* what, std::vector<double>& ms) {
        std::sort(ms.begin(), ms.end());
        std::printf("%-22s median %8.4f ms  worst %8.4f ms\n", what, ms[ms.size() / 2], ms.back());
    };
    QElapsedTimer timer;
    std::vector<double> all;
    for (const Kind& kind : kinds) {
        for (const auto& [where, ask] : questions) {
            std::vector<double> ms;
            for (int offset : at) {
                int start = 0;
                int end = 0;
                timer.start();
                ask(offset, kind.type, &start, &end);
                ms.push_back(timer.nsecsElapsed() / 1e6);
            }
            all.insert(all.end(), ms.begin(), ms.end());
            report(QStringLiteral("%1 %2").arg(kind.name, where).toLatin1().constData(), ms);
        }
    }
    std::vector<double> ms;
    for (int offset : at) {
        int start = 0;
        int end = 0;
        timer.start();
        text->attributes(offset, &start, &end);
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    all.insert(all.end(), ms.begin(), ms.end());
    report("attributes", ms);
    report("every question", all);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int offsets = argc > 2 ? std::atoi(argv[2]) : 200;
    const int longLine = argc > 3 ? std::atoi(argv[3]) : 12000000;

    std::printf("%d lines: ", lines);
    measure(orvanel::bench::generatedList(lines), offsets);
    QString line;
    line.reserve(longLine + 16);
    for (int i = 0; line.size() < longLine; ++i)
        line += QStringLiteral("w%1ord ").arg(i);
    line.truncate(longLine);
    std::printf("\none line: ");
    measure(line, offsets);
    return 0;
}
