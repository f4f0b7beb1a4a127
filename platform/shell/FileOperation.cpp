/*
 * Deletes and renames device paths for SHFileOperation, which dispatches on wFunc and hands back 0
 * or an error code. Both operations split their double-NUL lists and pass each path through
 * CheckPath before touching the disk. Deleting then asks the user unless told not to and walks
 * each tree depth first, while renaming tries the wanted name and, if allowed, numbered ones. Work
 * stops at the first error, and what was already deleted stays deleted.
 */
#include "platform/shell/FileOperation.h"

#include "platform/kernel/DevicePaths.h"
#include "platform/kernel/DeviceText.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/Kernel.h"
#include "platform/user/MessageBox.h"

#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// How far a rename counts for a free name before it gives up.
constexpr int kMostNumberedNames = 10000;

// The entries of a double-NUL list.
std::vector<std::u16string> PathList(LPCWSTR list) {
    std::vector<std::u16string> paths;
    if (!list)
        return paths;
    // Each step skips one path and its NUL; an empty string, the second NUL, ends the list.
    for (LPCWSTR at = list; *at;) {
        std::u16string path(at);
        at += path.size() + 1;
        paths.push_back(std::move(path));
    }
    return paths;
}

// The loop body runs before the test, so 0 gives "0" rather than an empty string.
std::u16string Decimal(size_t n) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + n % 10));
        n /= 10;
    } while (n);
    return digits;
}

size_t LastSeparator(const std::u16string& path) {
    return path.find_last_of(u"\\/");
}

// A path the operation may work on: short enough to be whole, inside the device, and not its
// root. Returns 0 or the error.
DWORD CheckPath(const std::u16string& path) {
    // MAX_PATH counts the closing NUL, so a path may have at most MAX_PATH - 1 characters.
    if (path.size() >= MAX_PATH)
        return ERROR_FILENAME_EXCED_RANGE;
    fs::path host;
    if (DWORD error = hh::ResolveDevicePath(path.c_str(), host))
        return error;
    // Compared as resolved host paths, so another spelling that resolves to the root is refused as
    // well.
    if (host == hh::DeviceRoot())
        return ERROR_ACCESS_DENIED;
    return 0;
}

