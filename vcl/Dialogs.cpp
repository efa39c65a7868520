#include "Dialogs.h"

#include "Application.h"
#include "vcl/formats/Printer.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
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

// The sheet has no selection and no current page; a range of its pages can
// be asked for.
bool TPrintDialog::Execute() {
    QPrintDialog dialog(Printer()->Handle(), Application->ModalOwner());
    dialog.setWindowTitle(Title);
    // A range can name any page up to a bound well past any sheet's
    // count; pages past the sheet's end print nothing.
    dialog.setMinMax(1, 99);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    Application->StandOverAllWindows(&dialog);
    return Application->ExecModal(dialog) == QDialog::Accepted;
}

String DocumentsFolder() {
    const String documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

bool FileExists(const String& fileName) {
    return QFileInfo(fileName).isFile();
}
