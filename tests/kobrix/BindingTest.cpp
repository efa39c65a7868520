// The binding in a process that does not link the driver library, so that
// LD_LIBRARY_PATH decides which library the name finds. Each suite runs in its
// own process (see CMakeLists.txt).

#include "LLKOBRIX/LLKOBRIX.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// LD_LIBRARY_PATH names a folder whose library lacks the last entry point.
TEST(LacksOneName, FlagStaysFalseFoundPointersAreKeptAndEachCallLoadsAgain) {
    LLKOBRIX::LoadDriverLibrary();
    EXPECT_FALSE(LLKOBRIX::DriverLibraryLoaded);
    EXPECT_NE(LLKOBRIX::GetNumCards, nullptr);
    EXPECT_NE(LLKOBRIX::QueryCardInfo, nullptr);
    EXPECT_NE(LLKOBRIX::RelInPortDWord, nullptr);
    EXPECT_EQ(LLKOBRIX::RelOutPortDWord, nullptr);
    ASSERT_EQ(LLKOBRIX::MissingEntryPoints.size(), 1u);
    EXPECT_STREQ(LLKOBRIX::MissingEntryPoints[0], "RelOutPortDWord");
    EXPECT_TRUE(LLKOBRIX::DriverLibraryFile.endsWith("/partial/libkobrix.so.1"))
        << LLKOBRIX::DriverLibraryFile.toStdString();
    // The diagnostics are looked up all the same.
    EXPECT_NE(LLKOBRIX::KobrixCardDriver, nullptr);

    // Forget what was found: only a new load can bring it back.
    LLKOBRIX::GetNumCards = nullptr;
    LLKOBRIX::WDGPet = nullptr;
    LLKOBRIX::LoadDriverLibrary();
    EXPECT_FALSE(LLKOBRIX::DriverLibraryLoaded);
    EXPECT_NE(LLKOBRIX::GetNumCards, nullptr);
    EXPECT_NE(LLKOBRIX::WDGPet, nullptr);

    // Each load says what that load lacks: the name once, however often.
    LLKOBRIX::LoadDriverLibrary();
    ASSERT_EQ(LLKOBRIX::MissingEntryPoints.size(), 1u);
    EXPECT_STREQ(LLKOBRIX::MissingEntryPoints[0], "RelOutPortDWord");

    // What the card list does next: the count still comes from the library.
    setenv("KOBRIX_PCI_SYSFS", "/nonexistent", 1);
    EXPECT_EQ(LLKOBRIX::GetNumCards(), 0);
}

// The one list of entry points: the 33 names in lookup order, beginning
// with the two the program calls.
TEST(EntryPoints, ThirtyThreeInLookupOrder) {
    ASSERT_EQ(LLKOBRIX::EntryPointCount, 33);
    EXPECT_STREQ(LLKOBRIX::EntryPointNames[0], "GetNumCards");
    EXPECT_STREQ(LLKOBRIX::EntryPointNames[1], "QueryCardInfo");
    EXPECT_STREQ(LLKOBRIX::EntryPointNames[16], "EmergencyReboot");
    EXPECT_STREQ(LLKOBRIX::EntryPointNames[32], "RelOutPortDWord");
}

// LD_LIBRARY_PATH names a folder that is empty at first; the library is put
// there between two calls.
TEST(AppearsLater, TheNextCallPicksItUp) {
    const fs::path target = fs::path(LATE_DIR) / KOBRIX_SONAME;
    fs::remove(target);

    LLKOBRIX::LoadDriverLibrary();
    EXPECT_FALSE(LLKOBRIX::DriverLibraryLoaded);
    EXPECT_EQ(LLKOBRIX::GetNumCards, nullptr);
    EXPECT_EQ(LLKOBRIX::QueryCardInfo, nullptr);
    // The loader's own words, naming the library it could not find.
    EXPECT_TRUE(LLKOBRIX::DriverLibraryError.contains(KOBRIX_SONAME))
        << LLKOBRIX::DriverLibraryError.toStdString();
    EXPECT_TRUE(LLKOBRIX::DriverLibraryError.contains("cannot open shared object file"))
        << LLKOBRIX::DriverLibraryError.toStdString();
    EXPECT_TRUE(LLKOBRIX::DriverLibraryFile.isEmpty());

    fs::copy_file(GOOD_LIBRARY, target, fs::copy_options::overwrite_existing);
    LLKOBRIX::LoadDriverLibrary();
    EXPECT_TRUE(LLKOBRIX::DriverLibraryLoaded);
    EXPECT_NE(LLKOBRIX::GetNumCards, nullptr);
    EXPECT_NE(LLKOBRIX::RelOutPortDWord, nullptr);
    EXPECT_EQ(fs::path(LLKOBRIX::DriverLibraryFile.toStdString()), target);
    EXPECT_TRUE(LLKOBRIX::DriverLibraryError.isEmpty());
    EXPECT_TRUE(LLKOBRIX::MissingEntryPoints.empty());
    fs::remove(target);

    // Loaded: later calls keep what they have.
    LLKOBRIX::WDGPet = nullptr;
    LLKOBRIX::LoadDriverLibrary();
    EXPECT_EQ(LLKOBRIX::WDGPet, nullptr);
}

} // namespace
