#include "platform/shell/FileKinds.h"
#include "tests/platform/kernel/DeviceRootFixture.h"

namespace {

constexpr UINT kTypeAndIndex = SHGFI_TYPENAME | SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES;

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
        EXPECT_EQ(info.hIcon, nullptr);
    }
}

TEST_F(FileInfoTest, WithoutFileAttributesTheFileMustExist) {
    WriteHost(root_ / "My Documents/a.txt", "a");
    SHFILEINFO info{};
    constexpr UINT flags = SHGFI_TYPENAME | SHGFI_SYSICONINDEX;
    ASSERT_NE(SHGetFileInfo(u"\\My Documents", 0, &info, sizeof(info), flags), 0u);
    EXPECT_EQ(std::u16string(info.szTypeName), u"Folder");
    ASSERT_NE(SHGetFileInfo(u"\\My Documents\\A.TXT", 0, &info, sizeof(info), flags), 0u);
    EXPECT_EQ(std::u16string(info.szTypeName), u"Text Document");
    EXPECT_EQ(SHGetFileInfo(u"\\My Documents\\b.txt", 0, &info, sizeof(info), flags), 0u);
}

TEST_F(FileInfoTest, ARecordOfAnotherSizeIsRefused) {
    SHFILEINFO info{};
    EXPECT_EQ(SHGetFileInfo(u"a.txt", 0, &info, sizeof(info) - 2, kTypeAndIndex), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

} // namespace
