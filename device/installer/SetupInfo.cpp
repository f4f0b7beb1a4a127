#include "device/installer/SetupInfo.h"

#include "platform/kernel/DeviceText.h"
#include "platform/kernel/TextRecords.h"

#include <algorithm>

namespace hh::installer {
namespace {

constexpr size_t kLongestProductName = 64;

std::u16string Trimmed(std::u16string_view text) {
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    return std::u16string(text);
}

bool IsDeviceFolder(const std::u16string& path) {
    return !path.empty() && path.front() == u'\\' && path.find(u'>') == std::u16string::npos;
}

bool SetOnce(std::u16string& field, const std::u16string& value) {
    if (!field.empty() || value.empty())
        return false;
    field = value;
    return true;
}

bool HasFile(const std::vector<std::u16string>& files, const std::u16string& name) {
    return std::any_of(files.begin(), files.end(),
                       [&](const std::u16string& f) { return EqualsIgnoreCase(f, name); });
}

void AppendRecord(std::string& out, const char* keyword, const std::u16string& value) {
    std::string utf8;
    Utf16ToUtf8(value, utf8);
    out += keyword;
    out += ' ';
    out += utf8;
    out += '\n';
}

} // namespace

bool IsValidProductName(std::u16string_view name) {
    if (name.empty() || name.size() > kLongestProductName || name.front() == u'.' ||
        name.front() == u' ')
        return false;
    return std::all_of(name.begin(), name.end(), [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u' ' || c == u'.' || c == u'-' || c == u'_';
    });
}

bool IsBareFileName(std::u16string_view name) {
    return !name.empty() && name != u"." && name != u".." &&
           name.find_first_of(u"\\/:<>\"|*?") == std::u16string_view::npos;
}

bool ParseSetupInfo(std::string_view text, SetupInfo& info) {
    info = {};
    bool ok =
        ForEachTextRecord(text, "Setup 1", [&](std::string_view keyword, std::u16string rest) {
            if (keyword.empty() && rest.empty())
                return true; // an empty line
            if (keyword == "product")
                return IsValidProductName(rest) && SetOnce(info.product, rest);
            if (keyword == "folder")
                return IsDeviceFolder(rest) && SetOnce(info.folder, rest);
            if (keyword == "library")
                return IsBareFileName(rest) && SetOnce(info.library, rest);
            if (keyword == "file") {
                if (!IsBareFileName(rest) || HasFile(info.files, rest))
                    return false;
                info.files.push_back(rest);
                return true;
            }
            if (keyword == "shortcut") {
                size_t arrow = rest.find(u'>');
                if (arrow == std::u16string::npos)
                    return false;
                ShortcutRecord shortcut{Trimmed(std::u16string_view(rest).substr(0, arrow)),
                                        Trimmed(std::u16string_view(rest).substr(arrow + 1))};
                if (!IsDeviceFolder(shortcut.link) || !IsBareFileName(shortcut.target))
                    return false;
                info.shortcuts.push_back(shortcut);
                return true;
            }
            return false;
        });
    if (!ok || info.product.empty() || info.folder.empty())
        return false;
    if (!info.library.empty() && !HasFile(info.files, info.library))
        return false;
    return std::all_of(info.shortcuts.begin(), info.shortcuts.end(),
                       [&](const ShortcutRecord& s) { return HasFile(info.files, s.target); });
}

bool ParseRemovalList(std::string_view text, RemovalList& list) {
    list = {};
    bool ok =
        ForEachTextRecord(text, "Removal 1", [&](std::string_view keyword, std::u16string rest) {
            if (keyword == "product")
                return IsValidProductName(rest) && SetOnce(list.product, rest);
            if (keyword == "folder")
                return IsDeviceFolder(rest) && SetOnce(list.folder, rest);
            if (keyword == "library")
                return IsDeviceFolder(rest) && SetOnce(list.library, rest);
            if (keyword == "file" && IsDeviceFolder(rest)) {
                list.files.push_back(rest);
                return true;
            }
            if (keyword == "shortcut" && IsDeviceFolder(rest)) {
                list.shortcuts.push_back(rest);
                return true;
            }
            return false;
        });
    return ok && !list.product.empty() && !list.folder.empty();
}

std::string RemovalListText(const RemovalList& list) {
    std::string out = "Removal 1\n";
    AppendRecord(out, "product", list.product);
    AppendRecord(out, "folder", list.folder);
    if (!list.library.empty())
        AppendRecord(out, "library", list.library);
    for (const auto& file : list.files)
        AppendRecord(out, "file", file);
    for (const auto& shortcut : list.shortcuts)
        AppendRecord(out, "shortcut", shortcut);
    return out;
}

} // namespace hh::installer
