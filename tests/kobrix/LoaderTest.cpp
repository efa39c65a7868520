// Loading the driver library by name from a program that links it, as the
// settings program does, and the rules of the loader underneath.

#include "FakePci.h"
#include "LLKOBRIX/LLKOBRIX.h"
#include "vcl/core/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The addresses are compared, not just checked for null: the pointers that LoadDriverLibrary fills
// must equal the global functions bound at link time. A second mapped copy of the library would
// have its own addresses, and its own state beside the program's.
TEST(DriverLibrary, AllEntryPointsResolveToTheLinkedLibrary) {
    LLKOBRIX::LoadDriverLibrary();
    ASSERT_TRUE(LLKOBRIX::DriverLibraryLoaded);
    // Opened again by name, it is the very copy the program imports from.
    EXPECT_EQ(LLKOBRIX::QueryCardInfo, &::QueryCardInfo);
    EXPECT_EQ(LLKOBRIX::GetNumCards, &::GetNumCards);
    EXPECT_EQ(LLKOBRIX::RelOutPortDWord, &::RelOutPortDWord);
    EXPECT_EQ(LLKOBRIX::WDGSetResetDuration, &::WDGSetResetDuration);

    // Once loaded, a call changes nothing.
    const auto saved = LLKOBRIX::GetNumCards;
    // The planted null is a probe: a second round of lookups would overwrite it. The pointer is
    // shared by the whole process, so it must be restored before the call through it below.
    LLKOBRIX::GetNumCards = nullptr;
    LLKOBRIX::LoadDriverLibrary();
    EXPECT_EQ(LLKOBRIX::GetNumCards, nullptr);
    LLKOBRIX::GetNumCards = saved;

    fakepci::Tree tree;
    tree.Add("0000:00:05.0", KOBRIX_DEFAULT_VENDOR_ID, 0x0C40, {{0x300, 0x31f, fakepci::kIo}});
    fakepci::Env env(tree.Root());
    EXPECT_EQ(LLKOBRIX::GetNumCards(), 1);
}

// The entry points nobody calls must not pretend to work or write anything.
TEST(DriverLibrary, UnusedEntryPointsFailAndWriteNothing) {
    // Nonzero patterns, so that even a stored zero shows. The calls taking d share one variable,
    // and a write by any of them fails the check at the end.
    uint8_t b = 0xA5;
    uint16_t w = 0xA5A5;
    uint32_t d = 0xA5A5A5A5;
    int32_t t = -7;
    EXPECT_EQ(QueryBARBase(0, 0, &d), 0);
    EXPECT_EQ(WDGReadTemp(0, &t), 0);
    EXPECT_EQ(WDGReadStatus(0, &d), 0);
    EXPECT_EQ(InPortB(0x300, &b), 0);
    EXPECT_EQ(InPort(0x300, &w), 0);
    EXPECT_EQ(InPortL(0x300, &d), 0);
    EXPECT_EQ(InPortDWord(0x300, &d), 0);
    EXPECT_EQ(b, 0xA5);
    EXPECT_EQ(w, 0xA5A5);
    EXPECT_EQ(d, 0xA5A5A5A5u);
    EXPECT_EQ(t, -7);
    EXPECT_EQ(OutPortB(0x80, 1), 0);
    EXPECT_EQ(WDGStart(0), 0);
    EXPECT_EQ(EmergencyReboot(0), 0);
}

// Every folder the program would search for a library by name.
std::vector<std::string> SearchPath() {
    // A null name gives the handle of the main program, whose search folders are wanted here.
    void* self = dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size;
    if (!self || dlinfo(self, RTLD_DI_SERINFOSIZE, &size) != 0)
        return {};
    // The reply varies in length: the first query yields the size in bytes, and the second needs
    // that header copied into the buffer before it fills in the rest.
    std::vector<char> buffer(size.dls_size);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    *info = size;
    if (dlinfo(self, RTLD_DI_SERINFO, info) != 0)
        return {};
    std::vector<std::string> dirs;
    // The names point into the buffer, so they are copied into strings before it goes away.
    for (unsigned i = 0; i < info->dls_cnt; ++i)
        dirs.emplace_back(info->dls_serpath[i].dls_name);
    return dirs;
}

TEST(DriverLibrary, FoundThroughTheRunPathNeverTheCurrentFolder) {
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&::GetNumCards), &info), 0);
    const std::string libDir = fs::path(info.dli_fname).parent_path();
    const auto dirs = SearchPath();
    ASSERT_FALSE(dirs.empty());
    EXPECT_NE(std::find(dirs.begin(), dirs.end(), libDir), dirs.end())
        << "the build folder of the library is not on the run path";
    // A relative folder would be searched from wherever the program was started. An empty entry
    // fails this check too.
    for (const std::string& dir : dirs)
        EXPECT_TRUE(dir.starts_with('/')) << "relative search folder \"" << dir << '"';
}

TEST(LoadLibrary, BareNamesAreNeverTakenFromTheCurrentFolder) {
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&::GetNumCards), &info), 0);
    const fs::path library = info.dli_fname;
    // mkdtemp replaces the X's in place, so this must be a writable array.
    char pattern[] = "/tmp/kobrix-cwd-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    fs::copy_file(library, dir / "libkobrix-only-here.so");
    const fs::path before = fs::current_path();
    fs::current_path(dir);

    // All three names lead to the copy that exists here, so null means refusal, not absence.
    EXPECT_EQ(LoadLibrary("libkobrix-only-here.so"), nullptr);
    EXPECT_EQ(LoadLibrary("./libkobrix-only-here.so"), nullptr);
    EXPECT_EQ(
        LoadLibrary("../" + QString::fromStdString(dir.filename()) + "/libkobrix-only-here.so"),
        nullptr);
    EXPECT_EQ(LoadLibrary(""), nullptr);
    // The same file by its absolute path is fine.
    HMODULE byPath = LoadLibrary(QString::fromStdString((dir / "libkobrix-only-here.so").string()));
    // This shows that the copy itself can be loaded.
    EXPECT_NE(byPath, nullptr);
    EXPECT_NE(GetProcAddress(byPath, "QueryCardInfo"), nullptr);
    EXPECT_EQ(GetProcAddress(byPath, "NoSuchEntryPoint"), nullptr);
    // On Linux dlsym takes a null handle as a search of everything loaded, which would find this
    // name, so the null has to be caught first.
    EXPECT_EQ(GetProcAddress(nullptr, "QueryCardInfo"), nullptr);
    EXPECT_EQ(GetProcAddress(byPath, nullptr), nullptr);

    fs::current_path(before);
    fs::remove_all(dir);
}

} // namespace
