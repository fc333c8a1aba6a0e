// rtf_text FILE [--runs]
// Reads FILE's bytes (as the list loader does), lays them into a headless
// styled pane with setRTFBytes and prints the pane's plain text with line feeds;
// with --runs one line per style run instead:
//   start length font size bold italic underline RRGGBB alignment
#include "platform/HeadlessTextPane.h"
#include "platform/qt/QtPictureDecoder.h"
#include "rtf/reader/TextAreaRTFUtilities.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

using namespace orvanel;

int main(int argc, char** argv)
{
    const char* path = nullptr;
    bool runs = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = true;
        else
            path = argv[i];
    }
    if (!path) {
        std::fprintf(stderr, "usage: rtf_text FILE [--runs]\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "rtf_text: cannot open %s\n", path);
        return 1;
    }
    QByteArray rtf = file.readAll();
    file.close();

    platform::HeadlessTextPane pane;
    platform::QtPictureDecoder pictures;
    int status = 0;
    try {
        rtf::setRTFBytes(pane, rtf, true, &pictures);
        rtf.clear();
    } catch (const rtf::RTFOutOfBoundsError& error) {
        std::fprintf(stderr, "rtf_text: %s\n", error.what());
        status = 3;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rtf_text: %s\n", error.what());
        status = 1;
    }

    if (!runs) {
        // Written in slices, so that a long text is not held twice.
        const QString text = pane.plainText();
        constexpr qsizetype slice = 1 << 20;
        qsizetype at = 0;
        while (at < text.size()) {
            qsizetype length = std::min(slice, text.size() - at);
            if (at + length < text.size() && text.at(at + length - 1).isHighSurrogate())
                --length; // keep a surrogate pair in one slice
            const QByteArray bytes = QStringView(text).mid(at, length).toUtf8();
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
            at += length;
        }
        if (!text.endsWith(QLatin1Char('\n')))
            std::fputc('\n', stdout);
        return status;
    }
    static const char* alignments[] = {"default", "left", "center", "right"};
    for (const auto& run : pane.styleRuns()) {
        const auto& s = run.style;
        const int alignment = int(pane.paragraphAlignment(pane.paragraphAt(run.start)));
        std::printf("%lld %lld \"%s\" %g %d %d %d %06X %s\n", static_cast<long long>(run.start),
                    static_cast<long long>(run.length), s.fontName.toUtf8().constData(), s.fontSize, int(s.bold),
                    int(s.italic), int(s.underline), unsigned(s.textColor), alignments[alignment & 3]);
    }
    return status;
}
