/*
 * Installs a product from its setup file, or removes one by the list that its installation left
 * behind. InstallerMain makes a hidden owner window, lets the command line choose between Remove
 * and Install, and passes the resulting InstallEvent to the listener. Install writes down the
 * files and shortcuts it managed to create, and Remove later works from that list, not from the
 * package. Both ask the user first and then let the product's own setup library refuse, before
 * they change any file. The outcome in the event also decides the exit code.
 */
#include "device/installer/AppInstaller.h"

#include "device/ProgramSupport.h"
#include "device/installer/SetupInfo.h"
#include "platform/kernel/DeviceText.h"
#include "platform/shell/Shortcut.h"

#include <mutex>

namespace hh::installer {
namespace {

// Setup files and removal lists are a few lines.
constexpr DWORD kLargestListFile = 64 * 1024;

struct Listener {
    std::mutex mutex;
    std::function<void(const InstallEvent&)> call;
};

Listener& TheListener() {
    static Listener listener;
    return listener;
}

// Copies the listener under the lock and calls it outside, so that it may replace itself through
// SetInstallListener.
void Report(const InstallEvent& event) {
    std::function<void(const InstallEvent&)> call;
    {
        auto& listener = TheListener();
        std::lock_guard lock(listener.mutex);
        call = listener.call;
    }
    if (call)
        call(event);
}

// A path without a separator gives an empty folder. Join then makes a path at the root: "" and
// "a.dll" become "\a.dll".
std::u16string FolderOf(const std::u16string& path) {
    size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash);
}

std::u16string Join(const std::u16string& folder, const std::u16string& name) {
    return folder + u"\\" + name;
}

// A folder of that name does not count as a file.
bool FileExists(const std::u16string& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Makes a folder and every missing folder on its way.
bool MakeFolders(const std::u16string& path) {
    // Starts at 1 to step over the leading backslash, and runs to path.size() so that the last
    // part is handled too: "\Apps\Notes" checks "\Apps" and then "\Apps\Notes". An empty path
    // needs no folder and succeeds. After a failure, folders that were already made stay.
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != u'\\')
            continue;
        std::u16string part = path.substr(0, i);
        DWORD attributes = GetFileAttributesW(part.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        if (!CreateDirectoryW(part.c_str(), nullptr))
            return false;
    }
    return true;
}

int Ask(HWND window, const std::u16string& text) {
    return MessageBoxW(window, text.c_str(), kInstallerCaption, MB_YESNO | MB_ICONQUESTION);
}

void Tell(HWND window, const std::u16string& text) {
    MessageBoxW(window, text.c_str(), kInstallerCaption, MB_OK | MB_ICONEXCLAMATION);
}

std::u16string Quoted(const std::u16string& text) {
    return u"\"" + text + u"\"";
}

std::u16string Number(int value) {
    std::u16string digits;
    // The body runs before the test, so 0 gives "0". Digits come out last first and are put in
    // front: 12 gives "2", then "12". The value must not be negative.
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value > 0);
    return digits;
}

// A product's setup library, loaded for the length of one installation or removal. Any of its
// four exports may be missing; a missing one is not called.
class SetupLibrary {
public:
    // The function pointers below lead into the loaded library and must not be called once this
    // object is gone.
    ~SetupLibrary() {
        if (m_module)
            FreeLibrary(m_module);
    }
    // On failure the pointers stay null, so the callers' checks before each call also cover a
    // library that was not loaded.
    bool Load(const std::u16string& path) {
        m_module = LoadLibraryW(path.c_str());
        if (!m_module)
            return false;
        installInit = reinterpret_cast<INSTALL_INIT>(GetProcAddress(m_module, "Install_Init"));
        installExit = reinterpret_cast<INSTALL_EXIT>(GetProcAddress(m_module, "Install_Exit"));
        uninstallInit =
            reinterpret_cast<UNINSTALL_INIT>(GetProcAddress(m_module, "Uninstall_Init"));
        uninstallExit =
            reinterpret_cast<UNINSTALL_EXIT>(GetProcAddress(m_module, "Uninstall_Exit"));
        return true;
    }
    INSTALL_INIT installInit = nullptr;
    INSTALL_EXIT installExit = nullptr;
    UNINSTALL_INIT uninstallInit = nullptr;
    UNINSTALL_EXIT uninstallExit = nullptr;

private:
    HMODULE m_module = nullptr;
};

