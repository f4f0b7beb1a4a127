// The dial-up program started the way the FTP client starts it, and the dial-up service seen
// from outside while it runs.
#include "device/Device.h"
#include "device/Programs.h"
#include "device/dialup/DialUpApp.h"
#include "platform/ras/RasConnections.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

namespace {

using hh::dialup::kStatusClass;

// For a line that is not valid only the return value of the parser is checked, and entryName and
// behind are placeholders.
struct ParseCase {
    const char16_t* commandLine;
    bool valid;
    const char16_t* entryName;
    bool behind;
};

// The form is matched to the letter, with nothing trimmed: a space before -e or after -m is enough
// to refuse the line. The name needs both quotes and at least one character. Only -m may be left
// out, and then behind is false.
constexpr ParseCase kParseCases[] = {
    {u"-e\"My ISP\" -m", true, u"My ISP", true},
    {u"-e\"My ISP\"", true, u"My ISP", false},
    {u"-e\"My\" ISP\" -m", false, u"", false}, // a quote in the name adds arguments
    {u"-e\"My\" -m -e\"Other\"", false, u"", false},
    {u"-e\"My ISP\" -m ", false, u"", false},
    {u"-e\"My ISP", false, u"", false},
    {u"-eMy -m", false, u"", false},
    {u"-e\"\" -m", false, u"", false},
    {u" -e\"My ISP\" -m", false, u"", false},
    {u"", false, u"", false},
};

TEST(DialCommandTest, OnlyTheExactFormIsRead) {
    for (const auto& c : kParseCases) {
        // A new command for each case, so a field the parser leaves alone cannot carry over from
        // the line before.
        hh::dialup::DialCommand command;
        EXPECT_EQ(hh::dialup::ParseDialCommand(c.commandLine, command), c.valid);
        if (!c.valid)
            continue;
        EXPECT_EQ(command.entryName, c.entryName);
        EXPECT_EQ(command.behind, c.behind);
    }
}

class DialUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        hh::RegisterDevicePrograms();
        hh::DeviceOptions options;
        options.install = hh::DefaultInstalledPrograms();
        device_ = std::make_unique<hh::Device>(options);
        // Boxes are raised by the running program while the test may be reading boxes_ or changing
        // answer_, so both sides take the lock. The record is kept as caption and text in one
        // string, which the tests compare whole.
        hh::user::SetMessageBoxAnswerer([this](const hh::user::MessageBoxRecord& box) {
            std::lock_guard lock(boxLock_);
            boxes_.push_back(box.caption + u": " + box.text);
            return answer_;
        });
        HKEY key = nullptr;
        // A dial-up entry is a key under RasBook, and the key's name is the entry's name. No
        // values are needed for the program to find it.
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Comm\\RasBook\\My ISP", 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    void TearDown() override {
        // The answerer captures this test object, so it is taken away first. The device follows
        // with its programs, and last the connections are dropped so that the next test does not
        // find a line still up.
        hh::user::SetMessageBoxAnswerer(nullptr);
        device_.reset();
        hh::ras::DropAllConnections();
    }

    // Starts the dial-up program as the FTP client does; returns its process.
    HANDLE Dial(const std::u16string& parameters) {
        SHELLEXECUTEINFO info{};
        info.cbSize = sizeof(info);
        // Without this flag ShellExecuteEx leaves hProcess empty. With it the caller owns the
        // handle, which the tests pass on to ExpectEnds to be closed.
        info.fMask = SEE_MASK_NOCLOSEPROCESS;
        info.hwnd = device_->Taskbar();
        info.lpVerb = u"Open";
        info.lpFile = u"\\Windows\\rnaapp.exe";
        info.lpParameters = parameters.c_str();
        info.nShow = SW_SHOWNORMAL;
        EXPECT_TRUE(ShellExecuteEx(&info));
        return info.hProcess;
    }

    static std::vector<RASCONN> Active() {
        std::vector<RASCONN> records(32);
        // RasEnumConnections reads the structure size from the first record only. The size
        // argument counts bytes, not records, and the number found comes back in count, to which
        // the 32 records are then cut.
        records[0].dwSize = sizeof(RASCONN);
        DWORD size = static_cast<DWORD>(records.size() * sizeof(RASCONN));
        DWORD count = 0;
        EXPECT_EQ(RasEnumConnections(records.data(), &size, &count), 0u);
        records.resize(count);
        return records;
    }

    static std::vector<std::u16string> Connections() {
        std::vector<std::u16string> names;
        for (const auto& record : Active())
            names.emplace_back(record.szEntryName);
        return names;
    }

    static HRASCONN FirstConnection() {
        auto records = Active();
        return records.empty() ? nullptr : records[0].hrasconn;
    }

    // Waits up to five seconds for the program to end by itself, then closes the handle, so a
    // handle must not be used after it was passed here.
    static void ExpectEnds(HANDLE process) {
        ASSERT_NE(process, nullptr);
        EXPECT_EQ(WaitForSingleObject(process, 5000), WAIT_OBJECT_0);
        CloseHandle(process);
    }

    std::vector<std::u16string> Boxes() {
        std::lock_guard lock(boxLock_);
        return boxes_;
    }

    std::unique_ptr<hh::Device> device_;
    std::mutex boxLock_;
    std::vector<std::u16string> boxes_;
    int answer_ = IDOK;
};

