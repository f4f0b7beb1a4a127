#include "device/Device.h"

#include "device/Shell.h"
#include "device/desktop/Desktop.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/DevicePaths.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Runtime.h"
#include "platform/shell/Shortcut.h"
#include "platform/user/WindowManager.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace hh {
namespace {

// A device is one at a time per Linux process: the platform's tables are process-wide.
Device* theDevice = nullptr;

std::filesystem::path MakeTemporaryRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "handheld-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

std::int64_t HostNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A timer period finer than any program's, so that stepping the clock lets each period fire.
constexpr std::uint64_t kClockStepMs = 10;
// How long a start waits for the program's first window.
constexpr int kStartupWaitMs = 2000;

} // namespace

Device::Device(DeviceOptions options) {
    if (theDevice)
        std::abort(); // two devices at once would share every platform table
    theDevice = this;
    m_root = options.root;
    if (m_root.empty()) {
        m_root = MakeTemporaryRoot();
        m_ownsRoot = true;
    }
    std::error_code ec;
    std::filesystem::create_directories(m_root, ec);
    SetDeviceRoot(m_root);
    DeviceClock::Reset(options.manualClock ? ClockMode::Manual : ClockMode::Real,
                       options.manualClock ? options.startUnixMs : HostNowMs(),
                       options.timeZoneBiasMinutes);
    SetScreenSize(options.screenWidth, options.screenHeight);
    ResetScreenSurface(options.screenWidth, options.screenHeight);
    for (const auto& path : options.install)
        InstallProgram(path);
    desktop::InstallDesktopSync();
    ClearProcessStarts();
    StartShell();
    for (const auto& shortcut : StartupShortcuts())
        Start(shortcut.target, shortcut.arguments);
}

Device::~Device() {
    Shutdown();
    if (m_ownsRoot) {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    theDevice = nullptr;
}

void Device::StartShell() {
    m_shellProcess = std::make_shared<Process>();
    m_shellProcess->imagePath = u"\\Windows\\shell32.exe";
    m_shellProcess->module = CreateModule(m_shellProcess->imagePath, nullptr);
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    StartDeviceThread(
        m_shellProcess,
        [ready, this]() -> DWORD {
            m_taskbar = CreateShellWindows();
            SetEvent(ready);
            return RunShell();
        },
        nullptr, true);
    WaitForSingleObject(ready, INFINITE);
    CloseHandle(ready);
    SetForegroundChangeListener([](HWND front) {
        shell::ApplySwitchesFor(front);
        if (HWND taskbar = FindWindowW(kTaskbarClass, u""))
            PostMessageW(taskbar, WM_TASKBAR_FOREGROUND, 0, 0);
    });
}

bool Device::Shutdown() {
    if (m_shutDown)
        return true;
    m_shutDown = true;
    SetForegroundChangeListener(nullptr);
    // Every program ends as when the handheld is switched off: its threads unwind at their next
    // blocking call and their windows go with them. The shell goes last.
    for (auto& process : AllProcesses())
        if (process != SystemProcess() && process != m_shellProcess)
            MarkProcessEnded(*process, 0);
    bool joined = JoinAllThreadsExcept(m_shellProcess, 5000);
    MarkProcessEnded(*m_shellProcess, 0);
    joined = JoinAllThreads(5000) && joined;
    DestroyAllWindows();
    // Without the shell's taskbar the whole screen is the work area again.
    SystemParametersInfoW(SPI_SETWORKAREA, 0, nullptr, 0);
    // The clipboard's data belongs to the device that is switched off.
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    SetDeviceRoot({});
    return joined;
}

DWORD Device::Start(const std::u16string& devicePath, const std::u16string& arguments) {
    // A program of the desktop side starts in its own folder.
    if (IsDesktopPath(devicePath)) {
        size_t slash = devicePath.find_last_of(u'\\');
        std::u16string folder = devicePath.substr(0, slash == 2 ? 3 : slash);
        return StartOnDesktop(devicePath, arguments, folder);
    }
    std::u16string args = arguments;
    args.push_back(0);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(devicePath.c_str(), arguments.empty() ? nullptr : args.data(), nullptr,
                        nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi))
        return 0;
    return Started(pi);
}

