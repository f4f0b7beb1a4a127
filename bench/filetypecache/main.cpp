// A folder of 2,000 files of 50 types shown through the file-type cache: the first pass (each
// type's icon fetched once) and a warm pass, each beside 2,000 bare SHGetFileInfo calls for the
// type name alone and for the type name with the icon, in the same run. The ratios say what the
// cache costs over asking for the name alone, and what it saves over fetching every icon.
#include "ftp/client/FileTypeCache.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFiles = 2000;
constexpr int kTypes = 50;

double Seconds(const std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main() {
    std::vector<CString> names;
    // The device knows a few kinds; the rest are kinds it derives names for.
    const WCHAR* known[] = {u"txt", u"pxl", u"psw", u"htm", u"bmp", u"exe", u"lnk"};
    for (int i = 0; i < kFiles; ++i) {
        const int type = i % kTypes;
        CString name;
        if (type < 7)
            name.Format(u"file%d.%s", i, known[type]);
        else
            name.Format(u"file%d.t%02d", i, type);
        names.push_back(name);
    }
    constexpr UINT kNameFlags = SHGFI_TYPENAME | SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES;
    auto bare = [&](UINT flags) {
        const auto start = std::chrono::steady_clock::now();
        for (const CString& name : names) {
            SHFILEINFOW info = {};
            SHGetFileInfo(name, FILE_ATTRIBUTE_NORMAL, &info, sizeof info, flags);
            if (info.hIcon)
                DestroyIcon(info.hIcon);
        }
        return Seconds(start);
    };
    const double namesOnly = bare(kNameFlags);
    const double withIcons = bare(kNameFlags | SHGFI_ICON | SHGFI_SMALLICON);

    CFileTypeCache cache;
    cache.Create(0, FALSE);
    auto pass = [&] {
        const auto start = std::chrono::steady_clock::now();
        CString type;
        int index = 0;
        for (const CString& name : names)
            cache.GetTypeInfo(name, type, index, TRUE);
        return Seconds(start);
    };
    const double cold = pass();
    double warm = 1e9;
    for (int round = 0; round < 5; ++round)
        warm = std::min(warm, pass());
    std::printf("%d files of %d types: bare names %.2f ms, bare names and icons %.2f ms\n", kFiles,
                kTypes, namesOnly * 1e3, withIcons * 1e3);
    std::printf("cache first pass %.2f ms: %.2f x names, %.2f x names and icons\n", cold * 1e3,
                cold / namesOnly, cold / withIcons);
    std::printf("cache warm pass %.2f ms: %.2f x names, %.2f x names and icons (%d images)\n",
                warm * 1e3, warm / namesOnly, warm / withIcons,
                cache.GetImageList().GetImageCount());
    return 0;
}
