#include "LLKOBRIX.h"

#include "vcl/DynamicLibrary.h"

namespace LLKOBRIX {

bool DriverLibraryLoaded = false;

TGetNumCards GetNumCards = nullptr;
TQueryCardInfo QueryCardInfo = nullptr;
TQueryBARBase QueryBARBase = nullptr;
TWaitForIRQ WaitForIRQ = nullptr;
TCOSWaitForIRQ COSWaitForIRQ = nullptr;
TWDGHandleIRQ WDGHandleIRQ = nullptr;
TAbortRequest AbortRequest = nullptr;
TCloseCard CloseCard = nullptr;

TWDGInit WDGInit = nullptr;
TWDGSetTimeout WDGSetTimeout = nullptr;
TWDGSetResetDuration WDGSetResetDuration = nullptr;
TWDGPet WDGPet = nullptr;
TWDGReadTemp WDGReadTemp = nullptr;
TWDGReadStatus WDGReadStatus = nullptr;
TWDGStart WDGStart = nullptr;
TWDGStop WDGStop = nullptr;
TEmergencyReboot EmergencyReboot = nullptr;

TInPortB InPortB = nullptr;
TOutPortB OutPortB = nullptr;
TInPort InPort = nullptr;
TOutPort OutPort = nullptr;
TInPortL InPortL = nullptr;
TOutPortL OutPortL = nullptr;
TInPortDWord InPortDWord = nullptr;
TOutPortDWord OutPortDWord = nullptr;

TRelInPortB RelInPortB = nullptr;
TRelOutPortB RelOutPortB = nullptr;
TRelInPort RelInPort = nullptr;
TRelOutPort RelOutPort = nullptr;
TRelInPortL RelInPortL = nullptr;
TRelOutPortL RelOutPortL = nullptr;
TRelInPortDWord RelInPortDWord = nullptr;
TRelOutPortDWord RelOutPortDWord = nullptr;

namespace {

// Keeps what the lookup found, even nullptr, and notes whether all were there.
template <typename Proc> void Resolve(HMODULE module, const char* name, Proc& entry, bool& all) {
    entry = reinterpret_cast<Proc>(GetProcAddress(module, name));
    all = all && entry != nullptr;
}

} // namespace

void LoadDriverLibrary() {
    if (DriverLibraryLoaded)
        return;
    // Never released: the pointers below must stay valid for the whole run.
    const HMODULE module = LoadLibrary(DriverLibraryName);
    if (!module)
        return;

    bool all = true;
    Resolve(module, "GetNumCards", GetNumCards, all);
    Resolve(module, "QueryCardInfo", QueryCardInfo, all);
    Resolve(module, "QueryBARBase", QueryBARBase, all);
    Resolve(module, "WaitForIRQ", WaitForIRQ, all);
    Resolve(module, "COSWaitForIRQ", COSWaitForIRQ, all);
    Resolve(module, "WDGHandleIRQ", WDGHandleIRQ, all);
    Resolve(module, "AbortRequest", AbortRequest, all);
    Resolve(module, "CloseCard", CloseCard, all);

    Resolve(module, "WDGInit", WDGInit, all);
    Resolve(module, "WDGSetTimeout", WDGSetTimeout, all);
    Resolve(module, "WDGSetResetDuration", WDGSetResetDuration, all);
    Resolve(module, "WDGPet", WDGPet, all);
    Resolve(module, "WDGReadTemp", WDGReadTemp, all);
    Resolve(module, "WDGReadStatus", WDGReadStatus, all);
    Resolve(module, "WDGStart", WDGStart, all);
    Resolve(module, "WDGStop", WDGStop, all);
    Resolve(module, "EmergencyReboot", EmergencyReboot, all);

    Resolve(module, "InPortB", InPortB, all);
    Resolve(module, "OutPortB", OutPortB, all);
    Resolve(module, "InPort", InPort, all);
    Resolve(module, "OutPort", OutPort, all);
    Resolve(module, "InPortL", InPortL, all);
    Resolve(module, "OutPortL", OutPortL, all);
    Resolve(module, "InPortDWord", InPortDWord, all);
    Resolve(module, "OutPortDWord", OutPortDWord, all);

    Resolve(module, "RelInPortB", RelInPortB, all);
    Resolve(module, "RelOutPortB", RelOutPortB, all);
    Resolve(module, "RelInPort", RelInPort, all);
    Resolve(module, "RelOutPort", RelOutPort, all);
    Resolve(module, "RelInPortL", RelInPortL, all);
    Resolve(module, "RelOutPortL", RelOutPortL, all);
    Resolve(module, "RelInPortDWord", RelInPortDWord, all);
    Resolve(module, "RelOutPortDWord", RelOutPortDWord, all);

    DriverLibraryLoaded = all;
}

} // namespace LLKOBRIX
