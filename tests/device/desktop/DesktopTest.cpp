// The desktop side of the device: its programs' drive, current folder, registry and shell
// calls in their ANSI forms, and the application manager bringing a package to the handheld.
#include "device/desktop/Desktop.h"
#include "tests/support/InstallerSession.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using hh::installer::Outcome;

// A desktop program that runs the test's probe on its own thread, as a desktop process.
std::function<void()> theProbe;

int ProbeMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    theProbe();
    return 0;
}

class DesktopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { hh::RegisterProgram({u"Probe.exe", &ProbeMain, nullptr}); }

    // Runs the probe to its end before returning, so a test can hand it a lambda that fills locals
    // by reference and read them afterwards. The ASSERT leaves only this helper, and the calling
    // test goes on even if the program did not start.
    void RunProbe(const std::u16string& currentFolder, std::function<void()> probe) {
        theProbe = std::move(probe);
        hh::InstallDesktopProgram(u"C:\\Tools\\Probe.exe");
        PROCESS_INFORMATION started{};
        ASSERT_TRUE(hh::StartDesktopProgram(u"C:\\Tools\\Probe.exe", u"", currentFolder.c_str(),
                                            SW_SHOWNORMAL, &started));
        EXPECT_EQ(WaitForSingleObject(started.hProcess, 10000), WAIT_OBJECT_0);
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }

    // Writes a file of the desktop's drive.
    void WriteDesktopFile(const std::u16string& path, const std::string& bytes) {
        std::filesystem::path host;
        // Zero means the path was resolved. The host path comes back through the second argument,
        // and its folders may not exist yet.
        ASSERT_EQ(hh::ResolveDesktopPath(path.c_str(), host), 0u);
        std::filesystem::create_directories(host.parent_path());
        std::ofstream(host, std::ios::binary) << bytes;
    }

    void MakeDesktopPackage(const std::u16string& folder) {
        // The setup file names Demo.exe without a path, so the program has to lie in the same
        // folder as the setup file.
        WriteDesktopFile(folder + u"\\Demo.inf",
                         "Setup 1\nproduct Demo\nfolder \\Program Files\\Demo\n"
                         "file Demo.exe\n");
        WriteDesktopFile(folder + u"\\Demo.exe", "demo program");
    }

    hh::test::InstallerSession session_;
};

TEST_F(DesktopTest, ADesktopProgramSeesItsDriveFolderAndRegistry) {
    // Each result starts with a value that its expectation below rejects, so a probe that never
    // ran fails the test instead of passing it.
    int drive = 0;
    std::string folder;
    LONG opened = -1;
    LONG queried = -1;
    LONG shortRead = -1;
    DWORD type = 0;
    DWORD needed = 0;
    std::string value;
    LONG handheldKey = -1;
    HKEY made = nullptr;
    // Made from the test's own thread, hence in the handheld's registry. Since Comm surely exists
    // there, the probe's failure to open it shows that the registries are separate, not that the
    // key is missing.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Comm\\Probe", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &made, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(made);
    RunProbe(u"C:\\My Setup", [&] {
        drive = _getdrive();
        char buffer[260] = {};
        if (_getdcwd(drive, buffer, sizeof buffer))
            folder = buffer;
        HKEY key = nullptr;
        opened =
            RegOpenKeyExA(HKEY_LOCAL_MACHINE,
                          "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAppMgr.exe",
                          0, KEY_QUERY_VALUE, &key);
        char data[260] = {};
        DWORD size = sizeof data;
        // A null value name asks for the key's default value. The short read further down passes
        // an empty name and reaches the same value.
        queried =
            RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
        value = data;
        char small[8] = {};
        // Goes in as the room in the buffer, 8 bytes, and comes back as the room the value needs.
        // The path has 42 characters, so with its terminating zero that is 43.
        needed = sizeof small;
        shortRead =
            RegQueryValueExA(key, "", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &needed);
        RegCloseKey(key);
        // The handheld's own machine keys are not the desktop's.
        HKEY comm = nullptr;
        handheldKey = RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Comm", 0, KEY_QUERY_VALUE, &comm);
    });
    // The C runtime counts drives from A as 1, so 3 is C. The same call on the test's thread,
    // outside a desktop program, gives 0.
    EXPECT_EQ(drive, 3);
    EXPECT_EQ(folder, "C:\\My Setup");
    EXPECT_EQ(opened, ERROR_SUCCESS);
    EXPECT_EQ(queried, ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(value, "C:\\Program Files\\Desktop Sync\\CEAppMgr.exe");
    EXPECT_EQ(shortRead, ERROR_MORE_DATA);
    EXPECT_EQ(needed, value.size() + 1);
    EXPECT_EQ(handheldKey, ERROR_FILE_NOT_FOUND);
    // Nor does the handheld see the desktop's, or have a drive.
    HKEY desktopKey = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, hh::desktop::kManagerKey, 0, KEY_QUERY_VALUE,
                            &desktopKey),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(_getdrive(), 0);
}

