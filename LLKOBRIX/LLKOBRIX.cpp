#include "LLKOBRIX.h"

#include "vcl/core/DynamicLibrary.h"

namespace LLKOBRIX {

bool DriverLibraryLoaded = false;
String DriverLibraryFile;
String DriverLibraryError;
std::vector<const char*> MissingEntryPoints;

#define LLKOBRIX_DEFINE(name, ...) T##name name = nullptr;
KOBRIX_ENTRY_POINTS(LLKOBRIX_DEFINE)
KOBRIX_DIAGNOSTICS(LLKOBRIX_DEFINE)
#undef LLKOBRIX_DEFINE

namespace {

// Keeps what the lookup found, even nullptr.
template <typename Proc> bool Resolve(HMODULE module, const char* name, Proc& entry) {
    entry = reinterpret_cast<Proc>(GetProcAddress(module, name));
    return entry != nullptr;
}

} // namespace

void LoadDriverLibrary() {
    if (DriverLibraryLoaded)
        return;
    // Never released: the pointers below must stay valid for the whole run.
    const HMODULE module = LoadLibrary(DriverLibraryName);
    DriverLibraryError = LastLoadError();
    DriverLibraryFile = GetModuleFileName(module);
    // What this load lacks, and only that: each load starts the list anew.
    std::vector<const char*> missing;
    if (module) {
#define LLKOBRIX_RESOLVE(name, ...)                                                                \
    if (!Resolve(module, #name, name))                                                             \
        missing.push_back(#name);
        KOBRIX_ENTRY_POINTS(LLKOBRIX_RESOLVE)
#undef LLKOBRIX_RESOLVE
#define LLKOBRIX_RESOLVE_OPTIONAL(name, ...) Resolve(module, #name, name);
        KOBRIX_DIAGNOSTICS(LLKOBRIX_RESOLVE_OPTIONAL)
#undef LLKOBRIX_RESOLVE_OPTIONAL
    }
    MissingEntryPoints = std::move(missing);
    DriverLibraryLoaded = module && MissingEntryPoints.empty();
}

} // namespace LLKOBRIX
