/*
 * Checks what SHGetFileInfo reports about a path: type name, index in the system image list and
 * icon. With SHGFI_USEFILEATTRIBUTES the answer comes from the path text and the given attributes,
 * otherwise from the file on the test device. The value of hh::SystemIcon doubles as the index
 * into the system list, so the tests compare iIcon with it directly. The last picture test draws
 * each kind and compares the result with a stored image.
 */
#include "platform/shell/FileKinds.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/platform/kernel/DeviceRootFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

constexpr UINT kTypeAndIndex = SHGFI_TYPENAME | SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES;

// One expected answer. The table covers the less obvious choices: the directory attribute wins
// over an extension ("Reports.txt" is a folder), a dot in a folder's name gives the file no
// extension, case does not matter ("Sales.PXL"), and an unknown, absent or empty extension gives
// an empty type name with the Document icon.
struct Case {
    const char16_t* path;
    DWORD attributes;
    const char16_t* typeName;
    hh::SystemIcon icon;
};

// None of these files exists: the attributes say what each is.
constexpr Case kCases[] = {
    {u"\\My Documents\\Reports", FILE_ATTRIBUTE_DIRECTORY, u"Folder", hh::SystemIcon::Folder},
    {u"Reports.txt", FILE_ATTRIBUTE_DIRECTORY, u"Folder", hh::SystemIcon::Folder},
    {u"\\My Documents\\a.txt", FILE_ATTRIBUTE_NORMAL, u"Text Document", hh::SystemIcon::Text},
    {u"notes.xyz", FILE_ATTRIBUTE_NORMAL, u"", hh::SystemIcon::Document},
    {u"README", FILE_ATTRIBUTE_NORMAL, u"", hh::SystemIcon::Document},
    {u"\\My.Documents\\README", FILE_ATTRIBUTE_NORMAL, u"", hh::SystemIcon::Document},
    {u"Sales.PXL", FILE_ATTRIBUTE_ARCHIVE, u"Pocket Excel Workbook", hh::SystemIcon::Workbook},
    {u"page.html", FILE_ATTRIBUTE_NORMAL, u"HTML Document", hh::SystemIcon::WebPage},
    {u"trailing.", FILE_ATTRIBUTE_NORMAL, u"", hh::SystemIcon::Document},
};

class FileInfoTest : public DeviceRootTest {};

TEST_F(FileInfoTest, TypeNameAndSystemIndexWithoutTheFile) {
    for (const auto& c : kCases) {
        SHFILEINFO info{};
        EXPECT_NE(SHGetFileInfo(c.path, c.attributes, &info, sizeof(info), kTypeAndIndex), 0u);
        EXPECT_EQ(std::u16string(info.szTypeName), c.typeName);
        EXPECT_EQ(info.iIcon, static_cast<int>(c.icon));
        // No icon was asked for, so none is handed out that the test would have to destroy.
        EXPECT_EQ(info.hIcon, nullptr);
    }
}

TEST_F(FileInfoTest, WithoutFileAttributesTheFileMustExist) {
    WriteHost(root_ / "My Documents/a.txt", "a");
    SHFILEINFO info{};
    constexpr UINT flags = SHGFI_TYPENAME | SHGFI_SYSICONINDEX;
    // Without SHGFI_USEFILEATTRIBUTES the attributes argument does not count, so 0 still yields a
    // folder.
    ASSERT_NE(SHGetFileInfo(u"\\My Documents", 0, &info, sizeof(info), flags), 0u);
    EXPECT_EQ(std::u16string(info.szTypeName), u"Folder");
    // The file was written as a.txt; the lookup ignores case.
    ASSERT_NE(SHGetFileInfo(u"\\My Documents\\A.TXT", 0, &info, sizeof(info), flags), 0u);
    EXPECT_EQ(std::u16string(info.szTypeName), u"Text Document");
    EXPECT_EQ(SHGetFileInfo(u"\\My Documents\\b.txt", 0, &info, sizeof(info), flags), 0u);
}

// Measures an icon by its colour bitmap and returns 0 if the icon cannot be read. GetIconInfo
// creates both bitmaps for the caller, so both are deleted here, after the width has been read.
int IconWidth(HICON icon) {
    ICONINFO parts{};
    if (!GetIconInfo(icon, &parts))
        return 0;
    BITMAP bitmap{};
    GetObjectW(parts.hbmColor, sizeof(bitmap), &bitmap);
    DeleteObject(parts.hbmColor);
    DeleteObject(parts.hbmMask);
    return bitmap.bmWidth;
}

