#include "Printer.h"

#include "vcl/Application.h"
#include "vcl/core/Translate.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPointer>
#include <QPrintEngine>
#include <QPrinter>

#include <cups/cups.h>

#include <algorithm>

namespace {

// The options that the print dialog's job and printer pages leave in the
// printer's engine for the printing system, as name and value in turn.
// The toolkit keeps this key in a private header; its value is fixed.
constexpr auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// A job's options as the printing system takes them; freed at the end.
class TJobOptions {
public:
    ~TJobOptions() { cupsFreeOptions(FCount, FOptions); }
    void Add(const QByteArray& name, const QByteArray& value) {
        FCount = cupsAddOption(name.constData(), value.constData(), FCount, &FOptions);
    }
    int Count() const { return FCount; }
    cups_option_t* Options() const { return FOptions; }

private:
    int FCount = 0;
    cups_option_t* FOptions = nullptr;
};

const char* SidesOf(QPrinter::DuplexMode duplex) {
    switch (duplex) {
    case QPrinter::DuplexLongSide:
        return "two-sided-long-edge";
    case QPrinter::DuplexShortSide:
        return "two-sided-short-edge";
    default:
        return "one-sided";
    }
}

// The printing system's reasons end in a full stop, which the message
// that names them brings itself.
String Reason(const char* text) {
    String reason = String::fromUtf8(text ? text : "").trimmed();
    while (reason.endsWith('.'))
        reason.chop(1);
    return reason.isEmpty() ? String(Tr("Printing", "the printing system gave no reason")) : reason;
}

} // namespace

TPrinter::TPrinter(TComponent* AOwner)
    : TComponent(AOwner), FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    SetName("Printer");
}

TPrinter::~TPrinter() = default;

String TPrinter::PrinterName() const {
    return FPrinter->outputFileName().isEmpty() ? FPrinter->printerName() : String();
}

void TPrinter::SetPrinterName(const String& name) {
    FPrinter->setOutputFileName(String());
    FPrinter->setPrinterName(name);
}

String TPrinter::OutputFileName() const {
    return FPrinter->outputFileName();
}

void TPrinter::SetOutputFileName(const String& fileName) {
    FPrinter->setOutputFileName(fileName);
}

// The layout's margins are never less than the printer's own (the toolkit
// holds them there), so the rectangle inside them is what it can print.
TPaper TPrinter::Paper() const {
    const QPageLayout layout = FPrinter->pageLayout();
    const QRect full = layout.fullRectPoints();
    const QRect inside = layout.paintRectPoints();
    return {layout.pageSize().name(), full.width(), full.height(),
            Rect(inside.left(), inside.top(), inside.left() + inside.width(),
                 inside.top() + inside.height())};
}

void TPrinter::SetPaper(const TPaper& paper) {
    const QPageSize size(QSize(paper.Width, paper.Height), paper.Name);
    const QMarginsF margins(paper.Printable.Left, paper.Printable.Top,
                            paper.Width - paper.Printable.Right,
                            paper.Height - paper.Printable.Bottom);
    FPrinter->setPageLayout(QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Point));
}

bool TPrinter::Fail(const String& reason) {
    FLastError = reason;
    return false;
}

// The pages of a range asked for in the dialog are picked by the document
// as they are drawn; the rest of the job's choices go with it to the
// printing system.
bool TPrinter::BeginDoc(const String& title) {
    Abort();
    FLastError.clear();
    FJobId = 0;
    FTitle = title;
    FDocument.Title = title;
    FDocument.Paper = Paper();
    const bool range = FPrinter->printRange() == QPrinter::PageRange;
    FDocument.FromPage = range ? FPrinter->fromPage() : 0;
    FDocument.ToPage = range ? FPrinter->toPage() : 0;
    if (!OutputFileName().isEmpty()) {
        if (!FDocument.BeginDoc(OutputFileName()))
            return Fail(FDocument.LastError());
        return true;
    }
    if (PrinterName().isEmpty())
        return Fail(Tr("Printing", "no printer was chosen"));
    FBuffer = std::make_unique<QBuffer>();
    FBuffer->open(QIODevice::WriteOnly);
    if (!FDocument.BeginDoc(FBuffer.get())) {
        FBuffer.reset();
        return Fail(FDocument.LastError());
    }
    return true;
}

// A range that holds none of the pages sends nothing, and leaves a file
// already under the name as it was.
bool TPrinter::EndDoc() {
    if (FDocument.PagesKept() == 0) {
        Abort();
        return Fail(Tr("Printing", "none of the pages asked for is in the document"));
    }
    if (!FDocument.EndDoc()) {
        FBuffer.reset();
        return Fail(FDocument.LastError());
    }
    if (!FBuffer)
        return true;
    const std::unique_ptr<QBuffer> buffer = std::move(FBuffer);
    return Submit(buffer->data());
}

void TPrinter::Abort() {
    FDocument.Abort();
    FBuffer.reset();
}

// The job is made, then its one document streamed to it. A step that
// fails cancels the job, so that nothing half sent waits in the queue.
bool TPrinter::Submit(const QByteArray& pdf) {
    // A queue's instance ("queue/instance") is a set of defaults on this
    // machine; the job goes to the queue.
    const QByteArray queue = PrinterName().section('/', 0, 0).toLocal8Bit();
    const QByteArray title = FTitle.toUtf8();
    TJobOptions options;
    options.Add("media", FPrinter->pageLayout().pageSize().key().toUtf8());
    if (FPrinter->copyCount() > 1) {
        options.Add("copies", QByteArray::number(FPrinter->copyCount()));
        options.Add("Collate", FPrinter->collateCopies() ? "True" : "False");
    }
    options.Add("sides", SidesOf(FPrinter->duplex()));
    const QStringList chosen = FPrinter->printEngine()->property(CupsOptionsKey).toStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        options.Add(chosen[i].toUtf8(), chosen[i + 1].toUtf8());

    // A printer removed since the dialog listed it is told as such; the
    // printing system's library would only say that a file is missing.
    const QByteArray instance = PrinterName().section('/', 1).toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        return Fail(Tr("Printing", "the printing system has no printer of that name now"));
    cupsFreeDests(1, dest);
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title.constData(),
                                  options.Count(), options.Options());
    if (job == 0)
        return Fail(Reason(cupsLastErrorString()));
    auto cancel = [&](const String& reason) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        return Fail(reason);
    };
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, title.constData(),
                          CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE)
        return cancel(Reason(cupsLastErrorString()));
    constexpr qsizetype Chunk = 64 * 1024;
    for (qsizetype at = 0; at < pdf.size(); at += Chunk) {
        const qsizetype length = std::min(Chunk, pdf.size() - at);
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData() + at, size_t(length)) !=
            HTTP_STATUS_CONTINUE)
            return cancel(Reason(cupsLastErrorString()));
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) != IPP_STATUS_OK)
        return cancel(Reason(cupsLastErrorString()));
    FJobId = job;
    return true;
}

TPrinter* Printer() {
    static QPointer<TPrinter> printer;
    if (!printer)
        printer = new TPrinter(Application);
    return printer;
}
