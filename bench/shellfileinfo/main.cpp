// File-type lookups as a file list asks for them, once per shown row: SHGetFileInfo's type
// name and system icon index of a name that need not exist, against a plain hash-map lookup of
// the same names (filled beforehand with the answers) measured in the same run.
#include "platform/platform.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Each timed loop runs through the twelve rows this many times, so 20000 rounds make 240,000
// lookups.
constexpr int kRounds = 20000;

struct Row {
    std::u16string name;
    DWORD attributes;
};

std::vector<Row> Rows() {
    std::vector<Row> rows = {
        {u"Reports", FILE_ATTRIBUTE_DIRECTORY},  {u"Templates", FILE_ATTRIBUTE_DIRECTORY},
        {u"a.txt", FILE_ATTRIBUTE_NORMAL},       {u"Sales.pxl", FILE_ATTRIBUTE_NORMAL},
        {u"notes.xyz", FILE_ATTRIBUTE_NORMAL},   {u"README", FILE_ATTRIBUTE_NORMAL},
        {u"index.htm", FILE_ATTRIBUTE_NORMAL},   {u"Letter.psw", FILE_ATTRIBUTE_NORMAL},
        {u"photo.bmp", FILE_ATTRIBUTE_NORMAL},   {u"TolvFTP.exe", FILE_ATTRIBUTE_NORMAL},
        {u"archive.zip", FILE_ATTRIBUTE_NORMAL}, {u"Start.lnk", FILE_ATTRIBUTE_NORMAL},
    };
    return rows;
}

struct Answer {
    std::u16string typeName;
    int icon;
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main() {
    const std::vector<Row> rows = Rows();
    // SHGFI_USEFILEATTRIBUTES makes the call go by the name and the attributes passed in, without
    // touching the file system; this is why each row carries attributes.
    constexpr UINT flags = SHGFI_TYPENAME | SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES;

    std::unordered_map<std::u16string, Answer> table;
    for (const auto& row : rows) {
        SHFILEINFO info{};
        SHGetFileInfo(row.name.c_str(), row.attributes, &info, sizeof(info), flags);
        table[row.name] = Answer{info.szTypeName, info.iIcon};
    }

    // The shell loop adds to this sum and the map loop subtracts the same values, so it ends at 0
    // when both gave equal answers, and the exit code reports that. Using the results also keeps
    // the compiler from dropping the lookups.
    long checksum = 0;
    auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round)
        for (const auto& row : rows) {
            SHFILEINFO info;
            SHGetFileInfo(row.name.c_str(), row.attributes, &info, sizeof(info), flags);
            checksum += info.iIcon + info.szTypeName[0];
        }
    double shell = Seconds(start);

    start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round)
        for (const auto& row : rows) {
            WCHAR typeName[80];
            // The table was filled from these same rows, so the find hits for every one and the
            // iterator is used without a test against end().
            auto it = table.find(row.name);
            it->second.typeName.copy(typeName, 79);
            // copy() writes no terminator, so it is added by hand. The stored name came out of the
            // 80-character szTypeName and has at most 79 characters, so the index stays within the
            // buffer.
            typeName[it->second.typeName.size()] = 0;
            checksum -= it->second.icon + typeName[0];
        }
    double map = Seconds(start);

    double lookups = static_cast<double>(kRounds) * static_cast<double>(rows.size());
    std::printf("SHGetFileInfo type lookups: %.1f ns each\n", shell / lookups * 1e9);
    std::printf("hash-map lookups:           %.1f ns each\n", map / lookups * 1e9);
    std::printf("ratio shell / hash map:     %.2f (aim: within 10)\n", shell / map);
    return checksum == 0 ? 0 : 1;
}
