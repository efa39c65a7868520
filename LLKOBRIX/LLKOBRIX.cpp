#include "LLKOBRIX.h"

#include "vcl/DynamicLibrary.h"

namespace LLKOBRIX {

bool DriverLibraryLoaded = false;
String DriverLibraryFile;
String DriverLibraryError;
std::vector<const char*> MissingEntryPoints;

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

TKobrixPciFolder KobrixPciFolder = nullptr;
TKobrixPciTreeState KobrixPciTreeState = nullptr;
TKobrixVendorId KobrixVendorId = nullptr;
TKobrixCardSlot KobrixCardSlot = nullptr;
TKobrixCardDeviceId KobrixCardDeviceId = nullptr;
TKobrixCardIoRange KobrixCardIoRange = nullptr;
TKobrixCardEnabled KobrixCardEnabled = nullptr;
TKobrixCardDriver KobrixCardDriver = nullptr;

namespace {

// Keeps what the lookup found, even nullptr, and notes a required name
// that is not there.
template <typename Proc> void Resolve(HMODULE module, const char* name, Proc& entry) {
    entry = reinterpret_cast<Proc>(GetProcAddress(module, name));
    if (!entry)
        MissingEntryPoints.push_back(name);
}

template <typename Proc> void ResolveOptional(HMODULE module, const char* name, Proc& entry) {
    entry = reinterpret_cast<Proc>(GetProcAddress(module, name));
}

void ResolveDiagnostics(HMODULE module) {
    ResolveOptional(module, "KobrixPciFolder", KobrixPciFolder);
    ResolveOptional(module, "KobrixPciTreeState", KobrixPciTreeState);
    ResolveOptional(module, "KobrixVendorId", KobrixVendorId);
    ResolveOptional(module, "KobrixCardSlot", KobrixCardSlot);
    ResolveOptional(module, "KobrixCardDeviceId", KobrixCardDeviceId);
    ResolveOptional(module, "KobrixCardIoRange", KobrixCardIoRange);
    ResolveOptional(module, "KobrixCardEnabled", KobrixCardEnabled);
    ResolveOptional(module, "KobrixCardDriver", KobrixCardDriver);
}

} // namespace

void LoadDriverLibrary() {
    if (DriverLibraryLoaded)
        return;
    // Never released: the pointers below must stay valid for the whole run.
    const HMODULE module = LoadLibrary(DriverLibraryName);
    DriverLibraryError = LastLoadError();
    DriverLibraryFile = GetModuleFileName(module);
    MissingEntryPoints.clear();
    if (!module)
        return;

    Resolve(module, "GetNumCards", GetNumCards);
    Resolve(module, "QueryCardInfo", QueryCardInfo);
    Resolve(module, "QueryBARBase", QueryBARBase);
    Resolve(module, "WaitForIRQ", WaitForIRQ);
    Resolve(module, "COSWaitForIRQ", COSWaitForIRQ);
    Resolve(module, "WDGHandleIRQ", WDGHandleIRQ);
    Resolve(module, "AbortRequest", AbortRequest);
    Resolve(module, "CloseCard", CloseCard);

    Resolve(module, "WDGInit", WDGInit);
    Resolve(module, "WDGSetTimeout", WDGSetTimeout);
    Resolve(module, "WDGSetResetDuration", WDGSetResetDuration);
    Resolve(module, "WDGPet", WDGPet);
    Resolve(module, "WDGReadTemp", WDGReadTemp);
    Resolve(module, "WDGReadStatus", WDGReadStatus);
    Resolve(module, "WDGStart", WDGStart);
    Resolve(module, "WDGStop", WDGStop);
    Resolve(module, "EmergencyReboot", EmergencyReboot);

    Resolve(module, "InPortB", InPortB);
    Resolve(module, "OutPortB", OutPortB);
    Resolve(module, "InPort", InPort);
    Resolve(module, "OutPort", OutPort);
    Resolve(module, "InPortL", InPortL);
    Resolve(module, "OutPortL", OutPortL);
    Resolve(module, "InPortDWord", InPortDWord);
    Resolve(module, "OutPortDWord", OutPortDWord);

    Resolve(module, "RelInPortB", RelInPortB);
    Resolve(module, "RelOutPortB", RelOutPortB);
    Resolve(module, "RelInPort", RelInPort);
    Resolve(module, "RelOutPort", RelOutPort);
    Resolve(module, "RelInPortL", RelInPortL);
    Resolve(module, "RelOutPortL", RelOutPortL);
    Resolve(module, "RelInPortDWord", RelInPortDWord);
    Resolve(module, "RelOutPortDWord", RelOutPortDWord);

    ResolveDiagnostics(module);
    DriverLibraryLoaded = MissingEntryPoints.empty();
}

} // namespace LLKOBRIX
