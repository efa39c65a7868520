/*
 * Loads shared libraries and looks up their symbols, answering null on refusal or failure.
 */
#include "DynamicLibrary.h"

#include <dlfcn.h>

HMODULE LoadLibrary(const String& name) {
    if (name.isEmpty() || name.contains(QChar(u'\0')))
        return nullptr;
    // Bare names go to the loader's own search; a path must be absolute.
    if (name.contains(u'/') && !name.startsWith(u'/'))
        return nullptr;
    const QByteArray file = name.toLocal8Bit();
    return dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    if (!module || !name)
        return nullptr;
    return dlsym(module, name);
}
