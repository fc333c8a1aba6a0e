// QSaveFile with every step checked. Qt 6.4's commit() does not notice when
// writing out its last buffer fails, and would rename a short temporary file
// over the old one: so the buffer is flushed and checked before committing.
#include "platform/WholeFileWriter.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace orvanel::platform {

namespace {

// The device's reason, or the system's when Qt has none worth showing.
QString reasonOf(const QSaveFile& file, int systemError)
{
    const QString reason = file.errorString();
    if (!reason.isEmpty() && reason != QLatin1String("Unknown error"))
        return reason;
    if (systemError != 0)
        return QString::fromLocal8Bit(std::strerror(systemError));
    return reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
}

} // namespace

Result<void> writeWholeFile(const QString& path, QByteArrayView bytes)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return fail(reasonOf(file, errno));
    errno = 0;
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush()
        || file.error() != QFileDevice::NoError) {
        const int systemError = errno;
        const QString reason = reasonOf(file, systemError);
        // The temporary file goes with `file`; the old file is never touched.
        file.cancelWriting();
        return fail(reason);
    }
    errno = 0;
    if (!file.commit())
        return fail(reasonOf(file, errno));
    return {};
}

} // namespace orvanel::platform