TEST_F(DesktopTest, TheManagerStartedByShellExecuteBringsThePackageToTheHandheld) {
    MakeDesktopPackage(u"C:\\My Setup");
    // Counted before anything starts, so an installer event that arrives while the probe is still
    // running is not missed by the wait below.
    size_t before = session_.EventCount();
    INT_PTR result = 0;
    RunProbe(u"C:\\My Setup", [&] {
        // ShellExecute returns its result as an instance handle. It is no real handle: a value
        // above 32 means success, and smaller ones are error codes.
        result = reinterpret_cast<INT_PTR>(
            ShellExecuteA(nullptr, "Open", "C:\\Program Files\\Desktop Sync\\CEAppMgr.exe",
                          "\"C:\\My Setup\\Demo.inf\"", nullptr, SW_SHOWNORMAL));
    });
    EXPECT_GT(result, 32);
    auto event = session_.WaitForEvent(before);
    EXPECT_EQ(event.outcome, Outcome::Installed);
    // The order shows the two stages. The manager asks first and names the desktop folder, then
    // the installer on the handheld asks again and names the folder the package was copied to.
    EXPECT_EQ(session_.TakeBoxes(),
              (std::vector<std::u16string>{
                  u"Application Manager: Install \"Demo\" from C:\\My Setup onto the handheld, "
                  u"into \\Program Files\\Demo?",
                  u"Application Installer: Install \"Demo\" from \\Windows\\AppMgr\\Demo into "
                  u"\\Program Files\\Demo?"}));
    EXPECT_TRUE(session_.Exists("\\Program Files\\Demo\\Demo.exe"));
    auto starts = hh::ProcessStarts();
    // The probe is the first start and the manager it launches is the second, so index 1 must
    // exist before it is read. The parameter arrives with its quotes still on.
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(starts[1].imagePath, hh::desktop::kManagerPath);
    EXPECT_EQ(starts[1].commandLine, u"\"C:\\My Setup\\Demo.inf\"");
}

TEST_F(DesktopTest, TheManagerNamesWhatItCannotFindAndCopiesNothing) {
    struct Case {
        const char16_t* arguments;
        const char16_t* box;
    };
    MakeDesktopPackage(u"C:\\Half");
    std::filesystem::path host;
    // Takes the program out of an otherwise complete package, which leaves a readable setup file
    // that names a file no longer there.
    hh::ResolveDesktopPath(u"C:\\Half\\Demo.exe", host);
    std::filesystem::remove(host);
    // Neither a.inf nor b.inf exists, yet the answer is the usage message, so the number of
    // arguments is judged before any file is looked for. A path without a drive letter gets the
    // same message.
    const Case cases[] = {
        {u"\"C:\\Nowhere\\TolvFTP.inf\"",
         u"Application Manager: The setup information file C:\\Nowhere\\TolvFTP.inf cannot be "
         u"found."},
        {u"\"C:\\Half\\Demo.inf\"",
         u"Application Manager: The file Demo.exe that C:\\Half\\Demo.inf names cannot be found "
         u"in C:\\Half."},
        {u"\"C:\\a.inf\" \"C:\\b.inf\"",
         u"Application Manager: Start the application manager with the path of one setup "
         u"information file."},
        {u"\"\\Windows\\AppMgr\\x.inf\"",
         u"Application Manager: Start the application manager with the path of one setup "
         u"information file."},
    };
    for (const auto& c : cases) {
        ASSERT_NE(session_.device->StartOnDesktop(hh::desktop::kManagerPath, c.arguments, u"C:\\"),
                  0u);
        // The manager's window has to be gone before the boxes are taken. Each round compares the
        // whole list with a single box, so a message arriving late would spoil the next case as
        // well.
        ASSERT_TRUE(session_.device->WaitGone(nullptr, hh::desktop::kManagerCaption));
        session_.device->RunUntilIdle();
        EXPECT_EQ(session_.TakeBoxes(), (std::vector<std::u16string>{c.box}));
    }
    EXPECT_EQ(session_.EventCount(), 0u);
    EXPECT_FALSE(session_.Exists("\\Windows\\AppMgr\\Demo"));
}

TEST_F(DesktopTest, DecliningTheManagersQuestionCopiesNothing) {
    MakeDesktopPackage(u"C:\\My Setup");
    // Set before the manager starts, because its question is answered with this value as soon as
    // it opens.
    session_.answerYes = false;
    ASSERT_NE(session_.device->StartOnDesktop(hh::desktop::kManagerPath,
                                              u"\"C:\\My Setup\\Demo.inf\"", u"C:\\My Setup"),
              0u);
    session_.device->RunUntilIdle();
    // The one box is the manager's question. The installer would have asked a second one, so it
    // was not reached.
    EXPECT_EQ(session_.TakeBoxes().size(), 1u);
    EXPECT_FALSE(session_.Exists("\\Windows\\AppMgr\\Demo"));
    EXPECT_EQ(session_.EventCount(), 0u);
}

} // namespace
