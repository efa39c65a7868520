#include "AtomicFile.h"
#include "vcl/core/Translate.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The temporary name has a length of its own, not the chosen name's with
// more around it: any name the file system takes for the file, up to its
// 255 bytes, must leave room for the temporary one beside it. It is hidden
// and carries the program's name, so that one left by a crash says whose
// it is.
QString TemporaryName() {
    const quint64 random = QRandomGenerator::global()->generate64();
    return QStringLiteral(".%1-%2.part")
        .arg(QCoreApplication::applicationName().left(40))
        .arg(random, 16, 16, QLatin1Char('0'));
}

} // namespace

TAtomicFile::~TAtomicFile() {
    Discard();
}

bool TAtomicFile::Create(const QString& target) {
    const QFileInfo info(target);
    if (info.exists() && !info.isFile())
        return Fail(
            QString::fromUtf8(Tr("Files", "that name belongs to a folder or other non-file")));
    // A link is followed: the new file replaces the file it points to.
    FTarget = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    const QFileInfo final(FTarget);
    struct stat old {};
    const bool replacing = ::stat(QFile::encodeName(FTarget).constData(), &old) == 0;
    // A name the file system does not take (too long, a path through a
    // plain file) is refused now, before anything is written.
    if (!replacing && errno != ENOENT)
        return Fail(SystemError(errno));
    if (replacing && ::access(QFile::encodeName(FTarget).constData(), W_OK) != 0)
        return Fail(SystemError(errno));
    for (int attempt = 0; attempt < 100 && FFd < 0; ++attempt) {
        FTemp = final.absolutePath() + "/" + TemporaryName();
        // 0666 less the umask, as for any new file; a file put over
        // another keeps that one's permissions.
        FFd = ::open(QFile::encodeName(FTemp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                     0666);
        if (FFd < 0 && errno != EEXIST)
            return Fail(SystemError(errno));
    }
    if (FFd < 0)
        return Fail(
            QString::fromUtf8(Tr("Files", "no free name for a temporary file in that folder")));
    if (replacing && ::fchmod(FFd, old.st_mode & 07777) != 0)
        return Fail(SystemError(errno));
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool TAtomicFile::Commit() {
    if (FFd < 0)
        return Fail(FError.isEmpty() ? QString::fromUtf8(Tr("Files", "the file is not open"))
                                     : FError);
    if (!FError.isEmpty())
        return Fail(FError);
    if (::fsync(FFd) != 0)
        return Fail(SystemError(errno));
    const int fd = std::exchange(FFd, -1);
    if (::close(fd) != 0)
        return Fail(SystemError(errno));
    if (::rename(QFile::encodeName(FTemp).constData(), QFile::encodeName(FTarget).constData()) != 0)
        return Fail(SystemError(errno));
    FTemp.clear();
    QIODevice::close();
    return true;
}

void TAtomicFile::Discard() {
    if (FFd >= 0)
        ::close(std::exchange(FFd, -1));
    if (!FTemp.isEmpty())
        ::unlink(QFile::encodeName(std::exchange(FTemp, QString())).constData());
    if (isOpen())
        QIODevice::close();
}

qint64 TAtomicFile::writeData(const char* data, qint64 length) {
    if (FFd < 0 || !FError.isEmpty())
        return -1;
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::write(FFd, data + done, size_t(length - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // write() that takes nothing without an error is a full disk too.
            FError = n < 0 ? SystemError(errno) : SystemError(ENOSPC);
            setErrorString(FError);
            return -1;
        }
    }
    return done;
}

bool TAtomicFile::Fail(const QString& reason) {
    FError = reason;
    Discard();
    return false;
}
