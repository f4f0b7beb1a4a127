/*
 * Brings up a device with the client installed, starts the client and lets a test's thread work on
 * the client's thread. Start finds the main window and puts a window procedure of its own before
 * the client's. Run sends that window a message that carries a function, and Get and WaitFor both
 * go through Run. Start must therefore succeed before these or Command are used. The destructor
 * ends the client first and then clears the process-wide hooks.
 */
#include "ClientSession.h"

#include "platform/kernel/DevicePaths.h"
#include "platform/ras/RasConnections.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace testing_app {

namespace {

// Code for the client's thread travels in this message to its main window, whose window
// procedure the session wraps.
constexpr UINT kRunOnClient = WM_APP + 0x3FE;
// One variable for the whole process, so only one main window can be wrapped at a time. Start
// overwrites it.
WNDPROC theFrameProc = nullptr;

LRESULT CALLBACK SessionFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunOnClient) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 1;
    }
    return CallWindowProcW(theFrameProc, window, message, wParam, lParam);
}

} // namespace

ClientSession::ClientSession(bool manualClock) {
    hh::RegisterDevicePrograms();
    hh::DeviceOptions options;
    options.manualClock = manualClock;
    options.install = hh::DefaultInstalledPrograms();
    options.install.push_back(kFtpProgramPath);
    // Set before the device exists, so that a box shown during start-up is recorded too. The lock
    // is needed because the test's thread reads the list through Boxes.
    hh::user::SetMessageBoxAnswerer([this](const hh::user::MessageBoxRecord& box) {
        std::lock_guard lock(m_mutex);
        m_boxes.push_back({box.text, box.type});
        // The mask drops the icon bits: MB_YESNO | MB_ICONQUESTION is 0x24, and 0x24 & 0xF leaves
        // 4, which is MB_YESNO.
        if ((box.type & MB_TYPEMASK) == MB_YESNO)
            return m_answerYes ? IDYES : IDNO;
        return IDOK;
    });
    device = std::make_unique<hh::Device>(options);
}

ClientSession::~ClientSession() {
    // Every thread of the client ends with the device, its socket worker too.
    EXPECT_TRUE(device->Shutdown());
    // The answerer captures this session, so it is removed only after the client's threads have
    // ended.
    device.reset();
    hh::user::SetMessageBoxAnswerer(nullptr);
    hh::ras::DropAllConnections();
    CTolvFTPApp::SetStartupFault(CTolvFTPApp::StartupFault::None);
}

void ClientSession::StoreSetting(const std::u16string& key, const std::u16string& value) {
    HKEY settings = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE,
                              u"\\SOFTWARE\\Apps\\Brantimo Software\\TolvFTP\\Settings", 0, nullptr,
                              0, KEY_ALL_ACCESS, nullptr, &settings, nullptr),
              ERROR_SUCCESS);
    // The size is in bytes and takes in the terminating null: "true" gives (4 + 1) * 2 = 10.
    ASSERT_EQ(RegSetValueExW(settings, key.c_str(), 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>((value.size() + 1) * sizeof(char16_t))),
              ERROR_SUCCESS);
    RegCloseKey(settings);
}

void ClientSession::AddDialUpEntry(const std::u16string& name) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (u"Comm\\RasBook\\" + name).c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

void ClientSession::FillPane(CDirListViewEx& pane, const std::vector<std::u16string>& names) {
    pane.ClearList();
    for (const std::u16string& name : names) {
        FileItem entry;
        entry.name = name.c_str();
        entry.type = 1;
        pane.AddFileItem(entry);
    }
    pane.GetListCtrl().SetItemCountEx(pane.GetEntryCount());
}

void ClientSession::WriteDeviceFile(const std::u16string& path, const std::string& contents) {
    std::filesystem::path host;
    ASSERT_EQ(hh::ResolveDevicePath(path.c_str(), host), 0u);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary) << contents;
}

bool ClientSession::DeviceFileExists(const std::u16string& path) {
    std::filesystem::path host;
    return hh::ResolveDevicePath(path.c_str(), host) == 0 && std::filesystem::exists(host);
}

HWND ClientSession::Start(const std::u16string& arguments) {
    if (device->Start(kFtpProgramPath, arguments) == 0)
        return nullptr;
    frame = device->WaitForWindow(nullptr, kFrameCaption);
    if (frame == nullptr)
        return nullptr;
    // The old procedure is read before the new one goes in, as SessionFrameProc may be called from
    // then on and passes messages to it.
    theFrameProc = reinterpret_cast<WNDPROC>(GetWindowLongW(frame, GWL_WNDPROC));
    SetWindowLongW(frame, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&SessionFrameProc));
    device->RunUntilIdle();
    return frame;
}

void ClientSession::Run(const std::function<void(CTolvFTPApp&)>& fn) {
    ASSERT_NE(frame, nullptr);
    // An assertion that fails in here leaves only this lambda. fn is then not run, and Get returns
    // its value-initialized result.
    const std::function<void()> call = [&fn] {
        CTolvFTPApp* app = GetFtpApp();
        ASSERT_NE(app, nullptr);
        fn(*app);
    };
    // SendMessageW returns after the window procedure has, which keeps call and all that fn
    // captured by reference alive.
    SendMessageW(frame, kRunOnClient, 0, reinterpret_cast<LPARAM>(&call));
}

void ClientSession::Command(UINT id) {
    SendMessageW(frame, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    device->RunUntilIdle();
}

bool ClientSession::WaitFor(const std::function<bool(CTolvFTPApp&)>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is checked before the clock, so one that holds already succeeds without
    // running the device.
    while (!Get([&](CTolvFTPApp& app) { return condition(app); })) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        device->RunUntilIdle();
    }
    return true;
}

std::vector<Box> ClientSession::Boxes() {
    std::lock_guard lock(m_mutex);
    return m_boxes;
}

} // namespace testing_app
