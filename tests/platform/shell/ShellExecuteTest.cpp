/*
 * Starts a program through ShellExecuteEx and checks what reached it, when a process handle is
 * given and which error a refused start leaves. The fixture registers EchoMain as echo.exe and
 * installs it in the device's Windows folder. EchoMain runs on another thread and stores what it
 * was given under a lock, so a test first waits for the process through Finish and only then reads
 * those values.
 */
#include "platform/kernel/Module.h"
#include "tests/platform/kernel/DeviceRootFixture.h"

#include <mutex>

namespace {

// What the test program received, written by its primary thread.
std::mutex seenLock;
std::u16string seenCommandLine;
int seenShow = -1;

int EchoMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int show) {
    std::lock_guard lock(seenLock);
    seenCommandLine = commandLine;
    seenShow = show;
    // A value other than 0, so that Finish returning it proves the exit code was passed on and is
    // not the 0 it starts from.
    return 7;
}

class ShellExecuteTest : public DeviceRootTest {
protected:
    void SetUp() override {
        DeviceRootTest::SetUp();
        hh::RegisterProgram({u"echo.exe", EchoMain, nullptr});
        ASSERT_TRUE(hh::InstallProgram(u"\\Windows\\echo.exe"));
        WriteHost(root_ / "My Documents/notes.txt", "not a program");
        // A program started without a handle cannot be waited for, so one from an earlier test may
        // still be writing these values.
        std::lock_guard lock(seenLock);
        seenCommandLine.clear();
        seenShow = -1;
    }

    static SHELLEXECUTEINFO Info(LPCWSTR file, LPCWSTR parameters = nullptr) {
        SHELLEXECUTEINFO info{};
        info.cbSize = sizeof(info);
        // With this flag the call fills hProcess, which Finish needs and later closes.
        info.fMask = SEE_MASK_NOCLOSEPROCESS;
        info.lpVerb = u"Open";
        info.lpFile = file;
        info.lpParameters = parameters;
        info.nShow = SW_SHOWNORMAL;
        return info;
    }

    // Waits for the started process and returns its exit code.
    static DWORD Finish(SHELLEXECUTEINFO& info) {
        // Closes the handle at the end, so it may be called once for each start.
        EXPECT_NE(info.hProcess, nullptr);
        EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
        CloseHandle(info.hProcess);
        return code;
    }
};

TEST_F(ShellExecuteTest, ParametersAndShowReachTheProgramUnchanged) {
    // The quotes must arrive as written: the parameters are neither split nor stripped, and the
    // program's path is not put in front.
    SHELLEXECUTEINFO info = Info(u"\\Windows\\echo.exe", u"-e\"My ISP\" -m");
    info.nShow = SW_SHOWNA;
    ASSERT_TRUE(ShellExecuteEx(&info));
    EXPECT_EQ(Finish(info), 7u);
    std::lock_guard lock(seenLock);
    EXPECT_EQ(seenCommandLine, u"-e\"My ISP\" -m");
    EXPECT_EQ(seenShow, SW_SHOWNA);
}

TEST_F(ShellExecuteTest, ARelativeFileIsTakenFromTheFolder) {
    SHELLEXECUTEINFO info = Info(u"echo.exe");
    info.lpDirectory = u"\\Windows";
    // The other tests write "Open"; the verb is matched without regard to case.
    info.lpVerb = u"open";
    ASSERT_TRUE(ShellExecuteEx(&info));
    EXPECT_EQ(Finish(info), 7u);
}

TEST_F(ShellExecuteTest, WithoutNoCloseProcessNoHandleIsGiven) {
    SHELLEXECUTEINFO info = Info(u"\\Windows\\echo.exe");
    info.fMask = 0;
    ASSERT_TRUE(ShellExecuteEx(&info));
    EXPECT_EQ(info.hProcess, nullptr);
}

TEST_F(ShellExecuteTest, WhatCannotStartGivesFalse) {
    struct Case {
        LPCWSTR file;
        LPCWSTR verb;
        DWORD error;
    };
    // Each case has a single fault: no such file, a file that exists but is no program, and an
    // installed program with a verb other than open.
    const Case cases[] = {
        {u"\\Windows\\missing.exe", u"Open", ERROR_FILE_NOT_FOUND},
        {u"\\My Documents\\notes.txt", u"Open", ERROR_BAD_EXE_FORMAT},
        {u"\\Windows\\echo.exe", u"print", ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        SHELLEXECUTEINFO info = Info(c.file);
        info.lpVerb = c.verb;
        EXPECT_FALSE(ShellExecuteEx(&info));
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(info.hProcess, nullptr);
    }
    // The file is one that other tests start successfully, which leaves the size as the only cause
    // of failure.
    SHELLEXECUTEINFO wrongSize = Info(u"\\Windows\\echo.exe");
    wrongSize.cbSize = 60;
    EXPECT_FALSE(ShellExecuteEx(&wrongSize));
}

} // namespace
