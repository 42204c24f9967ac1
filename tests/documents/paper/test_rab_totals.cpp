/*
 * RoundHalfEven sends exact halves to the even neighbour, and RoundedRabTotal adds the tax
 * percentage, rounds to whole cents, then cuts down to thousands.
 */
#include <gtest/gtest.h>

#include "documents/paper/rab_totals.h"

TEST(RabTotals, HalfwayGoesToTheEvenNeighbour) {
    struct Case { double in, out; } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {2.4999, 2}, {-2.5, -2}, {100000.5, 100000}};
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(RabTotals, RoundedTotalIsCutToThousandsAfterWholeCents) {
    // 999.99 giving 0 shows the cut goes downward, not to the nearest thousand.
    struct Case { double total, ppn, rounded; } cases[] = {
        {100000, 13, 113000},       // 1.13 x 100000 is just below 113000 in binary
        {1234567.89, 10, 1358000},
        {999.99, 0, 0},
        {1000000, 11, 1110000},
        {0, 11, 0},
        {1999999.999, 0, 2000000},  // whole cents first: 2,000,000.00
    };
    for (const Case& c : cases) EXPECT_EQ(RoundedRabTotal(c.total, c.ppn), c.rounded) << c.total << " @ " << c.ppn;
}