TEST_F(DialUpTest, ConnectedUntilHungUp) {
    HANDLE process = Dial(u"-e\"My ISP\" -m");
    auto starts = hh::ProcessStarts();
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.back().imagePath, u"\\Windows\\rnaapp.exe");
    EXPECT_EQ(starts.back().commandLine, u"-e\"My ISP\" -m");
    ASSERT_NE(device_->WaitForWindow(kStatusClass, u"My ISP"), nullptr);
    // The window comes before the line is up: the program connects once it has shown it.
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_EQ(Connections(), std::vector<std::u16string>{u"My ISP"});
    RASCONNSTATUS status{};
    status.dwSize = sizeof(status);
    HRASCONN connection = FirstConnection();
    ASSERT_EQ(RasGetConnectStatus(connection, &status), 0u);
    EXPECT_EQ(status.rasconnstate, RASCS_Connected);

    // The hang-up comes from outside the program, through the RAS interface. The program has to
    // notice it, close its status window and end without a message box.
    EXPECT_EQ(RasHangUp(connection), 0u);
    EXPECT_TRUE(device_->WaitGone(kStatusClass, nullptr));
    ExpectEnds(process);
    EXPECT_TRUE(Connections().empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DialUpTest, TheHangUpButtonDropsTheLine) {
    HANDLE process = Dial(u"-e\"My ISP\"");
    HWND status = device_->WaitForWindow(kStatusClass, u"My ISP");
    ASSERT_NE(status, nullptr);
    RECT button{};
    GetWindowRect(GetDlgItem(status, hh::dialup::IDC_HANG_UP), &button);
    // GetWindowRect gives screen coordinates, so the middle of the button can be tapped directly.
    // The tap goes through the device's input and not straight to the button's handler.
    device_->Tap((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    ExpectEnds(process);
    EXPECT_TRUE(Connections().empty());
}

TEST_F(DialUpTest, AnUnknownEntryOrAMalformedLineIsReportedAndDialsNothing) {
    // Each start has ended before the next begins, which fixes the order of the two boxes checked
    // below.
    ExpectEnds(Dial(u"-e\"Nobody\" -m"));
    ExpectEnds(Dial(u"-e\"My\" ISP\" -m"));
    EXPECT_TRUE(Connections().empty());
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], u"Connection: There is no dial-up entry named Nobody.");
    EXPECT_EQ(boxes[1], u"Connection: The dial-up program cannot read its command line: "
                        u"-e\"My\" ISP\" -m");
}

TEST_F(DialUpTest, TheEntryIsLookedUpAsTheBookSpellsIt) {
    // The entry is asked for in lower case, but the window's title and the connection carry the
    // spelling of the registry key, My ISP.
    HANDLE process = Dial(u"-e\"my isp\" -m");
    ASSERT_NE(device_->WaitForWindow(kStatusClass, u"My ISP"), nullptr);
    // The window comes before the line is up: the program connects once it has shown it.
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_EQ(Connections(), std::vector<std::u16string>{u"My ISP"});
    // A second start for the connected entry adds no connection and ends.
    ExpectEnds(Dial(u"-e\"My ISP\" -m"));
    EXPECT_EQ(Connections(), std::vector<std::u16string>{u"My ISP"});
    EXPECT_EQ(RasHangUp(FirstConnection()), 0u);
    ExpectEnds(process);
}

TEST_F(DialUpTest, WithMinusMTheStatusStaysBehindTheProgramInFront) {
    // The spreadsheet is started first and is in front, so there is a foreground window that the
    // status window could wrongly take over.
    ASSERT_NE(device_->Start(u"\\Windows\\pxl.exe"), 0u);
    HWND sheet = device_->WaitForWindow(u"BOOKWIN", u"Pocket Excel");
    ASSERT_EQ(GetForegroundWindow(), sheet);
    HANDLE behind = Dial(u"-e\"My ISP\" -m");
    ASSERT_NE(device_->WaitForWindow(kStatusClass, u"My ISP"), nullptr);
    device_->RunUntilIdle();
    EXPECT_EQ(GetForegroundWindow(), sheet);
    EXPECT_EQ(WindowFromPoint(POINT{120, 150}), sheet); // the status window lies beneath
    // The line must be down and its program ended before the same entry is dialled again.
    // Otherwise the second start would find the entry connected and simply end, without a status
    // window to check.
    EXPECT_EQ(RasHangUp(FirstConnection()), 0u);
    ExpectEnds(behind);

    HANDLE front = Dial(u"-e\"My ISP\"");
    HWND status = device_->WaitForWindow(kStatusClass, u"My ISP");
    device_->RunUntilIdle();
    EXPECT_EQ(GetForegroundWindow(), status);
    EXPECT_EQ(RasHangUp(FirstConnection()), 0u);
    ExpectEnds(front);
}

// The device switched off while the program's message box is open.
TEST_F(DialUpTest, AnOpenBoxEndsWithTheDevice) {
    {
        std::lock_guard lock(boxLock_);
        // With 0 the box is not answered and stays on the screen as a real window, where IDOK
        // would have closed it at once. It has to be set before the program starts.
        answer_ = 0;
    }
    HANDLE process = Dial(u"-e\"Nobody\" -m");
    ASSERT_NE(device_->WaitForWindow(u"Dialog", hh::dialup::kCaption), nullptr);
    // Shutdown has to succeed although the program is still waiting in its box. The process handle
    // stays usable afterwards and shows that the program ended.
    EXPECT_TRUE(device_->Shutdown());
    ExpectEnds(process);
}

} // namespace
