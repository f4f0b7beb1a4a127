// A booted device for tests of installations: every message box is recorded and answered
// (Yes to a question unless told otherwise, OK to anything else), and every installation or
// removal that the application installer finishes is collected.
#pragma once

#include "device/Device.h"
#include "device/Programs.h"
#include "device/installer/AppInstaller.h"
#include "platform/kernel/DevicePaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace hh::test {

class InstallerSession {
public:
    explicit InstallerSession(DeviceOptions options = {}) {
        RegisterDevicePrograms();
        auto installed = DefaultInstalledPrograms();
        options.install.insert(options.install.end(), installed.begin(), installed.end());
        user::SetMessageBoxAnswerer([this](const user::MessageBoxRecord& box) {
            std::lock_guard lock(m_mutex);
            m_boxes.push_back(box.caption + u": " + box.text);
            m_boxTypes.push_back(box.type);
            m_changed.notify_all();
            if ((box.type & MB_TYPEMASK) == MB_YESNO)
                return answerYes ? IDYES : IDNO;
            return IDOK;
        });
        installer::SetInstallListener([this](const installer::InstallEvent& event) {
            std::lock_guard lock(m_mutex);
            m_events.push_back(event);
            m_changed.notify_all();
        });
        device = std::make_unique<Device>(options);
    }

    ~InstallerSession() {
        device.reset();
        installer::SetInstallListener(nullptr);
        user::SetMessageBoxAnswerer(nullptr);
    }

    // Runs the application installer with the command line and waits until it has finished.
    installer::InstallEvent RunInstaller(const std::u16string& commandLine) {
        size_t before = EventCount();
        EXPECT_NE(device->Start(installer::kInstallerPath, commandLine), 0u);
        return WaitForEvent(before);
    }

    // Waits until more than `before` events have come, and returns the newest.
    installer::InstallEvent WaitForEvent(size_t before) {
        std::unique_lock lock(m_mutex);
        bool came = m_changed.wait_for(lock, std::chrono::seconds(10),
                                       [&] { return m_events.size() > before; });
        EXPECT_TRUE(came) << "the installer did not finish";
        if (!came)
            return {};
        lock.unlock();
        device->RunUntilIdle();
        lock.lock();
        return m_events.back();
    }

    size_t EventCount() {
        std::lock_guard lock(m_mutex);
        return m_events.size();
    }

    std::vector<std::u16string> TakeBoxes() {
        std::lock_guard lock(m_mutex);
        m_boxTypes.clear();
        return std::exchange(m_boxes, {});
    }

    // Waits until at least `count` boxes not yet taken have been shown.
    bool WaitForBoxes(size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10),
                                  [&] { return m_boxes.size() >= count; });
    }

    // The types (buttons and icon) of the boxes not yet taken.
    std::vector<UINT> BoxTypes() {
        std::lock_guard lock(m_mutex);
        return m_boxTypes;
    }

    // The host path of a device path, matched without regard to case as the device does.
    std::filesystem::path Host(const std::string& devicePath) const {
        std::filesystem::path host;
        EXPECT_EQ(
            ResolveDevicePath(std::u16string(devicePath.begin(), devicePath.end()).c_str(), host),
            0u);
        return host;
    }

    void WriteFile(const std::string& devicePath, const std::string& bytes) const {
        auto host = Host(devicePath);
        std::filesystem::create_directories(host.parent_path());
        std::ofstream(host, std::ios::binary) << bytes;
    }

    bool Exists(const std::string& devicePath) const {
        return std::filesystem::exists(Host(devicePath));
    }

    std::atomic<bool> answerYes{true};
    std::unique_ptr<Device> device;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::u16string> m_boxes;
    std::vector<UINT> m_boxTypes;
    std::vector<installer::InstallEvent> m_events;
};

} // namespace hh::test
