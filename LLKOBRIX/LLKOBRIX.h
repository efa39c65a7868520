#pragma once

// The binding to the maker's driver library. LoadDriverLibrary opens the
// library by name and resolves all of its entry points; the pointers below
// hold whatever was found, nullptr for a name the library lacks.

#include "kobrix/kobrix.h"
#include "vcl/Types.h"

#include <vector>

namespace LLKOBRIX {

// The versioned file name, so a future incompatible library is never taken
// for this one.
inline constexpr const char* DriverLibraryName = KOBRIX_SONAME;

// True once a load found all 33 entry points. While it is False every call to
// LoadDriverLibrary loads and resolves again; once True the library stays
// loaded for the life of the process.
extern bool DriverLibraryLoaded;

void LoadDriverLibrary();

// What the last load found, for telling the user why no card is listed:
// the file the library came from (empty if it could not be loaded), the
// loader's reason when it could not, and the names among the 33 that it
// lacks.
extern String DriverLibraryFile;
extern String DriverLibraryError;
extern std::vector<const char*> MissingEntryPoints;

extern TGetNumCards GetNumCards;
extern TQueryCardInfo QueryCardInfo;
extern TQueryBARBase QueryBARBase;
extern TWaitForIRQ WaitForIRQ;
extern TCOSWaitForIRQ COSWaitForIRQ;
extern TWDGHandleIRQ WDGHandleIRQ;
extern TAbortRequest AbortRequest;
extern TCloseCard CloseCard;

extern TWDGInit WDGInit;
extern TWDGSetTimeout WDGSetTimeout;
extern TWDGSetResetDuration WDGSetResetDuration;
extern TWDGPet WDGPet;
extern TWDGReadTemp WDGReadTemp;
extern TWDGReadStatus WDGReadStatus;
extern TWDGStart WDGStart;
extern TWDGStop WDGStop;
extern TEmergencyReboot EmergencyReboot;

extern TInPortB InPortB;
extern TOutPortB OutPortB;
extern TInPort InPort;
extern TOutPort OutPort;
extern TInPortL InPortL;
extern TOutPortL OutPortL;
extern TInPortDWord InPortDWord;
extern TOutPortDWord OutPortDWord;

extern TRelInPortB RelInPortB;
extern TRelOutPortB RelOutPortB;
extern TRelInPort RelInPort;
extern TRelOutPort RelOutPort;
extern TRelInPortL RelInPortL;
extern TRelOutPortL RelOutPortL;
extern TRelInPortDWord RelInPortDWord;
extern TRelOutPortDWord RelOutPortDWord;

// The diagnostics, which a library may lack without failing the load; each
// is resolved whenever the library is.
extern TKobrixPciFolder KobrixPciFolder;
extern TKobrixPciTreeState KobrixPciTreeState;
extern TKobrixVendorId KobrixVendorId;
extern TKobrixCardSlot KobrixCardSlot;
extern TKobrixCardDeviceId KobrixCardDeviceId;
extern TKobrixCardIoRange KobrixCardIoRange;
extern TKobrixCardEnabled KobrixCardEnabled;
extern TKobrixCardDriver KobrixCardDriver;

} // namespace LLKOBRIX
