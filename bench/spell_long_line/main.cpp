// Times the spell check of a list pane that holds one very long line (words
// separated by spaces, no line end), wrapped, as after pasting such a line:
// the first check, and a check after each scroll to another place.
//
//   spell_long_line [words=200000] [runs=5]
//
// Needs the en_US Hunspell dictionary. Also counts the words handed to the
// dictionary.
#include "platform/SpellChecker.h"
#include "platform/SpellDictionary.h"
#include "platform/pane/ListPane.h"
#include "platform/pane/TextAreaSpellChecker.h"
#include "platform/qt/HunspellDictionary.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace orvanel;

namespace {

// Counts the lookups that reach the real dictionary.
class CountingDictionary : public platform::SpellDictionary {
public:
    explicit CountingDictionary(platform::SpellDictionary& real)
        : real_(real)
    {
    }
    bool isCorrect(const QString& word) override
    {
        ++asked;
        return real_.isCorrect(word);
    }
    QStringList suggestions(const QString& word) override { return real_.suggestions(word); }
    void addWord(const QString& word) override { real_.addWord(word); }
    long asked = 0;

private:
    platform::SpellDictionary& real_;
};

// Real words between made-up ones, every made-up word a different one.
QString longLine(int words)
{
    static const char* const real[] = {"the", "apple", "river", "mountain", "street", "blue", "north", "tiger"};
    QStringList list;
    list.reserve(words);
    for (int i = 0; i < words; ++i) {
        if (i % 2) {
            list << QString::fromLatin1(real[(i / 2) % std::size(real)]);
            continue;
        }
        QString made = QStringLiteral("q");
        for (int n = i; n > 0; n /= 26)
            made += QChar(u'a' + n % 26);
        list << made;
    }
    return list.join(QLatin1Char(' '));
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int run(const QString& line, int runs, platform::SpellDictionary& hunspell)
{
    CountingDictionary dictionary(hunspell);
    platform::SpellChecker spelling(&dictionary);
    platform::ListPane pane;
    pane.resize(800, 600);
    pane.show();
    pane.setText(line);
    QApplication::processEvents();
    auto* checker = platform::TextAreaSpellChecker::attach(&pane, &spelling);
    if (!checker) {
        std::fprintf(stderr, "spell checking could not be attached\n");
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    checker->checkNow();
    const double firstMs = timer.nsecsElapsed() / 1e6;
    const long firstAsked = dictionary.asked;
    const qsizetype firstMarks = pane.marks().size();

    // Each run shows another place of the line, then checks it again unmoved.
    std::vector<double> scrolled, again;
    long scrolledAsked = 0;
    QScrollBar* bar = pane.verticalScrollBar();
    for (int i = 0; i < runs; ++i) {
        bar->setValue(int(qint64(bar->maximum()) * (i + 1) / (runs + 1)));
        const long before = dictionary.asked;
        timer.restart();
        checker->checkNow();
        scrolled.push_back(timer.nsecsElapsed() / 1e6);
        scrolledAsked += dictionary.asked - before;
        timer.restart();
        checker->checkNow();
        again.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("  first check:            %10.2f ms, %ld words looked up, %lld marks\n", firstMs, firstAsked,
                qlonglong(firstMarks));
    std::printf("  check after a scroll:   %10.2f ms (median of %d), %ld words looked up in all\n", median(scrolled),
                runs, scrolledAsked);
    std::printf("  check again, unmoved:   %10.2f ms (median of %d), %lld marks\n", median(again), runs,
                qlonglong(pane.marks().size()));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int words = argc > 1 ? std::max(1, atoi(argv[1])) : 200000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    std::unique_ptr<platform::HunspellDictionary> hunspell =
        platform::HunspellDictionary::forLocale(QStringLiteral("en_US"));
    if (!hunspell) {
        std::fprintf(stderr, "no en_US dictionary installed\n");
        return 1;
    }
    hunspell->isCorrect(QStringLiteral("apple")); // read the files before timing
    const QString line = longLine(words);
    std::printf("one line of %d words (%lld characters), list pane 800 x 600\n", words, qlonglong(line.size()));
    return run(line, runs, *hunspell);
}