// Works in a fixed order: read the setup file, ask the user, load the library, ask the library,
// then copy. An early return before the copying leaves the device's files as they were. After that
// point a failure is counted and the work goes on; nothing is rolled back.
InstallEvent Install(HWND window, const std::u16string& setupPath) {
    InstallEvent event;
    std::string text;
    SetupInfo info;
    if (!ReadDeviceFile(setupPath, text, kLargestListFile) || !ParseSetupInfo(text, info)) {
        event.outcome = Outcome::Invalid;
        Tell(window, setupPath + u" is no setup file that can be installed.");
        return event;
    }
    event.product = info.product;
    event.folder = info.folder;
    const std::u16string package = FolderOf(setupPath);
    // The question comes before the library is loaded, because loading already runs code from the
    // package.
    if (Ask(window, u"Install " + Quoted(info.product) + u" from " + package + u" into " +
                        info.folder + u"?") != IDYES) {
        event.outcome = Outcome::Declined;
        return event;
    }
    // Only the library that the product's own setup file names, from its own package.
    SetupLibrary library;
    if (!info.library.empty() && !library.Load(Join(package, info.library))) {
        event.outcome = Outcome::Refused;
        Tell(window, u"The setup library " + info.library + u" of " + info.product +
                         u" could not be loaded; nothing was installed.");
        return event;
    }
    const std::u16string listPath = RemovalListPath(info.product);
    // The library learns from the removal list's presence whether the product was installed
    // before. Any answer but codeINSTALL_INIT_CONTINUE ends the installation before the first
    // folder is made.
    if (library.installInit &&
        library.installInit(window, TRUE, FileExists(listPath), info.folder.c_str()) !=
            codeINSTALL_INIT_CONTINUE) {
        event.outcome = Outcome::Refused;
        return event;
    }

    WORD failedFolders = MakeFolders(info.folder) ? 0 : 1;
    WORD failedFiles = 0;
    WORD failedShortcuts = 0;
    RemovalList list{info.product, info.folder, {}, {}, {}};
    // Remove loads the library from the installed folder, since the package may be gone by then,
    // so the list names it there.
    if (!info.library.empty())
        list.library = Join(info.folder, info.library);
    for (const auto& file : info.files) {
        std::u16string target = Join(info.folder, file);
        // FALSE lets the copy replace an existing file, as a repeated installation needs. A file
        // that could not be copied is left out of the list, so Remove will not try to delete it.
        if (CopyFileW(Join(package, file).c_str(), target.c_str(), FALSE))
            list.files.push_back(target);
        else
            ++failedFiles;
    }
    for (const auto& shortcut : info.shortcuts) {
        // The shortcut leads to the installed copy of the target, not to the one in the package.
        std::string lnk = ShortcutText({Join(info.folder, shortcut.target), u""});
        if (MakeFolders(FolderOf(shortcut.link)) && WriteDeviceFile(shortcut.link, lnk))
            list.shortcuts.push_back(shortcut.link);
        else
            ++failedShortcuts;
    }
    // Written after the copying, when it is known what succeeded. Without this list Remove cannot
    // find the product, so a failure here counts as a failed file.
    if (!MakeFolders(kInstallerFolder) || !WriteDeviceFile(listPath, RemovalListText(list)))
        ++failedFiles;
    if (library.installExit)
        library.installExit(window, info.folder.c_str(), failedFolders, failedFiles, 0, 0,
                            failedShortcuts);
    // One failed folder and three failed files give 4: the outcome is Incomplete, the user is told
    // the number, and the program's exit code is 1.
    event.failures = failedFolders + failedFiles + failedShortcuts;
    event.outcome = event.failures == 0 ? Outcome::Installed : Outcome::Incomplete;
    if (event.failures > 0)
        Tell(window, info.product + u" was installed, but " + Number(event.failures) +
                         u" of its folders, files and shortcuts could not be made.");
    return event;
}

