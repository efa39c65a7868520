#pragma once

// The binding to the maker's driver library. LoadDriverLibrary opens the
// library by name and resolves all of its entry points; the pointers below
// hold whatever was found, nullptr for a name the library lacks.
//
// The program also imports ::QueryCardInfo directly (declared with the
// library's other names in kobrix.h), so that it does not start without a
// library that has it. This header is the one way into the library for the
// rest of the program: the load-time import included.

#include "kobrix/kobrix.h"
#include "vcl/core/Types.h"

#include <iterator>
#include <vector>

namespace LLKOBRIX {

// The versioned file name, so a future incompatible library is never taken
// for this one.
inline constexpr const char* DriverLibraryName = KOBRIX_SONAME;

// The names of the entry points a load resolves, in lookup order, and how
// many there are (33), from the library's one list of them.
#define LLKOBRIX_NAME(name, ...) #name,
inline constexpr const char* EntryPointNames[] = {KOBRIX_ENTRY_POINTS(LLKOBRIX_NAME)};
#undef LLKOBRIX_NAME
inline constexpr int EntryPointCount = int(std::size(EntryPointNames));

// True once a load found all the entry points. While it is False every call
// to LoadDriverLibrary loads and resolves again; once True the library stays
// loaded for the life of the process.
extern bool DriverLibraryLoaded;

void LoadDriverLibrary();

// What the last load found, for telling the user why no card is listed:
// the file the library came from (empty if it could not be loaded), the
// loader's reason when it could not, and the names among the entry points
// that it lacks, each once.
extern String DriverLibraryFile;
extern String DriverLibraryError;
extern std::vector<const char*> MissingEntryPoints;

// The entry points, nullptr for a name the library lacks; then the
// diagnostics, which a library may lack without failing the load, each
// resolved whenever the library is.
#define LLKOBRIX_DECLARE(name, ...) extern T##name name;
KOBRIX_ENTRY_POINTS(LLKOBRIX_DECLARE)
KOBRIX_DIAGNOSTICS(LLKOBRIX_DECLARE)
#undef LLKOBRIX_DECLARE

} // namespace LLKOBRIX
