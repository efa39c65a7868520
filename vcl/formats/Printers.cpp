#include "Printers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIODevice>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int PointsPerInch = 72;

QColor ToQColor(TColor color) {
    return QColor::fromRgb(ColorToPixel(color));
}

int Flags(TAlignment alignment) {
    const int horizontal = alignment == taCenter         ? Qt::AlignHCenter
                           : alignment == taRightJustify ? Qt::AlignRight
                                                         : Qt::AlignLeft;
    return horizontal | Qt::AlignTop | Qt::TextWordWrap;
}

QRect ToQRect(const TRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The document's bytes on their way to the file. They go to a new file in
// the same folder, under a hidden name; only a file whose every byte was
// written, flushed to the disk and closed without an error is renamed over
// the one the user chose. A full disk makes write() take fewer bytes than
// it was given, or none: each count is checked, and the first failure ends
// the file and keeps its reason.
class TSheetFile : public QIODevice {
public:
    ~TSheetFile() override { Discard(); }

    bool Create(const QString& target) {
        const QFileInfo info(target);
        if (info.exists() && !info.isFile())
            return Fail(QStringLiteral("that name belongs to a folder or other non-file"));
        // A link is followed: the sheet replaces the file it points to.
        FTarget = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
        const QFileInfo final(FTarget);
        struct stat old {};
        const bool replacing = ::stat(QFile::encodeName(FTarget).constData(), &old) == 0;
        if (replacing && ::access(QFile::encodeName(FTarget).constData(), W_OK) != 0)
            return Fail(SystemError(errno));
        for (int attempt = 0; attempt < 100 && FFd < 0; ++attempt) {
            FTemp = final.absolutePath() + "/." + final.fileName() + "." +
                    QString::number(QRandomGenerator::global()->generate(), 36) + ".part";
            // 0666 less the umask, as for any new file; a sheet put over
            // another keeps that one's permissions.
            FFd = ::open(QFile::encodeName(FTemp).constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (FFd < 0 && errno != EEXIST)
                return Fail(SystemError(errno));
        }
        if (FFd < 0)
            return Fail(QStringLiteral("no free name for a temporary file in that folder"));
        if (replacing && ::fchmod(FFd, old.st_mode & 07777) != 0)
            return Fail(SystemError(errno));
        return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    // Puts the file in place; false, with the reason in Error, when any of
    // it could not be written, and then the file is gone.
    bool Commit() {
        if (FFd < 0)
            return Fail(FError.isEmpty() ? QStringLiteral("the file is not open") : FError);
        if (!FError.isEmpty())
            return Fail(FError);
        if (::fsync(FFd) != 0)
            return Fail(SystemError(errno));
        const int fd = std::exchange(FFd, -1);
        if (::close(fd) != 0)
            return Fail(SystemError(errno));
        if (::rename(QFile::encodeName(FTemp).constData(),
                     QFile::encodeName(FTarget).constData()) != 0)
            return Fail(SystemError(errno));
        FTemp.clear();
        QIODevice::close();
        return true;
    }

    // Removes the unfinished file; a file already under the name stays.
    void Discard() {
        if (FFd >= 0)
            ::close(std::exchange(FFd, -1));
        if (!FTemp.isEmpty())
            ::unlink(QFile::encodeName(std::exchange(FTemp, QString())).constData());
        if (isOpen())
            QIODevice::close();
    }

    QString Error() const { return FError; }
    QString TargetPath() const { return FTarget; }

    // The writer may close its device when it ends; the file is closed
    // by Commit or Discard, after the last byte is checked.
    void close() override {}

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 length) override {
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

private:
    bool Fail(const QString& reason) {
        FError = reason;
        Discard();
        return false;
    }

    QString FTarget;
    QString FTemp;
    int FFd = -1;
    QString FError;
};

} // namespace

struct TPdfDocument::TState {
    TSheetFile file;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
};

TPdfDocument::TPdfDocument() = default;

TPdfDocument::~TPdfDocument() {
    Abort();
}

bool TPdfDocument::BeginDoc(const String& fileName) {
    Abort();
    FLastError.clear();
    auto state = std::make_unique<TState>();
    if (!state->file.Create(fileName)) {
        FLastError = state->file.Error();
        return false;
    }
    state->writer = std::make_unique<QPdfWriter>(&state->file);
    state->writer->setPageSize(QPageSize(QPageSize::A4));
    state->writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    state->writer->setResolution(PointsPerInch);
    // The program that made the file, by the name the toolkit knows it by.
    state->writer->setCreator(QCoreApplication::applicationName());
    state->writer->setTitle(Title);
    if (!state->painter.begin(state->writer.get())) {
        FLastError = QStringLiteral("the PDF writer could not start");
        return false;
    }
    FState = std::move(state);
    return true;
}

bool TPdfDocument::EndDoc() {
    if (!FState) {
        FLastError = QStringLiteral("no document was begun");
        return false;
    }
    const std::unique_ptr<TState> state = std::move(FState);
    const bool ended = state->painter.end();
    if (!ended && state->file.Error().isEmpty()) {
        FLastError = QStringLiteral("the PDF writer could not finish the file");
        return false;
    }
    if (!state->file.Commit()) {
        FLastError = state->file.Error();
        return false;
    }
    return true;
}

void TPdfDocument::Abort() {
    if (!FState)
        return;
    FState->painter.end();
    FState->file.Discard();
    FState.reset();
}

void TPdfDocument::NewPage() {
    if (FState)
        FState->writer->newPage();
}

int TPdfDocument::PageWidth() const {
    return QPageSize(QPageSize::A4).sizePoints().width();
}

int TPdfDocument::PageHeight() const {
    return QPageSize(QPageSize::A4).sizePoints().height();
}

namespace {

QFont PdfFont(const TFont& font) {
    QFont f = ToQFont(font);
    f.setPointSize(std::max(1, font.Size()));
    return f;
}

} // namespace

void TPdfDocument::TextRect(const TRect& rect, const String& text, TAlignment alignment) {
    if (!FState)
        return;
    QPainter& p = FState->painter;
    p.setFont(PdfFont(Font));
    p.setPen(ToQColor(Font.Color()));
    p.drawText(ToQRect(rect), Flags(alignment), text);
}

int TPdfDocument::TextHeight(int width, const String& text) const {
    if (!FState)
        return 0;
    const QFontMetrics metrics(PdfFont(Font), FState->writer.get());
    return metrics.boundingRect(QRect(0, 0, width, INT_MAX / 2), Flags(taLeftJustify), text)
        .height();
}

void TPdfDocument::FillRect(const TRect& rect, TColor color) {
    if (FState)
        FState->painter.fillRect(ToQRect(rect), ToQColor(color));
}

void TPdfDocument::FillEllipse(const TRect& rect, TColor color) {
    if (!FState)
        return;
    QPainter& p = FState->painter;
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(color));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.drawEllipse(ToQRect(rect));
    p.setBrush(Qt::NoBrush);
}

void TPdfDocument::FrameRect(const TRect& rect, TColor color) {
    if (!FState)
        return;
    QPainter& p = FState->painter;
    p.setPen(QPen(ToQColor(color), 0.75));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect.Left, rect.Top, rect.Width(), rect.Height()));
}

// The device pixels go into the file as they are: the canvas drew them at
// the resolution wanted, and nothing here scales them again.
void TPdfDocument::Draw(const TRect& rect, const TBitmap* bitmap, TPdfPicture kind) {
    if (!FState || !bitmap || bitmap->Empty() || rect.IsEmpty())
        return;
    QImage opaque = bitmap->Image().convertToFormat(QImage::Format_RGB32);
    opaque.setDevicePixelRatio(1.0);
    QPainter& p = FState->painter;
    p.setRenderHint(QPainter::SmoothPixmapTransform, kind == TPdfPicture::Photograph);
    p.setRenderHint(QPainter::LosslessImageRendering, kind == TPdfPicture::Drawing);
    p.drawImage(QRectF(rect.Left, rect.Top, rect.Width(), rect.Height()), opaque,
                QRectF(0, 0, opaque.width(), opaque.height()));
}
