// Starting a program of the device through the shell, and the shell's special folders.
#pragma once

#include "platform/kernel/Types.h"

inline constexpr ULONG SEE_MASK_NOCLOSEPROCESS = 0x00000040;
inline constexpr ULONG SEE_MASK_FLAG_NO_UI = 0x00000400;

struct SHELLEXECUTEINFOW {
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCWSTR lpVerb;
    LPCWSTR lpFile;
    LPCWSTR lpParameters;
    LPCWSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;
    LPVOID lpIDList;
    LPCWSTR lpClass;
    HKEY hkeyClass;
    DWORD dwHotKey;
    HANDLE hIcon;
    HANDLE hProcess;
};
using SHELLEXECUTEINFO = SHELLEXECUTEINFOW;
using LPSHELLEXECUTEINFOW = SHELLEXECUTEINFOW*;
using LPSHELLEXECUTEINFO = SHELLEXECUTEINFOW*;

// Opens lpFile, which must be a program of the device: the verb is "open" (any case) or none,
// the parameters reach the program unchanged as its command line, and nShow is the show
// command its entry point receives. A file named without a leading "\" is taken from
// lpDirectory when one is given, otherwise looked up as CreateProcessW looks up a bare name.
// With SEE_MASK_NOCLOSEPROCESS, hProcess receives the started process, to wait on and close.
// A missing file, or one that is no program, gives FALSE with the last error set; the shell
// shows nothing itself, the caller reports.
BOOL ShellExecuteEx(LPSHELLEXECUTEINFOW info);
inline BOOL ShellExecuteExW(LPSHELLEXECUTEINFOW info) {
    return ShellExecuteEx(info);
}

// ShellExecuteA's results: a value above 32 on success, else the reason.
inline constexpr int SE_ERR_FNF = 2;
inline constexpr int SE_ERR_ACCESSDENIED = 5;
inline constexpr int SE_ERR_NOASSOC = 31;
inline constexpr int SE_ERR_SUCCESS = 33;

// The desktop's ANSI form: opens a program with the verb "open" (any case) or none. On the
// desktop side a path of the desktop's drive starts a desktop program, whose current folder is
// the given folder or else the caller's; the parameters reach it unchanged. The result is above
// 32 when the program started, else SE_ERR_FNF (no such program file) or SE_ERR_NOASSOC (a
// file that is no program, or another verb).
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        int show);

inline constexpr int CSIDL_STARTUP = 0x0007;

// The device path of a special folder (MAX_PATH characters of room), created first when
// create is TRUE. Programs listed in the Startup folder's shortcuts start at every boot.
BOOL SHGetSpecialFolderPath(HWND owner, LPWSTR path, int folder, BOOL create);
inline BOOL SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int folder, BOOL create) {
    return SHGetSpecialFolderPath(owner, path, folder, create);
}
