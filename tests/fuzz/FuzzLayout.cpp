// Feeds arbitrary text to the layout reader. Each input is read into a fresh
// main form with every setup control registered, so the reader meets the
// real classes, published fields and handlers; a layout that reads is then
// scaled to the screen as loading a form does. A layout error must come out
// as an exception; anything else (a crash, a hang, a leak) is a fault.

#include "template/MainForm.h"
#include "vcl/Application.h"
#include "vcl/LayoutReader.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    // libFuzzer ends with exit(). The toolkit must be shut down before its
    // own statics are: an exit handler registered now runs before them.
    std::atexit([] { Application->Finalize(); });
    RegisterSetupCtrls();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto* root = new TMainForm(nullptr);
    try {
        ReadComponentFromText(root,
                              QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        // Loading a form goes on to fit a layout made at another resolution
        // to the screen, from values the layout gives.
        root->ScaleToScreen(Screen->PixelsPerInch());
    } catch (const Exception& e) {
        // A rejected layout is the expected outcome for most inputs; the
        // reason is printed on request, to see why a seed is turned down.
        static const bool verbose = std::getenv("FUZZ_LAYOUT_VERBOSE") != nullptr;
        if (verbose)
            std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
    }
    delete root;
    // Work that reading queued (deferred deletes, posted messages) is done
    // now, so nothing piles up between inputs.
    Application->ProcessMessages();
    return 0;
}
