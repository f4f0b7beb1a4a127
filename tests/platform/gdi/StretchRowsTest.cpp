// The gathering tables of stretched rows against a byte-by-byte gather: random column maps
// that run either way, repeat and skip columns, at every whole-byte pixel size, gathered on
// their own and fed to raster operations.
#include <gtest/gtest.h>

#include "platform/gdi/StretchRows.h"

#include <algorithm>
#include <random>
#include <vector>

namespace hh::gdi::test {
namespace {

struct Case {
    std::vector<int> columns;
    int bytes;
    int sourceWidth;
};

// Columns stepping by 0 to maxStep source pixels, ascending or descending.
Case RandomCase(std::mt19937& random) {
    Case c;
    c.bytes = 1 + static_cast<int>(random() % 4);
    const int n = 20 + static_cast<int>(random() % 400);
    const int maxStep = 1 + static_cast<int>(random() % 3);
    int column = static_cast<int>(random() % 5);
    for (int i = 0; i < n; ++i) {
        c.columns.push_back(column);
        column += static_cast<int>(random() % (maxStep + 1));
    }
    if (random() % 2)
        std::reverse(c.columns.begin(), c.columns.end());
    c.sourceWidth =
        *std::max_element(c.columns.begin(), c.columns.end()) + 1 + static_cast<int>(random() % 3);
    return c;
}

std::vector<uint8_t> Bytes(size_t n, std::mt19937& random) {
    std::vector<uint8_t> out(n);
    for (uint8_t& b : out)
        b = static_cast<uint8_t>(random());
    return out;
}

std::vector<uint8_t> GatherByBytes(const Case& c, const std::vector<uint8_t>& row) {
    std::vector<uint8_t> out;
    for (int column : c.columns)
        for (int b = 0; b < c.bytes; ++b)
            out.push_back(row[static_cast<size_t>(column) * c.bytes + b]);
    return out;
}

TEST(StretchRowsTest, TablesGatherAndCombineAsByteByByteGathering) {
    std::mt19937 random(25);
    int usable = 0, combining = 0;
    for (int i = 0; i < 400; ++i) {
        const Case c = RandomCase(random);
        SCOPED_TRACE(testing::Message() << "case " << i << ": " << c.columns.size() << " pixels of "
                                        << c.bytes << " bytes from " << c.sourceWidth);
        StretchTable table(c.columns.data(), static_cast<int>(c.columns.size()), c.bytes,
                           c.sourceWidth);
        if (!table.Usable())
            continue;
        ++usable;
        const auto row = Bytes(static_cast<size_t>(c.sourceWidth) * c.bytes, random);
        const auto expected = GatherByBytes(c, row);
        std::vector<uint8_t> gathered(expected.size());
        table.Gather(row.data(), gathered.data());
        ASSERT_EQ(gathered, expected);
        if (!table.Combines())
            continue;
        ++combining;
        // source & dest, then the pattern choosing between source and dest (0xB8).
        const auto dest = Bytes(expected.size(), random), pattern = Bytes(expected.size(), random);
        std::vector<uint8_t> anded = dest, chosen = dest;
        const uint8_t* rows[] = {row.data()};
        const uint8_t* patterns[] = {pattern.data()};
        table.RopRows(0x88, rows, nullptr, 1, anded.data(), 0, RowOperands{});
        table.RopRows(0xB8, rows, patterns, 1, chosen.data(), 0, RowOperands{});
        for (size_t k = 0; k < expected.size(); ++k) {
            ASSERT_EQ(anded[k], expected[k] & dest[k]) << "byte " << k;
            ASSERT_EQ(chosen[k], ((dest[k] ^ pattern[k]) & expected[k]) ^ pattern[k])
                << "byte " << k;
        }
    }
    // Most maps fit the tables (where the processor has the permutes at all).
    if (usable > 0) {
        EXPECT_GT(combining, 100);
    }
}

} // namespace
} // namespace hh::gdi::test
