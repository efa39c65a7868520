// The Tavlen settings utility: the program entry.

#include "template/MainForm.h"
#include "vcl/Application.h"

int main() {
    Application->Initialize();
    Application->SetIconResource(String("template/AppIcon.png"));
    try {
        Application->CreateForm(MainForm);
    } catch (const Exception& e) {
        // The stored layout is part of the program; if it cannot be read,
        // say why instead of showing a broken window.
        Application->MessageBox(e.Message(), Application->Title(), MB_OK | MB_ICONERROR);
        Application->Finalize();
        return 1;
    }
    Application->Run();
    return 0;
}
