/*
 * Opens shared libraries through the system's dynamic loader and looks up symbols and file paths
 * by the handle that LoadLibrary returns. The error text is kept per thread and replaced by each
 * load, so LastLoadError must be asked on the loading thread before its next load.
 */
#include "DynamicLibrary.h"

#include <QDir>

#include <dlfcn.h>
#include <link.h>

namespace {

thread_local String LoadError;

} // namespace

HMODULE LoadLibrary(const String& name) {
    if (name.isEmpty() || name.contains(QChar(u'\0'))) {
        LoadError = QStringLiteral("not a library name");
        return nullptr;
    }
    // "lib/a.so" would depend on the current directory; "a.so" and "/lib/a.so" pass.
    if (name.contains(u'/') && !name.startsWith(u'/')) {
        LoadError = name + QStringLiteral(": a relative path is not searched");
        return nullptr;
    }
    const QByteArray file = name.toLocal8Bit();
    // Drops the message of an earlier failure, so the text read below belongs to this dlopen.
    dlerror();
    HMODULE module = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
    const char* error = module ? nullptr : dlerror();
    LoadError = error ? QString::fromLocal8Bit(error) : String();
    if (!module && LoadError.isEmpty())
        LoadError = name + QStringLiteral(": cannot be loaded");
    return module;
}

String LastLoadError() {
    return LoadError;
}

String GetModuleFileName(HMODULE module) {
    link_map* map = nullptr;
    if (!module || dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return String();
    // The loader keeps the name as the run path made it ("$ORIGIN/../lib"
    // gives "/usr/bin/../lib/..."); a reader wants the folder it lies in.
    return QDir::cleanPath(QString::fromLocal8Bit(map->l_name));
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    if (!module || !name)
        return nullptr;
    return dlsym(module, name);
}
