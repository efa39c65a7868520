// The rounding helper that the drawing arithmetic relies on: halves go to
// the even neighbour, on both sides of zero.

#include "vcl/core/Types.h"

#include <gtest/gtest.h>

TEST(Round, HalvesGoToTheEvenNeighbour) {
    struct Row {
        double value;
        int expected;
    };
    const Row rows[] = {{0.5, 0},    {1.5, 2},   {2.5, 2},       {4.5, 4},      {5.5, 6},
                        {-0.5, 0},   {-1.5, -2}, {-2.5, -2},     {18 / 4.0, 4}, {4.4999, 4},
                        {4.5001, 5}, {-4.6, -5}, {60 / 3.5, 17}, {34 / 3.5, 10}};
    for (const Row& row : rows)
        EXPECT_EQ(Round(row.value), row.expected) << row.value;
}
