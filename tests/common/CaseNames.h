#pragma once

// How the rows of a case table show in test output, the same in every test
// program: a row's `name` names the generated test (pass RowName() as the
// last argument of INSTANTIATE_TEST_SUITE_P) and is what a failure prints
// for the row, instead of its raw bytes. gtest finds PrintTo by the row
// type's namespace, so a file whose rows live in an unnamed namespace says
// `using cases::PrintTo;` there.

#include "vcl/core/Types.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

namespace cases {

template <typename Row>
concept Named = requires(const Row& row) {
    std::string(row.name);
};

template <Named Row> void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

template <Named Row> std::string NameOf(const Row& row) {
    return std::string(row.name);
}

// Rows of a Combine run their names together.
template <Named... Rows> std::string NameOf(const std::tuple<Rows...>& rows) {
    return std::apply(
        [](const auto&... row) {
            std::string joined;
            ((joined += NameOf(row)), ...);
            return joined;
        },
        rows);
}

} // namespace cases

struct RowName {
    template <typename Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const {
        return cases::NameOf(info.param);
    }
};

// Readable failure messages for the toolkit's strings and rectangles.
inline void PrintTo(const String& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

inline std::ostream& operator<<(std::ostream& os, const TRect& r) {
    return os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

// Rows declared outside an unnamed namespace find the printer here.
using cases::PrintTo;
