#pragma once

// The standard file dialogs.

#include "vcl/core/Component.h"

// Asks the user where to save a file. The toolkit's own dialog is used, not
// the desktop's, so it looks and answers the keyboard alike everywhere.
class TSaveDialog : public TComponent {
    Q_OBJECT

public:
    explicit TSaveDialog(TComponent* AOwner);

    // The suggested file going in; the chosen one coming out.
    String FileName;
    // "PDF files (*.pdf)"; the extension a bare name gets, without the dot.
    String Filter;
    String DefaultExt;
    String Title;

    // Shows the dialog modally; false when the user cancels.
    bool Execute();
};

// Asks the user for a printer, its paper and the pages and copies wanted:
// the toolkit's print dialog, which lists the printers of the desktop's
// printing system and offers printing to a PDF file besides. It edits the
// run's printer (Printer()), so it opens on the printer and paper chosen
// last.
class TPrintDialog : public TComponent {
    Q_OBJECT

public:
    explicit TPrintDialog(TComponent* AOwner);

    String Title;

    // Shows the dialog modally; false when the user cancels.
    bool Execute();
};

// The user's documents folder, or the home folder when it does not exist.
String DocumentsFolder();

// Whether a file (not a folder) is there under the name.
bool FileExists(const String& fileName);