// The host path of the entry itself when it is a symbolic link: a link is removed, never
// followed into what it points at.
bool IsLink(const std::u16string& folder, const std::u16string& name, fs::path& link) {
    fs::path parent;
    std::string utf8;
    if (hh::ResolveDevicePath(folder.c_str(), parent) != 0 || !hh::Utf16ToUtf8(name, utf8))
        return false;
    link = parent / utf8;
    struct stat info {};
    // lstat describes the link itself, where stat would describe its target and never report a
    // link.
    return ::lstat(link.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Removes the symbolic links of a folder, also those that lead out of the device and so are
// never listed.
void RemoveLinksIn(const std::u16string& folder) {
    fs::path host;
    if (hh::ResolveDevicePath(folder.c_str(), host) != 0)
        return;
    std::error_code error;
    std::vector<fs::path> links;
    for (fs::directory_iterator it(host, error), end; !error && it != end; it.increment(error))
        if (it->is_symlink(error))
            links.push_back(it->path());
    // The links are collected first and removed afterwards, because changing a folder during its
    // iteration leaves it unspecified what the iterator still sees.
    for (const auto& link : links)
        ::unlink(link.c_str());
}

// Returns 0 at once when the read-only bit is not set. Otherwise it writes the other attributes
// back without the directory and normal bits: read-only plus archive, 0x21, becomes 0x20.
DWORD ClearReadOnly(const std::u16string& path, DWORD attributes) {
    if (!(attributes & FILE_ATTRIBUTE_READONLY))
        return 0;
    DWORD kept =
        attributes & ~(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_NORMAL);
    return SetFileAttributesW(path.c_str(), kept) ? 0 : GetLastError();
}

// Removes one entry and, for a folder, everything below it by calling itself on each child. The
// link test comes before anything else, so a link to a folder is unlinked and its target's
// contents are left alone. The first error returns at once, leaving the folder with whatever has
// not been removed yet.
DWORD DeleteTree(const std::u16string& path) {
    size_t slash = LastSeparator(path);
    if (slash != std::u16string::npos) {
        fs::path link;
        if (IsLink(path.substr(0, slash), path.substr(slash + 1), link))
            return ::unlink(link.c_str()) == 0 ? 0 : ERROR_ACCESS_DENIED;
    }
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError();
    if (DWORD error = ClearReadOnly(path, attributes))
        return error;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return DeleteFileW(path.c_str()) ? 0 : GetLastError();
    // Has to come before the listing: links that are never listed would otherwise stay behind and
    // keep the folder from being empty for RemoveDirectoryW.
    RemoveLinksIn(path);
    // All names are gathered and the find handle closed before the first child is deleted, so the
    // listing never runs over a folder that is changing and no handle stays open during the
    // recursion.
    std::vector<std::u16string> children;
    WIN32_FIND_DATAW entry{};
    HANDLE find = FindFirstFileW((path + u"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do
            children.push_back(path + u"\\" + entry.cFileName);
        while (FindNextFileW(find, &entry));
        FindClose(find);
    }
    for (const auto& child : children)
        if (DWORD error = DeleteTree(child))
            return error;
    return RemoveDirectoryW(path.c_str()) ? 0 : GetLastError();
}

std::u16string DisplayName(const std::u16string& path) {
    size_t slash = LastSeparator(path);
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// A single path is asked about by its last component, several only by their number: three paths
// give "these 3 items". Anything but Yes counts as a refusal.
bool ConfirmDelete(HWND owner, const std::vector<std::u16string>& paths) {
    std::u16string text =
        paths.size() == 1
            ? u"Are you sure you want to delete " + DisplayName(paths[0]) + u"?"
            : u"Are you sure you want to delete these " + Decimal(paths.size()) + u" items?";
    return MessageBoxW(owner, text.c_str(), u"Confirm Delete", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

int Delete(SHFILEOPSTRUCTW& operation) {
    std::vector<std::u16string> paths = PathList(operation.pFrom);
    if (paths.empty())
        return ERROR_INVALID_PARAMETER;
    // A separate pass over the whole list, so that a bad last path is refused before the user is
    // asked and before the first path is gone.
    for (const auto& path : paths)
        if (DWORD error = CheckPath(path))
            return static_cast<int>(error);
    if (!(operation.fFlags & FOF_NOCONFIRMATION) && !ConfirmDelete(operation.hwnd, paths)) {
        operation.fAnyOperationsAborted = TRUE;
        return ERROR_CANCELLED;
    }
    for (const auto& path : paths)
        if (DWORD error = DeleteTree(path))
            return static_cast<int>(error);
    return 0;
}

// "name (n).ext" beside the taken path.
std::u16string NumberedName(const std::u16string& path, int n) {
    size_t slash = LastSeparator(path);
    size_t nameStart = slash == std::u16string::npos ? 0 : slash + 1;
    size_t dot = path.find_last_of(u'.');
    // A dot in a folder's name, or one that starts the file name, begins no extension; the number
    // then goes at the end, as in ".profile (2)". For \Docs\a.txt and 2 the name starts at 6 and
    // the dot is at 7, giving \Docs\a (2).txt.
    if (dot == std::u16string::npos || dot <= nameStart)
        dot = path.size();
    return path.substr(0, dot) + u" (" + Decimal(static_cast<size_t>(n)) + u")" + path.substr(dot);
}

int Rename(const SHFILEOPSTRUCTW& operation) {
    std::vector<std::u16string> from = PathList(operation.pFrom);
    std::vector<std::u16string> to = PathList(operation.pTo);
    // Exactly one path on each side; an empty or missing list fails here too, which makes the [0]
    // accesses below valid.
    if (from.size() != 1 || to.size() != 1)
        return ERROR_INVALID_PARAMETER;
    std::u16string target = to[0];
    size_t slash = LastSeparator(from[0]);
    // With \Docs\a.txt and b.txt the target becomes \Docs\b.txt. This precedes the check, so the
    // length is measured on the full path.
    if (LastSeparator(target) == std::u16string::npos && slash != std::u16string::npos)
        target = from[0].substr(0, slash + 1) + target; // a bare name stays in its folder
    for (const auto* path : {&from[0], &target})
        if (DWORD error = CheckPath(*path))
            return static_cast<int>(error);
    if (MoveFileW(from[0].c_str(), target.c_str()))
        return 0;
    DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS || !(operation.fFlags & FOF_RENAMEONCOLLISION))
        return static_cast<int>(error);
    // Moving never replaces, so a name taken meanwhile only makes the next number the choice.
    for (int n = 2; n < kMostNumberedNames; ++n) {
        std::u16string candidate = NumberedName(target, n);
        // The number lengthens the path, so a target that passed CheckPath can still grow too long
        // here.
        if (candidate.size() >= MAX_PATH)
            return ERROR_FILENAME_EXCED_RANGE;
        if (MoveFileW(from[0].c_str(), candidate.c_str()))
            return 0;
        // Only a taken name is worth another number; any other error would meet the next candidate
        // as well.
        if ((error = GetLastError()) != ERROR_ALREADY_EXISTS)
            return static_cast<int>(error);
    }
    return ERROR_ALREADY_EXISTS;
}

} // namespace

int SHFileOperation(LPSHFILEOPSTRUCTW operation) {
    if (!operation)
        return ERROR_INVALID_PARAMETER;
    // Cleared on each call, so a TRUE afterwards means that this call's delete was declined.
    operation->fAnyOperationsAborted = FALSE;
    switch (operation->wFunc) {
    case FO_DELETE:
        return Delete(*operation);
    case FO_RENAME:
        return Rename(*operation);
    default:
        return ERROR_INVALID_PARAMETER;
    }
}