DWORD Device::StartOnDesktop(const std::u16string& desktopPath, const std::u16string& arguments,
                             const std::u16string& currentFolder) {
    PROCESS_INFORMATION pi{};
    if (!StartDesktopProgram(desktopPath.c_str(), arguments.c_str(), currentFolder.c_str(),
                             SW_SHOWNORMAL, &pi))
        return 0;
    return Started(pi);
}

DWORD Device::Started(const PROCESS_INFORMATION& pi) {
    // A program counts as started once its first window exists (or it has already ended), so
    // that waiting for idle afterwards does not overlook a thread that has no queue yet.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartupWaitMs);
    while (ThreadWindowCount(pi.dwThreadId) == 0 &&
           WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    RunUntilIdle();
    return pi.dwProcessId;
}

void Device::StylusDown(int x, int y) {
    InjectStylus(StylusKind::Down, POINT{x, y});
    RunUntilIdle();
}

void Device::StylusMove(int x, int y) {
    InjectStylus(StylusKind::Move, POINT{x, y});
    RunUntilIdle();
}

void Device::StylusUp(int x, int y) {
    InjectStylus(StylusKind::Up, POINT{x, y});
    RunUntilIdle();
}

void Device::Tap(int x, int y) {
    StylusDown(x, y);
    StylusUp(x, y);
}

void Device::Drag(int x1, int y1, int x2, int y2) {
    StylusDown(x1, y1);
    // Intermediate points every few pixels, as a real stylus reports them.
    int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1)) / 4;
    for (int i = 1; i <= steps; ++i)
        StylusMove(x1 + (x2 - x1) * i / (steps + 1), y1 + (y2 - y1) * i / (steps + 1));
    StylusMove(x2, y2);
    StylusUp(x2, y2);
}

void Device::Type(const std::u16string& text) {
    for (char16_t c : text) {
        UINT vk = 0;
        if (c >= u'a' && c <= u'z')
            vk = c - u'a' + 'A';
        else if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' ')
            vk = c;
        else if (c == u'\n' || c == u'\r')
            vk = 0x0D;
        InjectKey(vk, c == u'\n' ? u'\r' : c);
        RunUntilIdle();
    }
}

void Device::Key(UINT virtualKey, const std::vector<UINT>& held) {
    WCHAR character = 0;
    if (held.empty() && (virtualKey == 0x0D || virtualKey == 0x08 || virtualKey == 0x09 ||
                         virtualKey == 0x1B || virtualKey == 0x20))
        character = static_cast<WCHAR>(virtualKey);
    for (UINT modifier : held)
        SetKeyHeld(modifier, true);
    InjectKey(virtualKey, character);
    RunUntilIdle();
    for (UINT modifier : held)
        SetKeyHeld(modifier, false);
}

void Device::Advance(std::uint32_t ms) {
    if (DeviceClock::Mode() != ClockMode::Manual) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        RunUntilIdle();
        return;
    }
    // What the programs were posted before the advance happens before the clock moves: a timer
    // they arm on it counts from now, not from some point during the advance.
    RunUntilIdle();
    StepClock(ms, kClockStepMs);
}

HWND Device::WaitForWindow(LPCWSTR className, LPCWSTR caption, DWORD timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (HWND window = FindWindowW(className, caption))
            return window;
        if (std::chrono::steady_clock::now() >= deadline)
            return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool Device::WaitGone(LPCWSTR className, LPCWSTR caption, DWORD timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (!FindWindowW(className, caption))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool Device::RunUntilIdle(DWORD timeoutMs) {
    return WaitUntilDeviceIdle(timeoutMs);
}

} // namespace hh