// Undoes an installation from its removal list. A missing or unreadable list means that the
// product is not installed.
InstallEvent Remove(HWND window, const std::u16string& product) {
    InstallEvent event;
    event.removal = true;
    event.product = product;
    std::string text;
    RemovalList list;
    // The name is checked first, because it becomes part of a path in the next condition.
    if (!IsValidProductName(product) ||
        !ReadDeviceFile(RemovalListPath(product), text, kLargestListFile) ||
        !ParseRemovalList(text, list)) {
        event.outcome = Outcome::Invalid;
        Tell(window, Quoted(product) + u" is not installed.");
        return event;
    }
    event.folder = list.folder;
    if (Ask(window, u"Remove " + Quoted(list.product) + u" from " + list.folder + u"?") != IDYES) {
        event.outcome = Outcome::Declined;
        return event;
    }
    // A library that is gone already cannot be asked; the files are removed all the same.
    SetupLibrary library;
    if (!list.library.empty())
        library.Load(list.library);
    // After a failed Load the pointer is null, and the removal goes on without asking.
    if (library.uninstallInit &&
        library.uninstallInit(window, list.folder.c_str()) != codeUNINSTALL_INIT_CONTINUE) {
        event.outcome = Outcome::Refused;
        return event;
    }
    // A file that cannot be deleted is counted and the next one is tried. The outcome is still
    // Removed; the number is found in the event's failures.
    for (const auto& path : list.shortcuts)
        if (!DeleteFileW(path.c_str()))
            ++event.failures;
    for (const auto& path : list.files)
        if (!DeleteFileW(path.c_str()))
            ++event.failures;
    RemoveDirectoryW(list.folder.c_str()); // kept when the user put files of their own there
    // The list goes after the files it names. Once it is gone, another removal of the product ends
    // as Invalid.
    DeleteFileW(RemovalListPath(list.product).c_str());
    if (library.uninstallExit)
        library.uninstallExit(window);
    event.outcome = Outcome::Removed;
    return event;
}

LRESULT CALLBACK InstallerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// The product of a removal command line, `-u "PRODUCT"` or `-u PRODUCT`; false for any other.
bool RemovalProduct(std::u16string_view line, std::u16string& product) {
    // The switch must stand at the very start and be followed by a space. Any other line is taken
    // by InstallerMain as the path of a setup file.
    if (line.size() < 3 || line.substr(0, 3) != u"-u ")
        return false;
    std::u16string rest(line.substr(3));
    rest.push_back(0);
    product = std::u16string(SingleArgument(rest.c_str()));
    return true;
}

} // namespace

void SetInstallListener(std::function<void(const InstallEvent&)> listener) {
    auto& l = TheListener();
    std::lock_guard lock(l.mutex);
    l.call = std::move(listener);
}

// Makes one line for the log, such as "install: Notes to \Apps\Notes (2 failed)" or "remove: Notes
// (declined)" with the folder before the bracket when it is known. Success adds nothing at the
// end.
std::string InstallEventLine(const InstallEvent& event) {
    std::string product;
    std::string folder;
    Utf16ToUtf8(event.product, product);
    Utf16ToUtf8(event.folder, folder);
    std::string line = (event.removal ? "remove: " : "install: ") + product;
    if (!folder.empty())
        line += (event.removal ? " from " : " to ") + folder;
    switch (event.outcome) {
    case Outcome::Installed:
    case Outcome::Removed:
        break;
    case Outcome::Incomplete:
        line += " (" + std::to_string(event.failures) + " failed)";
        break;
    case Outcome::Declined:
        line += " (declined)";
        break;
    case Outcome::Refused:
        line += " (refused)";
        break;
    case Outcome::Invalid:
        line += " (invalid)";
        break;
    }
    return line;
}

// Install and Remove must agree on this path. It depends on the product name alone, so installing
// a product again replaces its list.
std::u16string RemovalListPath(const std::u16string& product) {
    return Join(kInstallerFolder, product + u".removal");
}

// Runs without a message loop of its own: the message boxes handle their messages while they are
// open, and the program ends when the work is done.
int InstallerMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = InstallerProc;
    wc.hInstance = instance;
    wc.lpszClassName = kInstallerClass;
    RegisterClassW(&wc);
    // The owner of the installer's questions and the setup library's messages; never shown.
    HWND window = CreateWindowExW(0, kInstallerClass, kInstallerCaption, WS_POPUP, 0, 0, 0, 0,
                                  nullptr, nullptr, instance, nullptr);
    std::u16string_view line = commandLine ? commandLine : u"";
    std::u16string product;
    InstallEvent event = RemovalProduct(line, product)
                             ? Remove(window, product)
                             : Install(window, std::u16string(SingleArgument(commandLine)));
    Report(event);
    DestroyWindow(window);
    // An incomplete installation gives 1, like one that was declined, refused or invalid, although
    // files may have been copied.
    return event.outcome == Outcome::Installed || event.outcome == Outcome::Removed ? 0 : 1;
}

void RegisterInstallerProgram() {
    RegisterProgram({kInstallerImage, &InstallerMain, nullptr});
}

} // namespace hh::installer
