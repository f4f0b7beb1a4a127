// A fresh device with the FTP client installed where the desktop installer puts it, started
// through its program entry as a user starts it. Every message box is recorded and answered
// (Yes or No as the test says, OK to anything else), and code runs on the client's own
// user-interface thread through its main window.
#pragma once

#include "device/Device.h"
#include "device/Programs.h"
#include "ftp/client/DirListViewEx.h"
#include "ftp/client/TolvFTPApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testing_app {

struct Box {
    std::u16string text;
    UINT type;
};

class ClientSession {
public:
    // With a manual clock nothing runs on a timer (no caret blinks, no socket polls) until the
    // test advances it.
    explicit ClientSession(bool manualClock = false);
    ~ClientSession();
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

    // Stores a setting in the client's registry key, for the next start to load.
    static void StoreSetting(const std::u16string& key, const std::u16string& value);
    // Adds a phone-book entry of the dial-up service.
    static void AddDialUpEntry(const std::u16string& name);
    // Puts these file entries into a file pane in place of its own.
    static void FillPane(CDirListViewEx& pane, const std::vector<std::u16string>& names);
    // A file of the device (its folders made as needed), and whether one exists.
    static void WriteDeviceFile(const std::u16string& path, const std::string& contents);
    static bool DeviceFileExists(const std::u16string& path);

    // Starts the client with the arguments and waits for its main window (null when none came).
    HWND Start(const std::u16string& arguments = {});
    // Runs fn on the client's user-interface thread with its application object, and waits.
    void Run(const std::function<void(CTolvFTPApp&)>& fn);
    template <typename F> auto Get(F fn) {
        decltype(fn(std::declval<CTolvFTPApp&>())) result{};
        Run([&](CTolvFTPApp& app) { result = fn(app); });
        return result;
    }
    // The command sent to the main window as its menu item or button sends it.
    void Command(UINT id);
    // Waits until the condition, checked on the client's thread, holds (at most five seconds).
    bool WaitFor(const std::function<bool(CTolvFTPApp&)>& condition);

    std::vector<Box> Boxes();
    void SetAnswerYes(bool yes) { m_answerYes = yes; }

    std::unique_ptr<hh::Device> device;
    HWND frame = nullptr;

private:
    std::mutex m_mutex;
    std::vector<Box> m_boxes;
    bool m_answerYes = true;
};

// The caption of the client's main window on a new document.
inline constexpr const char16_t* kFrameCaption = u"TolvFTP - Closed";

} // namespace testing_app
