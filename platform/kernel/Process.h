// Starting programs as processes of the device.
#pragma once

#include "platform/kernel/Types.h"

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

struct STARTUPINFOW {
    DWORD cb;
};
using LPSTARTUPINFOW = STARTUPINFOW*;

// The application name is the program's device path ("\Windows\pword.exe"; a bare file name is
// looked up in \Windows, then in the root); the command line holds the arguments only.
BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine,
                    LPSECURITY_ATTRIBUTES processAttributes, LPSECURITY_ATTRIBUTES threadAttributes,
                    BOOL inheritHandles, DWORD creationFlags, LPVOID environment,
                    LPCWSTR currentDirectory, LPSTARTUPINFOW startupInfo,
                    LPPROCESS_INFORMATION processInformation);
inline BOOL CreateProcess(LPCWSTR app, LPWSTR cmd, LPSECURITY_ATTRIBUTES pa,
                          LPSECURITY_ATTRIBUTES ta, BOOL inherit, DWORD flags, LPVOID env,
                          LPCWSTR dir, LPSTARTUPINFOW si, LPPROCESS_INFORMATION pi) {
    return CreateProcessW(app, cmd, pa, ta, inherit, flags, env, dir, si, pi);
}
LPWSTR GetCommandLineW();
inline LPWSTR GetCommandLine() {
    return GetCommandLineW();
}
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);

namespace hh {
// CreateProcessW with the show command that the program's entry point receives (CreateProcessW
// itself gives SW_SHOWNORMAL).
BOOL StartProgram(LPCWSTR applicationName, LPWSTR commandLine, int show,
                  LPPROCESS_INFORMATION processInformation);
// Starts a program of the desktop side from its path on the desktop's drive, with the command
// line as given and a current folder of its own ("C:\" when none is given).
BOOL StartDesktopProgram(LPCWSTR path, LPCWSTR commandLine, LPCWSTR currentFolder, int show,
                         LPPROCESS_INFORMATION processInformation);
} // namespace hh
BOOL TerminateProcess(HANDLE process, UINT exitCode);
HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD processId);
