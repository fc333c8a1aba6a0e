// Helpers of the RTF writer tests.
#include "WriterTestSupport.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace orvanel::rtf::testing {

Color rgb(int red, int green, int blue) { return Color(red, green, blue); }

QString FixedLookups::getFontNumber(const QString& fontName) const
{
    return fonts.value(fontName, QStringLiteral("?"));
}

QString FixedLookups::getColorNumber(const Color& color) const
{
    colorQueries << RTFUtilities::colorToString(color);
    return colors.value(RTFUtilities::colorToString(color), QStringLiteral("?"));
}

QString FixedLookups::getParagraphStyle(const QString& styleName) const { return paragraphStyles.value(styleName); }

QString FixedLookups::getCharacterStyle(const QString& styleName) const { return characterStyles.value(styleName); }

QString unrtfText(const QString& rtf)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (program.isEmpty()) {
        ADD_FAILURE() << "unrtf is not installed: it reads every document the writer tests produce "
                         "(scripts/install-deps.sh installs it)";
        return QString();
    }
    QTemporaryFile file;
    if (!file.open()) {
        ADD_FAILURE() << "cannot make a temporary file for unrtf: " << file.errorString().toStdString();
        return QString();
    }
    file.write(rtf.toUtf8());
    file.flush();

    QProcess process;
    process.start(program, {QStringLiteral("--text"), file.fileName()});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << "unrtf failed on the document: " << process.readAllStandardError().toStdString() << "\n"
                      << rtf.toStdString();
        return QString();
    }
    // unrtf writes Latin-1 bytes for "\'hh" escapes; keep every byte as a character.
    const QString output = QString::fromLatin1(process.readAllStandardOutput());
    const QString banner = QStringLiteral("-----------------\n");
    const qsizetype start = output.indexOf(banner);
    if (start >= 0)
        return output.mid(start + banner.size());
    // A document without content has no banner rule; drop the "###" lines.
    QStringList lines = output.split(QLatin1Char('\n'));
    lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("###")); });
    return lines.join(QLatin1Char('\n'));
}

void expectUnrtfReads(const QString& rtf, const QString& expectedText)
{
    const QString text = unrtfText(rtf);
    QStringList runs;
    QString run;
    for (QChar c : expectedText) {
        if (c.unicode() > 32 && c.unicode() < 127) {
            run += c;
        } else if (!run.isEmpty()) {
            runs << run;
            run.clear();
        }
    }
    if (!run.isEmpty())
        runs << run;

    qsizetype from = 0;
    for (const QString& piece : runs) {
        const qsizetype at = text.indexOf(piece, from);
        if (at < 0) {
            ADD_FAILURE() << "unrtf lost \"" << piece.toStdString() << "\"; it read:\n"
                          << text.toStdString() << "\nof the document:\n"
                          << rtf.toStdString();
            return;
        }
        from = at + piece.size();
    }
}

} // namespace orvanel::rtf::testing
