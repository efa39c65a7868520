#include "Dialogs.h"

#include "Application.h"
#include "vcl/Printer.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

TSaveDialog::TSaveDialog(TComponent* AOwner) : TComponent(AOwner) {}

bool TSaveDialog::Execute() {
    QFileDialog dialog(Application->ModalOwner(), Title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    Application->StandOverAllWindows(&dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!Filter.isEmpty())
        dialog.setNameFilter(Filter);
    dialog.setDefaultSuffix(DefaultExt);
    // The folder is set apart from the name: given a path in one piece, the
    // dialog would show a name that still carries the folder.
    const QFileInfo suggested(FileName);
    if (!FileName.isEmpty()) {
        dialog.setDirectory(suggested.absolutePath());
        dialog.selectFile(suggested.fileName());
    }
    if (Application->ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    return true;
}

TPrintDialog::TPrintDialog(TComponent* AOwner) : TComponent(AOwner) {}

namespace {

// Sets the page size list of the print dialog's printer properties to the
// paper chosen last when they are first shown.
class TPaperKeeper : public QObject {
public:
    explicit TPaperKeeper(const QPageSize& paper) : FPaper(paper) {}
    bool Shown = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || Shown)
            return false;
        auto* sizes = watched->findChild<QComboBox*>("pageSizeCombo");
        if (!sizes)
            return false;
        Shown = true;
        for (int i = 0; i < sizes->count(); ++i) {
            if (sizes->itemData(i).value<QPageSize>().isEquivalentTo(FPaper) &&
                sizes->itemData(i).value<QPageSize>().name() == FPaper.name()) {
                sizes->setCurrentIndex(i);
                break;
            }
        }
        return false;
    }

private:
    QPageSize FPaper;
};

} // namespace

// The sheet has no selection and no current page; a range of its pages can
// be asked for.
bool TPrintDialog::Execute() {
    QPrinter* printer = Printer()->Handle();
    const QPageLayout chosen = printer->pageLayout();
    const QString chosenPrinter = printer->printerName();
    QPrintDialog dialog(printer, Application->ModalOwner());
    // The dialog keeps the paper in the printer's properties, made when
    // they are first shown, or when the dialog is accepted without them, and
    // both start from the printer's own paper. Shown, they are given the
    // paper chosen last; not shown, it is put back afterwards.
    TPaperKeeper keeper(chosen.pageSize());
    qApp->installEventFilter(&keeper);
    dialog.setWindowTitle(Title);
    // A range can name any page up to a bound well past any sheet's
    // count; pages past the sheet's end print nothing.
    dialog.setMinMax(1, 99);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    Application->StandOverAllWindows(&dialog);
    const bool accepted = Application->ExecModal(dialog) == QDialog::Accepted;
    qApp->removeEventFilter(&keeper);
    if (accepted && !keeper.Shown && printer->printerName() == chosenPrinter &&
        !printer->pageLayout().pageSize().isEquivalentTo(chosen.pageSize()))
        printer->setPageLayout(chosen);
    return accepted;
}

String DocumentsFolder() {
    const String documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

bool FileExists(const String& fileName) {
    return QFileInfo(fileName).isFile();
}
