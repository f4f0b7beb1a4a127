#include "tray/TaskbarHook.h"

#include "chart/app/SheetLookup.h"

namespace {

struct TaskbarHook {
    std::atomic<HWND> taskbar{nullptr};
    // Kept after unhooking, so that a call already under way on the shell's thread still
    // reaches the taskbar's own procedure.
    std::atomic<WNDPROC> previous{nullptr};
    std::atomic<bool> hooked{false};
};

TaskbarHook theTaskbarHook;

} // namespace

ChartProgramStart& TheChartStart() {
    static ChartProgramStart start;
    return start;
}

void ChartProgramStart::Reset(const std::u16string& path) {
    std::lock_guard lock(m_lock);
    if (m_process)
        ::CloseHandle(m_process);
    m_process = nullptr;
    m_path = path;
    m_started = 0;
}

void ChartProgramStart::ForgetEndedProcess() {
    std::lock_guard lock(m_lock);
    if (!m_process || ::WaitForSingleObject(m_process, 0) != WAIT_OBJECT_0)
        return;
    ::CloseHandle(m_process);
    m_process = nullptr;
    m_started = 0;
}

bool ChartProgramStart::IsStarted() {
    ForgetEndedProcess();
    return m_started != 0;
}

bool ChartProgramStart::StartOnce() {
    ForgetEndedProcess();
    int clear = 0;
    if (!m_started.compare_exchange_strong(clear, 1))
        return false;
    std::u16string path;
    {
        std::lock_guard lock(m_lock);
        path = m_path;
    }
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          nullptr, &info)) {
        // The next taskbar message tries again.
        m_started = 0;
        return false;
    }
    ::CloseHandle(info.hThread);
    std::lock_guard lock(m_lock);
    if (m_process)
        ::CloseHandle(m_process);
    m_process = info.hProcess;
    return true;
}

void ChartProgramStart::Clear() {
    std::lock_guard lock(m_lock);
    if (m_process)
        ::CloseHandle(m_process);
    m_process = nullptr;
    m_started = 0;
}

bool HookTaskbar(HWND taskbar) {
    // Hooked is what the taskbar's procedure says: a taskbar of an earlier boot may have gone
    // with the hook still in place.
    auto hookProc = reinterpret_cast<LONG_PTR>(&TaskbarHookProc);
    if (!taskbar || ::GetWindowLongW(taskbar, GWL_WNDPROC) == hookProc)
        return false;
    // The hook runs on the shell's thread as soon as it is in place, so the procedure it
    // passes messages on to is known before.
    theTaskbarHook.taskbar = taskbar;
    theTaskbarHook.previous = reinterpret_cast<WNDPROC>(::GetWindowLongW(taskbar, GWL_WNDPROC));
    ::SetWindowLongW(taskbar, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&TaskbarHookProc));
    theTaskbarHook.hooked = true;
    return true;
}

void UnhookTaskbar() {
    if (!theTaskbarHook.hooked.exchange(false))
        return;
    HWND taskbar = theTaskbarHook.taskbar;
    if (::IsWindow(taskbar))
        ::SetWindowLongW(taskbar, GWL_WNDPROC,
                         reinterpret_cast<LONG_PTR>(theTaskbarHook.previous.load()));
}

namespace {

void StartChartProgramIfWorkbookShown() {
    ChartProgramStart& start = TheChartStart();
    if (start.IsStarted() || !::FindWindowW(kBookWindowClass, kSheetCaption))
        return;
    if (!IsWorkbookShown())
        return;
    HWND sheet = ::FindWindowW(kBookWindowClass, kSheetCaption);
    if (!sheet)
        return;
    ::SHSipPreference(sheet, SIP_FORCEDOWN);
    ::SHFullScreen(sheet, SHFS_HIDESIPBUTTON);
    start.StartOnce();
}

} // namespace

LRESULT CALLBACK TaskbarHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TASKBAR_FOREGROUND_CHANGED)
        StartChartProgramIfWorkbookShown();
    WNDPROC previous = theTaskbarHook.previous;
    if (!previous)
        return ::DefWindowProcW(window, message, wParam, lParam);
    return ::CallWindowProcW(previous, window, message, wParam, lParam);
}
