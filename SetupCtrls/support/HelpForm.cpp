#include "HelpForm.h"

#include "SetupCtrls/board/BoardImage.h"
#include "vcl/Application.h"

THelpForm::THelpForm(TComponent* AOwner) : TForm(AOwner) {}

// The tour goes to the first board image among the main form's controls,
// a descendant of the class included.
void THelpForm::StartButtonClick(TObject*) {
    Hide();
    TCustomForm* main = Application->MainForm();
    if (!main)
        return;
    for (int i = 0; i < main->ControlCount(); ++i) {
        if (auto* board = dynamic_cast<TBoardImage*>(main->Controls(i))) {
            board->Perform(WM_STARTTOUR, 0, 0);
            return;
        }
    }
}
