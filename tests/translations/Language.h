#pragma once

// The program's catalogues as the build makes them, loaded for one test and
// let go of at its end.

#include "vcl/core/Translate.h"

#include <gtest/gtest.h>

#include <string>

class Speaking {
public:
    explicit Speaking(const std::string& language) {
        if (!language.empty())
            EXPECT_TRUE(UseLanguage(language, "tavlen-settings", {TAVLEN_CATALOGUES}))
                << "no catalogue for " << language << " in " << TAVLEN_CATALOGUES;
    }
    ~Speaking() { UseEnglish(); }
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;
};

// The languages the program speaks; "" is English.
inline const char* const Languages[] = {"", "de", "nb"};

inline std::string LanguageName(const testing::TestParamInfo<const char*>& info) {
    return *info.param ? info.param : "en";
}
