// The launcher's hook of the taskbar and the chart program's start that it makes. The hook runs
// on the shell's thread whenever the taskbar's procedure is called, so what it shares with the
// launcher's dialog is one global of its own, never found through the running thread's process.
#pragma once

#include "afx/afx.h"

#include <atomic>
#include <mutex>
#include <string>

// The taskbar's message on every change of the program in front.
inline constexpr UINT WM_TASKBAR_FOREGROUND_CHANGED = 1027;
inline constexpr const WCHAR* kTaskbarWindowClass = u"HHTaskBar";

// Whether the chart program is taken to be running, and the process of its last start.
class ChartProgramStart {
public:
    // A new launcher run: the flag clear, the path the chart program is started from.
    void Reset(const std::u16string& path);
    // Starts the chart program with no argument unless it is taken to be running; true when
    // this call started it. Two callers at once start it once.
    bool StartOnce();
    // The flag, taken as clear once the started process has ended (the chart program may end
    // without saying so, by a plain WM_CLOSE or a crash).
    bool IsStarted();
    // The chart program said it is closing, or the launcher ends: the flag clear, the process
    // handle closed.
    void Clear();

private:
    void ForgetEndedProcess();

    std::atomic<int> m_started{0};
    std::mutex m_lock; // guards the path and the process handle
    std::u16string m_path;
    HANDLE m_process = nullptr;
};

ChartProgramStart& TheChartStart();

// Subclasses the taskbar with TaskbarHookProc; false when it is hooked already.
bool HookTaskbar(HWND taskbar);
// Puts the taskbar's previous procedure back, when it was hooked.
void UnhookTaskbar();
// The taskbar's replacement procedure: on WM_TASKBAR_FOREGROUND_CHANGED, while the spreadsheet
// shows a workbook and the chart program is not running, the chart program is started; every
// message then goes on to the taskbar's previous procedure.
LRESULT CALLBACK TaskbarHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