TEST_F(FileInfoTest, IconsAreTheCallersToDestroy) {
    for (UINT size : {SHGFI_SMALLICON, SHGFI_LARGEICON}) {
        SHFILEINFO info{};
        ASSERT_NE(SHGetFileInfo(u"notes.xyz", FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                                kTypeAndIndex | SHGFI_ICON | size),
                  0u);
        ASSERT_NE(info.hIcon, nullptr);
        EXPECT_EQ(info.iIcon, static_cast<int>(hh::SystemIcon::Document));
        EXPECT_EQ(IconWidth(info.hIcon), size == SHGFI_SMALLICON ? 16 : 32);
        EXPECT_TRUE(DestroyIcon(info.hIcon));
        // The second call must fail, which shows that the first one really released the icon.
        EXPECT_FALSE(DestroyIcon(info.hIcon));
    }
}

TEST_F(FileInfoTest, TheSystemIndexNamesAPictureOfTheSystemList) {
    SHFILEINFO info{};
    // With SHGFI_SYSICONINDEX the return value is the system image list itself, hence the cast.
    // The list is shared, so the test does not destroy it.
    auto list = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfo(u"a.txt", 0, &info, sizeof(info), kTypeAndIndex | SHGFI_SMALLICON));
    ASSERT_NE(list, nullptr);
    int cx = 0;
    int cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(ImageList_GetImageCount(list), static_cast<int>(hh::SystemIcon::Count));
    EXPECT_LT(info.iIcon, ImageList_GetImageCount(list));
}

// Every kind's icon, 32 pixels above 16, on grey to show where they are see-through.
TEST_F(FileInfoTest, IconsOfEveryKind) {
    // The names stand in the order of hh::SystemIcon, so position i is also the expected index.
    // The assertion below stops the build when a kind is added without a name.
    const char16_t* names[] = {u"notes.xyz", u"Reports",   u"TolvFTP.exe",
                               u"a.txt",     u"Sales.pxl", u"Letter.psw",
                               u"index.htm", u"photo.bmp", u"Start.lnk"};
    static_assert(std::size(names) == static_cast<size_t>(hh::SystemIcon::Count));
    // A cell holds a 32-pixel icon with 2 pixels on each side; nine names give a width of 324.
    constexpr int kCell = 36;
    const int width = kCell * static_cast<int>(std::size(names));
    constexpr int height = 60;
    hh::gdi::test::Canvas canvas(width, height, 24, RGB(192, 192, 192));
    for (size_t i = 0; i < std::size(names); ++i) {
        // Only "Reports", at position 1, is a folder.
        DWORD attributes = i == 1 ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
        for (UINT size : {SHGFI_LARGEICON, SHGFI_SMALLICON}) {
            SHFILEINFO info{};
            ASSERT_NE(SHGetFileInfo(names[i], attributes, &info, sizeof(info),
                                    SHGFI_USEFILEATTRIBUTES | SHGFI_ICON | size),
                      0u);
            EXPECT_EQ(info.iIcon, static_cast<int>(i));
            int x = static_cast<int>(i) * kCell + 2;
            // The small icon is moved right by 8, half of 32 - 16, to centre it below the large
            // one. It starts at row 40, clear of the large icon, which covers rows 2 to 33. Zero
            // width and height without DI_DEFAULTSIZE draw each icon at its own size.
            EXPECT_TRUE(DrawIconEx(canvas.dc, size == SHGFI_SMALLICON ? x + 8 : x,
                                   size == SHGFI_SMALLICON ? 40 : 2, info.hIcon, 0, 0, 0, nullptr,
                                   DI_NORMAL));
            DestroyIcon(info.hIcon);
        }
    }
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(hh::gdi::ReadSurfaceRGB(canvas.surface(), RECT{0, 0, width, height}, rgb));
    hh::test::ExpectMatchesGolden("shell_file_icons.png", width, height, rgb);
}

TEST_F(FileInfoTest, ARecordOfAnotherSizeIsRefused) {
    SHFILEINFO info{};
    // Two bytes short of the record is enough for a refusal, although path and flags are good.
    EXPECT_EQ(SHGetFileInfo(u"a.txt", 0, &info, sizeof(info) - 2, kTypeAndIndex), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

} // namespace
