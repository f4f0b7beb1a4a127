// The simulated handheld: boots the screen, the shell and the programs, and drives them the way
// a person would (taps, drags, typing, keys), for the `handheld` command and for tests.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace hh {

class Process;

struct DeviceOptions {
    // The folder that holds the device's files; a fresh temporary folder when empty.
    std::filesystem::path root;
    bool manualClock = false;
    int screenWidth = 240;
    int screenHeight = 320;
    // Wall time at boot for a manual clock (milliseconds since 1970, UTC), and the time zone.
    std::int64_t startUnixMs = 1056448800000; // 2003-06-24 10:00 UTC
    int timeZoneBiasMinutes = 0;
    // Program files to install at boot (device paths of registered programs).
    std::vector<std::u16string> install;
};

class Device {
public:
    explicit Device(DeviceOptions options = {});
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Ends every program (each thread unwinds, its windows are destroyed) and the shell.
    // Returns false when some thread did not end in time.
    bool Shutdown();

    const std::filesystem::path& Root() const { return m_root; }
    HWND Taskbar() const { return m_taskbar; }

    // Starts an installed program; returns its process id, 0 when the start failed.
    DWORD Start(const std::u16string& devicePath, const std::u16string& arguments = {});

    // Stylus and keys, at screen coordinates. Each waits until the input has been handled.
    void Tap(int x, int y);
    void Drag(int x1, int y1, int x2, int y2);
    void StylusDown(int x, int y);
    void StylusMove(int x, int y);
    void StylusUp(int x, int y);
    void Type(const std::u16string& text);
    // Presses a key; the modifier keys (Shift, Ctrl, Alt) are held down meanwhile.
    void Key(UINT virtualKey, const std::vector<UINT>& held = {});

    // Moves the manual clock forward in steps of at most one timer granularity, letting every
    // program handle what became due at each step.
    void Advance(std::uint32_t ms);

    // Waits (in real time, at most timeoutMs) until a window of that class and caption exists,
    // or is gone. Either may be null to match any.
    HWND WaitForWindow(LPCWSTR className, LPCWSTR caption, DWORD timeoutMs = 5000);
    bool WaitGone(LPCWSTR className, LPCWSTR caption, DWORD timeoutMs = 5000);
    // Waits until every program is waiting for input with nothing left to do.
    bool RunUntilIdle(DWORD timeoutMs = 5000);

private:
    void StartShell();
    std::filesystem::path m_root;
    bool m_ownsRoot = false;
    bool m_shutDown = false;
    HWND m_taskbar = nullptr;
    std::shared_ptr<Process> m_shellProcess;
};

// Turns a key name of a script ("enter", "tab", "left", "a", "f1") into a virtual key; 0 if
// unknown.
UINT VirtualKeyFromName(const std::string& name);
// Turns a key with modifiers ("ctrl+q", "shift+tab", "delete") into its virtual key and the
// modifier keys held with it; false when a part names no key.
bool KeyChordFromName(const std::string& name, UINT& key, std::vector<UINT>& held);

} // namespace hh
