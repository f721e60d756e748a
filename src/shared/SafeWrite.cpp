#include "SafeWrite.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

bool isRegularOrMissing(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return S_ISREG(st.st_mode);
    if (errno != ENOENT)
        return false;
    // A dangling link: stat() says missing, but a save would write through it.
    return ::lstat(QFile::encodeName(path).constData(), &st) != 0;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!isRegularOrMissing(path))
        return fail(QCoreApplication::translate("SafeWrite", "it is not a regular file"));
    QSaveFile file(path);
    // Unbuffered: a failing write reports itself here, not at a flush that
    // commit() would ignore.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    const auto cancel = [&](const QString& why) {
        file.cancelWriting();
        return fail(why);
    };
    // A short write is retried once more, so the error names its cause.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return cancel(file.errorString());
        done += n;
    }
    if (!file.flush())
        return cancel(file.errorString());
    // The size the file system holds, and the data really stored (delayed
    // allocation reports a full disk only here).
    struct stat st {};
    if (::fstat(file.handle(), &st) != 0 || st.st_size != bytes.size())
        return cancel(QCoreApplication::translate("SafeWrite", "the file could not be written in full"));
    if (::fsync(file.handle()) != 0)
        return cancel(QString::fromLocal8Bit(std::strerror(errno)));
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
