#include "platform/kernel/DevicePaths.h"

#include "platform/kernel/DeviceText.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/FileAttributeStore.h"
#include "platform/kernel/RegistryStore.h"

#include <mutex>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace hh {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxPath = 260;
constexpr size_t kMaxComponent = 255;
constexpr std::u16string_view kBookkeepingPrefix = u".hh-";

// The device root, set at boot and read by every file call.
std::mutex theDeviceRootLock;
fs::path theDeviceRoot; // guarded by theDeviceRootLock

bool IsSeparator(WCHAR c) {
    return c == u'\\' || c == u'/';
}

bool IsValidNameCharacter(WCHAR c) {
    if (c < 0x20)
        return false;
    switch (c) {
    case u'<':
    case u'>':
    case u'"':
    case u'|':
    case u'*':
    case u'?':
        return false;
    default:
        return true;
    }
}

bool IsDriveLetter(std::u16string_view part) {
    return part.size() == 2 && part[1] == u':' &&
           ((part[0] >= u'A' && part[0] <= u'Z') || (part[0] >= u'a' && part[0] <= u'z'));
}

// Splits a device path into its components, applying "." and "..". Returns 0 or an error.
DWORD SplitDevicePath(std::u16string_view text, std::vector<std::u16string>& parts) {
    if (text.size() >= kMaxPath)
        return ERROR_FILENAME_EXCED_RANGE;
    if (text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1]))
        return ERROR_INVALID_NAME;
    size_t i = 0;
    bool first = true;
    while (i < text.size()) {
        while (i < text.size() && IsSeparator(text[i]))
            ++i;
        size_t start = i;
        while (i < text.size() && !IsSeparator(text[i]))
            ++i;
        if (start == i)
            break;
        std::u16string_view part = text.substr(start, i - start);
        if (first && IsDriveLetter(part))
            return ERROR_INVALID_NAME;
        first = false;
        if (part == u".")
            continue;
        if (part == u"..") {
            if (parts.empty())
                return ERROR_ACCESS_DENIED;
            parts.pop_back();
            continue;
        }
        if (part.size() > kMaxComponent)
            return ERROR_FILENAME_EXCED_RANGE;
        for (WCHAR c : part)
            if (!IsValidNameCharacter(c))
                return ERROR_INVALID_NAME;
        parts.emplace_back(part);
    }
    return 0;
}

// The host spelling of the entry of folder that matches name without regard to case.
std::optional<std::string> FindEntry(const fs::path& folder, const std::u16string& name,
                                     const std::string& exact) {
    struct stat info {};
    if (::lstat((folder / exact).c_str(), &info) == 0)
        return exact;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error)
        return std::nullopt;
    std::optional<std::string> best;
    std::u16string bestName;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        std::string host = it->path().filename().string();
        std::u16string device;
        if (!Utf8ToUtf16(host, device) || !EqualsIgnoreCase(device, name))
            continue;
        if (!best || CompareIgnoreCase(device, bestName) < 0) {
            best = host;
            bestName = device;
        }
    }
    return best;
}

} // namespace

bool IsInsideRoot(const fs::path& hostPath, const fs::path& root) {
    auto p = hostPath.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty())
            continue; // a trailing separator of the root
        if (p == hostPath.end() || *p != *r)
            return false;
    }
    return true;
}

void SetDeviceRoot(const fs::path& root) {
    fs::path canonical;
    if (!root.empty()) {
        std::error_code error;
        fs::create_directories(root, error);
        canonical = fs::weakly_canonical(fs::absolute(root, error), error);
        if (error)
            canonical = fs::absolute(root).lexically_normal();
    }
    {
        std::lock_guard lock(theDeviceRootLock);
        theDeviceRoot = canonical;
    }
    ResetRegistry();
    ResetFileAttributeStore();
}

fs::path DeviceRoot() {
    std::lock_guard lock(theDeviceRootLock);
    return theDeviceRoot;
}

bool IsBookkeepingName(std::u16string_view name) {
    return name.size() >= kBookkeepingPrefix.size() &&
           EqualsIgnoreCase(name.substr(0, kBookkeepingPrefix.size()), kBookkeepingPrefix);
}

fs::path BookkeepingFile(std::string_view suffix) {
    fs::path root = DeviceRoot();
    if (root.empty())
        return {};
    return root / (".hh-" + std::string(suffix));
}

namespace {

// Resolves a path's components below root (see ResolveDevicePath).
DWORD ResolveBelow(const fs::path& root, std::u16string_view path, fs::path& hostPath) {
    if (root.empty())
        return ERROR_PATH_NOT_FOUND;
    std::vector<std::u16string> parts;
    if (DWORD error = SplitDevicePath(path, parts))
        return error;

    fs::path current = root;
    bool existing = true;
    for (const auto& part : parts) {
        if (current == root && IsBookkeepingName(part))
            return ERROR_ACCESS_DENIED;
        std::string host;
        if (!Utf16ToUtf8(part, host))
            return ERROR_INVALID_NAME;
        if (!existing) {
            current /= host;
            continue;
        }
        auto match = FindEntry(current, part, host);
        if (!match) {
            existing = false;
            current /= host;
            continue;
        }
        current /= *match;
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            continue;
        std::error_code error;
        fs::path target = fs::weakly_canonical(current, error);
        if (error || !IsInsideRoot(target, root))
            return ERROR_ACCESS_DENIED;
        current = target;
        existing = ::lstat(current.c_str(), &info) == 0;
    }
    hostPath = current;
    return 0;
}

} // namespace

DWORD ResolveDevicePath(LPCWSTR devicePath, fs::path& hostPath) {
    if (!devicePath)
        return ERROR_INVALID_PARAMETER;
    return ResolveBelow(DeviceRoot(), devicePath, hostPath);
}

fs::path DesktopRoot() {
    fs::path folder = BookkeepingFile("desktop");
    if (folder.empty())
        return {};
    std::error_code error;
    fs::create_directories(folder, error);
    return folder;
}

bool IsDesktopPath(std::u16string_view path) {
    return path.size() >= 2 && (path[0] == u'C' || path[0] == u'c') && path[1] == u':' &&
           (path.size() == 2 || IsSeparator(path[2]));
}

DWORD ResolveDesktopPath(LPCWSTR desktopPath, fs::path& hostPath) {
    if (!desktopPath)
        return ERROR_INVALID_PARAMETER;
    std::u16string_view path(desktopPath);
    if (!IsDesktopPath(path))
        return ERROR_INVALID_NAME;
    // After the drive, a run of separators is one ("C:\\\\a.inf" is "C:\\a.inf"): it cannot
    // name a network share there.
    path.remove_prefix(2);
    while (path.size() > 1 && IsSeparator(path[0]) && IsSeparator(path[1]))
        path.remove_prefix(1);
    return ResolveBelow(DesktopRoot(), path, hostPath);
}

bool DevicePathFromHost(const fs::path& hostPath, std::u16string& devicePath) {
    const fs::path root = DeviceRoot();
    if (root.empty())
        return false;
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(fs::absolute(hostPath, error), error);
    if (error || !IsInsideRoot(canonical, root))
        return false;
    fs::path relative = canonical.lexically_relative(root);
    std::u16string result;
    for (const auto& part : relative) {
        if (part.empty() || part == ".")
            continue;
        std::u16string name;
        if (!Utf8ToUtf16(part.string(), name))
            return false;
        result += u'\\';
        result += name;
    }
    devicePath = result.empty() ? u"\\" : result;
    return true;
}

} // namespace hh
