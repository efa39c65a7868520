#pragma once

// The printer of the desktop that the print dialog chose, and the jobs sent
// to it. A job's pages are drawn into a PDF document, laid out for the
// paper chosen, and go to the printing system as one PDF file: the same
// pages a saved sheet has, drawn by the same code.

#include "vcl/core/Component.h"
#include "vcl/formats/Printers.h"

#include <memory>

class QPrinter;

class TPrinter : public TComponent {
    Q_OBJECT

public:
    explicit TPrinter(TComponent* AOwner);
    ~TPrinter() override;

    // The queue the pages go to; empty when they go to a file.
    String PrinterName() const;
    void SetPrinterName(const String& name);
    // The file the pages go to when the dialog's "print to file" was chosen.
    String OutputFileName() const;
    void SetOutputFileName(const String& fileName);
    // The paper chosen and the part of it the printer reaches, upright or
    // turned as chosen.
    TPaper Paper() const;
    void SetPaper(const TPaper& paper);

    // Starts a job under the title; its pages are drawn on Document().
    bool BeginDoc(const String& title);
    TPdfDocument& Document() { return FDocument; }
    // Sends the pages drawn; false, with the reason in LastError, when the
    // printing system refused them or the printer is gone, and then
    // nothing of the job stays in its queue.
    bool EndDoc();
    void Abort();
    String LastError() const { return FLastError; }
    // The job the printing system gave the last pages sent, 0 for a file.
    int JobId() const { return FJobId; }

    // The toolkit's printer, which the print dialog sets.
    QPrinter* Handle() const { return FPrinter.get(); }

private:
    bool Fail(const String& reason);
    bool Submit(const QByteArray& pdf);

    std::unique_ptr<QPrinter> FPrinter;
    TPdfDocument FDocument;
    std::unique_ptr<class QBuffer> FBuffer;
    String FTitle;
    String FLastError;
    int FJobId = 0;
};

// The printer of this run: made on first use and owned by the application,
// so the dialog offers the printer and paper chosen last.
TPrinter* Printer();
