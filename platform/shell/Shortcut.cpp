#include "platform/shell/Shortcut.h"

#include "platform/kernel/DeviceText.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/TextRecords.h"
#include "platform/shell/ShellExecute.h"

namespace hh {
namespace {

constexpr std::string_view kFirstLine = "Shortcut 1";
// Shortcuts are a line or two; anything larger is not one.
constexpr DWORD kLargestShortcut = 4096;

bool ReadSmallFile(const std::u16string& path, std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bytes.assign(kLargestShortcut + 1, '\0');
    DWORD got = 0;
    bool ok = ReadFile(file, bytes.data(), kLargestShortcut + 1, &got, nullptr) &&
              got <= kLargestShortcut;
    CloseHandle(file);
    bytes.resize(got);
    return ok;
}

bool EndsWithLnk(const std::u16string& name) {
    return name.size() >= 4 &&
           EqualsIgnoreCase(std::u16string_view(name).substr(name.size() - 4), u".lnk");
}

} // namespace

std::string ShortcutText(const Shortcut& shortcut) {
    std::string target;
    std::string arguments;
    Utf16ToUtf8(shortcut.target, target);
    Utf16ToUtf8(shortcut.arguments, arguments);
    std::string text = std::string(kFirstLine) + "\ntarget " + target + "\n";
    if (!shortcut.arguments.empty())
        text += "arguments " + arguments + "\n";
    return text;
}

bool ParseShortcut(std::string_view text, Shortcut& shortcut) {
    shortcut = {};
    bool haveArguments = false;
    bool ok = ForEachTextRecord(text, kFirstLine, [&](std::string_view key, std::u16string value) {
        if (key == "target" && shortcut.target.empty() && !value.empty()) {
            shortcut.target = std::move(value);
            return true;
        }
        if (key == "arguments" && !haveArguments) {
            shortcut.arguments = std::move(value);
            haveArguments = true;
            return true;
        }
        return false;
    });
    return ok && !shortcut.target.empty();
}

std::vector<Shortcut> StartupShortcuts() {
    std::vector<Shortcut> shortcuts;
    WCHAR folder[MAX_PATH] = {};
    if (!SHGetSpecialFolderPath(nullptr, folder, CSIDL_STARTUP, FALSE))
        return shortcuts;
    std::u16string base(folder);
    WIN32_FIND_DATAW entry{};
    HANDLE find = FindFirstFileW((base + u"\\*.lnk").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return shortcuts;
    do {
        std::string bytes;
        Shortcut shortcut;
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && EndsWithLnk(entry.cFileName) &&
            ReadSmallFile(base + u"\\" + entry.cFileName, bytes) && ParseShortcut(bytes, shortcut))
            shortcuts.push_back(std::move(shortcut));
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return shortcuts;
}

} // namespace hh
