#pragma once

// Loading a shared library at run time and finding its entry points.

#include "Types.h"

using HMODULE = void*;
using FARPROC = void*;

// Opens the library and returns its handle, or nullptr. A bare file name is
// searched the way the system searches (the caller's run path,
// LD_LIBRARY_PATH, the linker cache, the system folders), never in the
// current folder; an absolute path is opened as it is. A relative path with a
// folder in it would be resolved against the current folder, so it is refused.
HMODULE LoadLibrary(const String& name);

// The address of the exported symbol `name`, or nullptr if the library has
// none or the handle is empty.
FARPROC GetProcAddress(HMODULE module, const char* name);

// Why the last LoadLibrary of this thread failed, as the system's loader
// tells it; empty after a successful one.
String LastLoadError();

// The file the library was loaded from, as the loader found it; empty for an
// empty handle.
String GetModuleFileName(HMODULE module);
