// Dialling the configured entry at start-up and hanging it up at exit, with the device's own
// dial-up program and service.
#include "ftp/client/RasDial.h"
#include "device/Device.h"
#include "device/Programs.h"
#include "device/dialup/DialUpApp.h"
#include "ftp/engine/PropertyMap.h"
#include "platform/ras/RasConnections.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

namespace {

using hh::dialup::kStatusClass;

class RasDialTest : public ::testing::Test {
protected:
    void SetUp() override {
        hh::RegisterDevicePrograms();
        hh::DeviceOptions options;
        options.install = hh::DefaultInstalledPrograms();
        device_ = std::make_unique<hh::Device>(options);
        hh::user::SetMessageBoxAnswerer([this](const hh::user::MessageBoxRecord& box) {
            std::lock_guard lock(boxLock_);
            boxes_.push_back(box.text);
            icons_.push_back(box.icon);
            return IDOK;
        });
        for (const char16_t* name : {u"My ISP", u"Office", u"Q\"uote"}) {
            HKEY key = nullptr;
            ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER,
                                      (std::u16string(u"Comm\\RasBook\\") + name).c_str(), 0,
                                      nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                      ERROR_SUCCESS);
            RegCloseKey(key);
        }
        SetSetting(u"RasCloseOnExit", CString(u"true"));
    }
    void TearDown() override {
        hh::user::SetMessageBoxAnswerer(nullptr);
        device_.reset();
        hh::ras::DropAllConnections();
    }

    std::vector<std::u16string> Boxes() {
        std::lock_guard lock(boxLock_);
        return boxes_;
    }
    static size_t Starts() { return hh::ProcessStarts().size(); }
    // Waits for the dial-up program's window of the entry: the connection is then up.
    bool WaitConnected(const char16_t* entry) {
        return device_->WaitForWindow(kStatusClass, entry) != nullptr;
    }

    std::unique_ptr<hh::Device> device_;
    std::mutex boxLock_;
    std::vector<std::u16string> boxes_;
    std::vector<UINT> icons_;
};

TEST_F(RasDialTest, EntriesAreListedInTheServicesOrder) {
    CStringArray names;
    names.Add(u"stale");
    ListRasEntries(names);
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(names[0], u"My ISP");
    EXPECT_EQ(names[1], u"Office");
    EXPECT_EQ(names[2], u"Q\"uote");
}

TEST_F(RasDialTest, MoreEntriesThanTheRoomReadAsNone) {
    for (int i = 0; i < kMaxRasRecords; ++i) {
        HKEY key = nullptr;
        const std::string name = "Entry " + std::to_string(i);
        ASSERT_EQ(
            RegCreateKeyExW(HKEY_CURRENT_USER,
                            (u"Comm\\RasBook\\" + std::u16string(name.begin(), name.end())).c_str(),
                            0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        RegCloseKey(key);
    }
    CStringArray names;
    ListRasEntries(names);
    EXPECT_EQ(names.GetSize(), 0);
}

TEST_F(RasDialTest, StartUpDialsTheChosenEntryWithTheDialUpProgram) {
    SetSettingInt(u"RasConnection", 0);
    CString dialled;
    EXPECT_TRUE(DialRasConnection(device_->Taskbar(), dialled));
    EXPECT_EQ(dialled, u"My ISP");
    const auto starts = hh::ProcessStarts();
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.back().imagePath, u"\\Windows\\rnaapp.exe");
    EXPECT_EQ(starts.back().commandLine, u"-e\"My ISP\" -m");
    ASSERT_TRUE(WaitConnected(u"My ISP"));
    EXPECT_TRUE(IsRasConnected(u"My ISP"));
    // The service compares names exactly: another case is another, unconnected entry.
    EXPECT_FALSE(IsRasConnected(u"my isp"));
    EXPECT_EQ(FindRasConnection(u"MY ISP"), nullptr);

    // Already connected: nothing is started again.
    const size_t before = Starts();
    EXPECT_TRUE(DialRasConnection(device_->Taskbar(), dialled));
    EXPECT_EQ(Starts(), before);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(RasDialTest, NothingToDialOrAnEntryThatCannotBeDialled) {
    struct Case {
        int index;
        BOOL result;
        bool reported;
    };
    // -1: none chosen; 3: past the last entry; 2: a name with a double quote.
    for (const Case& c : {Case{-1, TRUE, false}, Case{3, FALSE, true}, Case{2, FALSE, true}}) {
        SCOPED_TRACE(c.index);
        {
            std::lock_guard lock(boxLock_);
            boxes_.clear();
            icons_.clear();
        }
        SetSettingInt(u"RasConnection", c.index);
        const size_t before = Starts();
        CString dialled;
        EXPECT_EQ(DialRasConnection(device_->Taskbar(), dialled), c.result);
        EXPECT_EQ(Starts(), before);
        if (c.reported) {
            EXPECT_EQ(Boxes(), std::vector<std::u16string>{u"Failed to open connection!"});
            std::lock_guard lock(boxLock_);
            EXPECT_EQ(icons_, std::vector<UINT>{MB_ICONSTOP});
        } else {
            EXPECT_TRUE(Boxes().empty());
        }
    }
}

TEST_F(RasDialTest, ExitHangsUpOnlyTheEntryDialledAtStart) {
    HRASCONN office = nullptr;
    ASSERT_EQ(hh::ras::Connect(u"Office", nullptr, office), 0u);
    SetSettingInt(u"RasConnection", 0);
    CString dialled;
    ASSERT_TRUE(DialRasConnection(device_->Taskbar(), dialled));
    ASSERT_TRUE(WaitConnected(u"My ISP"));

    // Not asked to close, or nothing dialled: nothing is hung up.
    SetSetting(u"RasCloseOnExit", CString(u"false"));
    HangUpDialledRas(dialled);
    SetSetting(u"RasCloseOnExit", CString(u"true"));
    HangUpDialledRas(CString());
    HangUpDialledRas(u"my isp");
    EXPECT_TRUE(IsRasConnected(u"My ISP"));

    HangUpDialledRas(dialled);
    EXPECT_TRUE(device_->WaitGone(kStatusClass, nullptr));
    EXPECT_FALSE(IsRasConnected(u"My ISP"));
    EXPECT_TRUE(IsRasConnected(u"Office"));
}

} // namespace
