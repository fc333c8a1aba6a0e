// The titles the window system shows: read back from a real X server, since
// Qt may change a title on its way to the title bar.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

namespace {

// A private X server that goes away with the test.
struct XServer {
    // The Xvfb child process; its standard output carries the display number that start reads.
    QProcess process;
    QString display;

    // Returns false if Xvfb is not on the path, does not start within 10 s, or sends no full line
    // within a 15 s wait; on success display holds ":" and the number the server wrote, e.g. "7"
    // becomes ":7".
    bool start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return false;
        // The server picks a free display and writes its number to us.
        process.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("1600x1000x24")});
        if (!process.waitForStarted(10000))
            return false;
        // canReadLine is checked first because the line may already be buffered, and
        // waitForReadyRead would then block waiting for data that has already arrived.
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(15000))
                return false;
        }
        display = QStringLiteral(":") + QString::fromLatin1(process.readLine()).trimmed();
        // A display of just ":" means the server wrote an empty line.
        return display.size() > 1;
    }

    // Asks politely first and kills only after 5 s; the last wait reaps the process so it does not
    // outlive the test.
    ~XServer()
    {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(5000);
    }
};

// The property as the server holds it, e.g. `_NET_WM_NAME(UTF8_STRING) = "x"`.
QString windowProperty(const QString& display, const QString& windowId, const QString& property)
{
    // xprop reaches the private server only through DISPLAY in its own environment.
    QProcess xprop;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    xprop.setProcessEnvironment(environment);
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId, property});
    if (!xprop.waitForFinished(15000))
        return QString();
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    // For `_NET_WM_NAME(UTF8_STRING) = "x"`, open is the first quote, and mid(open + 1, size -
    // open - 2) drops both quotes to give x. A timeout gives an empty string, and output with no
    // quoted value comes back wrapped as unreadable, so a failed comparison shows what xprop
    // printed.
    const qsizetype open = line.indexOf(QLatin1Char('"'));
    if (open < 0 || !line.endsWith(QLatin1Char('"')))
        return QStringLiteral("<unreadable: ") + line + QStringLiteral(">");
    return line.mid(open + 1, line.size() - open - 2);
}

} // namespace

TEST(WindowTitles, titleBarsReadExactlyAsTheWindowsAreTitled)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        << "xprop is missing (scripts/install-deps.sh installs it)";
    XServer server;
    ASSERT_TRUE(server.start()) << "could not start Xvfb (scripts/install-deps.sh installs it)";

    // The probe runs under xcb on the private display, so its windows are real X windows that
    // xprop can read.
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), server.display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(ORVANEL_TITLE_PROBE), {});
    ASSERT_TRUE(probe.waitForStarted(10000));

    std::map<QString, QString> windowIds; // object name -> native id
    bool ready = false;
    // Collects "name id" lines until the "ready" line; if nothing arrives for 30 s, for example
    // because the probe crashed, the loop stops with ready still false.
    while (!ready) {
        if (!probe.canReadLine() && !probe.waitForReadyRead(30000))
            break;
        while (probe.canReadLine()) {
            const QStringList fields = QString::fromLatin1(probe.readLine()).trimmed().split(QLatin1Char(' '));
            if (fields.value(0) == QLatin1String("ready"))
                ready = true;
            else if (fields.size() == 2)
                windowIds[fields[0]] = fields[1];
        }
    }
    // On failure the probe's standard error is shown.
    ASSERT_TRUE(ready) << qPrintable(QString::fromLocal8Bit(probe.readAllStandardError()));

    const std::map<QString, QString> expected = {
        {QStringLiteral("Window1"), QStringLiteral("Orvanel v3.4.7")},
        {QStringLiteral("preferencesWindow"), QStringLiteral("Preferences")},
        {QStringLiteral("aboutwindow"), QStringLiteral("About Orvanel")},
    };
    for (const auto& [name, title] : expected) {
        SCOPED_TRACE(name.toStdString());
        // Stops the test if the probe did not report this window, before windowIds[name] could
        // insert an empty id.
        ASSERT_EQ(windowIds.count(name), 1u);
        // The title must reach the server unchanged both as the UTF-8 _NET_WM_NAME and as the
        // older WM_NAME property.
        EXPECT_EQ(windowProperty(server.display, windowIds[name], QStringLiteral("_NET_WM_NAME")).toStdString(),
                  title.toStdString());
        EXPECT_EQ(windowProperty(server.display, windowIds[name], QStringLiteral("WM_NAME")).toStdString(),
                  title.toStdString());
    }

    // Closing the probe's standard input ends its read loop, so it exits, and it must exit with 0.
    probe.closeWriteChannel();
    EXPECT_TRUE(probe.waitForFinished(15000));
    EXPECT_EQ(probe.exitCode(), 0);
}
