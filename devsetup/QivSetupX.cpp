// QivSetupX: the chart product's setup library. Around installing it closes the running
// launchers and the chart program, parks the older version's start-up shortcut and starts the
// new launcher; around removing it closes them again and puts the older shortcut back. Every
// entry tells the installer to go on.
#include "afx/afx.h"
#include "devsetup/SetupWindows.h"

namespace {

constexpr const WCHAR* kLibraryName = u"QivSetupX.dll";
constexpr const WCHAR* kApplicationName = u"QivSetupX";
constexpr const WCHAR* kOlderShortcutName = u"\\Plotivanta.LNK";
constexpr const WCHAR* kParkedShortcut = u"\\windows\\Plotivanta.LNK";
constexpr const WCHAR* kLauncherFile = u"\\Plotivanta2Tray.exe";

// The library's own framework state: its module and its name for message boxes.
AFX_MODULE_STATE* SetupModuleState() {
    static AFX_MODULE_STATE state;
    if (!state.m_hCurrentInstanceHandle) {
        state.m_hCurrentInstanceHandle = GetModuleHandleW(kLibraryName);
        state.m_hCurrentResourceHandle = state.m_hCurrentInstanceHandle;
        state.m_strAppName = kApplicationName;
    }
    return &state;
}

CString OlderShortcut() {
    WCHAR startup[MAX_PATH] = {};
    SHGetSpecialFolderPath(nullptr, startup, CSIDL_STARTUP, FALSE);
    return CString(startup) + kOlderShortcutName;
}

bool Exists(LPCWSTR path) {
    CFileStatus status;
    return CFile::GetStatus(path, status) != FALSE;
}

// Moves the shortcut and tells the user, only when it moved.
void MoveShortcut(LPCWSTR from, LPCWSTR to, LPCWSTR message) {
    if (MoveFileW(from, to))
        AfxMessageBox(message, MB_ICONINFORMATION | MB_SETFOREGROUND);
}

} // namespace

SETUP_LIBRARY_EXPORT codeINSTALL_INIT Install_Init(HWND, BOOL, BOOL, LPCWSTR) {
    AFX_MANAGE_STATE(SetupModuleState());
    qivsetup::CloseOlderLauncher();
    qivsetup::CloseChartProgram();
    qivsetup::CloseLauncher();
    CString shortcut = OlderShortcut();
    if (Exists(shortcut))
        MoveShortcut(shortcut, kParkedShortcut,
                     u"Zirarivedar1.1 will be unavailable until you uninstall Plotivanta2.");
    return codeINSTALL_INIT_CONTINUE;
}

SETUP_LIBRARY_EXPORT codeINSTALL_EXIT Install_Exit(HWND, LPCWSTR installFolder, WORD, WORD, WORD,
                                                   WORD, WORD) {
    AFX_MANAGE_STATE(SetupModuleState());
    CString launcher = CString(installFolder ? installFolder : u"") + kLauncherFile;
    PROCESS_INFORMATION started{};
    if (CreateProcessW(launcher, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                       &started)) {
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
    return codeINSTALL_EXIT_DONE;
}

SETUP_LIBRARY_EXPORT codeUNINSTALL_INIT Uninstall_Init(HWND, LPCWSTR) {
    AFX_MANAGE_STATE(SetupModuleState());
    qivsetup::CloseChartProgram();
    qivsetup::CloseLauncher();
    return codeUNINSTALL_INIT_CONTINUE;
}

SETUP_LIBRARY_EXPORT codeUNINSTALL_EXIT Uninstall_Exit(HWND) {
    AFX_MANAGE_STATE(SetupModuleState());
    if (Exists(kParkedShortcut))
        MoveShortcut(kParkedShortcut, OlderShortcut(),
                     u"Zirarivedar1.1 will be available when you Soft Reset the PocketPC.");
    return codeUNINSTALL_EXIT_DONE;
}
