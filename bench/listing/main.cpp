// 100,000 listing lines, UNIX and MS-DOS styles mixed, parsed into file entries as the remote
// pane does (one UNIX column count for the listing), beside a plain split of the same text into
// lines in the same run: the ratio says what parsing costs over merely finding the lines.
#include "ftp/engine/ListingParser.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 100000;

double SecondsOf(const std::function<void()>& f) {
    using Clock = std::chrono::steady_clock;
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        const auto start = Clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

std::vector<CString> MakeLines() {
    std::vector<CString> lines;
    lines.reserve(kLines);
    CString line;
    for (int i = 0; i < kLines; ++i) {
        if (i % 2 == 0)
            line.Format(u"-rw-r--r--   1 owner group %8d Jan %02d 12:34 file number %d.txt", i * 7,
                        1 + i % 28, i);
        else
            line.Format(u"%02d-%02d-%02d  %02d:%02dPM %12d report %d.doc", 1 + i % 12, 1 + i % 28,
                        i % 100, 1 + i % 12, i % 60, i * 3, i);
        lines.push_back(line);
    }
    return lines;
}

} // namespace

int main() {
    const std::vector<CString> lines = MakeLines();
    std::u16string listing;
    for (const CString& line : lines) {
        listing += line.Text();
        listing += u"\r\n";
    }
    size_t checksum = 0;
    const double split = SecondsOf([&] {
        std::vector<std::u16string> pieces;
        pieces.reserve(kLines);
        size_t start = 0;
        for (size_t end; (end = listing.find(u"\r\n", start)) != std::u16string::npos;
             start = end + 2)
            pieces.emplace_back(listing, start, end - start);
        checksum += pieces.size();
    });
    int parsed = 0;
    const double parse = SecondsOf([&] {
        int columns = -1;
        FileItem entry;
        parsed = 0;
        for (const CString& line : lines)
            parsed += ParseListLine(columns, line, entry);
    });
    std::printf("parse %d of %d lines: %.1f ms; plain split: %.1f ms (%zu); ratio %.1f\n", parsed,
                kLines, parse * 1e3, split * 1e3, checksum, parse / split);
    return parsed == kLines ? 0 : 1;
}
