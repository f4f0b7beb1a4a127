// The desktop installer as a new user meets it on the desktop side of the device: the main
// window, the agreement, the application manager's start, and every way it stops short.
#include "installer/TolvSetup.h"
#include "device/Snapshot.h"
#include "device/desktop/Desktop.h"
#include "installer/LicenseText.h"
#include "installer/resources/Resource.h"
#include "installer/resources/TolvSetupResources.h"
#include "platform/kernel/RegistryStore.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/InstallerSession.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using hh::installer::Outcome;

// The captions by which the tests find the two dialogs; both have the window class Dialog, so the
// caption alone tells them apart.
constexpr const WCHAR* kSetupCaption = u"Ombrel Setup";
constexpr const WCHAR* kLicenseCaption = u"License Agreement";
constexpr const WCHAR* kSetupFolder = u"C:\\TolvSetup";

// The screen has to hold the dialogs whole, since ExpectWindowMatchesGolden fails for a window
// that reaches past an edge.
hh::DeviceOptions DesktopScreen() {
    hh::DeviceOptions options;
    options.screenWidth = 640;
    options.screenHeight = 480;
    return options;
}

// The App Paths key, where Windows programs register their full path in the unnamed value. The
// failure cases delete this key, delete its value or overwrite it.
hh::RegistryKeyPath ManagerKey() {
    hh::RegistryKeyPath key{
        hh::RegistryHive::DesktopLocalMachine,
        {u"SOFTWARE", u"Microsoft", u"Windows", u"CurrentVersion", u"App Paths", u"CEAppMgr.exe"}};
    return key;
}

// Takes the type and the raw bytes separately, so that a test can store values no proper
// installation would write, such as a string without its terminator.
void SetManagerValue(DWORD type, const std::vector<BYTE>& data) {
    hh::RegistrySetValue(ManagerKey(), {u"", type, data});
}

// Two bytes for each character. The terminator is the zero that c_str() guarantees after the text:
// two characters give six bytes with it and four without.
std::vector<BYTE> StringBytes(const std::u16string& text, bool terminated) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    return std::vector<BYTE>(bytes, bytes + (text.size() + (terminated ? 1 : 0)) * 2);
}

class TolvSetupTest : public ::testing::Test {
protected:
    TolvSetupTest() : session_(DesktopScreen()) {
        tolvsetup::RegisterTolvSetupProgram();
        // The ASSERT macros return from the function they stand in and so cannot be used in a
        // constructor; PlaceInstaller returns void and can hold them.
        PlaceInstaller(kSetupFolder);
    }

    // The installer's folder as the product ships it: the program, the FTP client's setup
    // information file and the client's program file.
    void PlaceInstaller(const std::u16string& folder) {
        // Adds a backslash only where the folder lacks one, so that the drive root does not get
        // two. The folder must not be empty, because back() reads its last character.
        const std::u16string prefix = folder.back() == u'\\' ? folder : folder + u"\\";
        ASSERT_TRUE(hh::InstallDesktopProgram(prefix + u"TolvSetup.exe"));
        ASSERT_TRUE(hh::InstallDesktopProgram(prefix + u"TolvFTP.exe"));
        std::filesystem::path inf;
        ASSERT_EQ(hh::ResolveDesktopPath((prefix + u"TolvFTP.inf").c_str(), inf), 0u);
        // Overwriting lets the installer be placed again in a folder that already has the file.
        std::filesystem::copy_file(TOLVFTP_INF, inf,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Returns null when the window does not appear, which the callers check with an ASSERT of
    // their own. The program stays the one in C:\TolvSetup unless given, whatever the current
    // folder is.
    HWND StartSetup(const std::u16string& currentFolder,
                    const std::u16string& program = u"C:\\TolvSetup\\TolvSetup.exe") {
        EXPECT_NE(session_.device->StartOnDesktop(program, u"", currentFolder), 0u);
        HWND setup = session_.device->WaitForWindow(u"Dialog", kSetupCaption);
        EXPECT_NE(setup, nullptr);
        // Forgets the start of the setup program itself. The tests rely on this: starts[0] is then
        // the first program that setup starts, and an empty list means that it started none.
        hh::ClearProcessStarts();
        return setup;
    }

    // Taps the middle of the button, in screen coordinates. The ASSERT ends only this helper, so
    // when the button is missing the test goes on without a tap.
    void TapButton(HWND dialog, int id) {
        RECT rect{};
        ASSERT_TRUE(GetWindowRect(GetDlgItem(dialog, id), &rect));
        session_.device->Tap((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }

    // Returns the agreement's window, or null when it does not open.
    HWND PressInstall(HWND setup) {
        TapButton(setup, IDC_INSTALL);
        return session_.device->WaitForWindow(u"Dialog", kLicenseCaption);
    }

    // Cuts the window out of a picture of the whole screen, so whatever covers it is in the
    // picture too. Callers let the device run until idle first, so that the painting is done.
    static void ExpectWindowMatchesGolden(HWND window, const std::string& name) {
        std::vector<std::uint8_t> screen;
        int width = 0;
        int height = 0;
        hh::ReadScreenRGB(screen, width, height);
        RECT rect{};
        ASSERT_TRUE(GetWindowRect(window, &rect));
        // The rows below are copied by offset; a window partly off the screen would read the wrong
        // pixels or run outside the buffer.
        ASSERT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= width &&
                    rect.bottom <= height);
        std::vector<std::uint8_t> rgb;
        // Three bytes a pixel, row after row. On a screen 640 wide, a window whose left edge is 10
        // has its row 2 starting at byte (2 * 640 + 10) * 3 = 3870. The right and bottom edges are
        // not included.
        for (int y = rect.top; y < rect.bottom; ++y)
            rgb.insert(rgb.end(), screen.begin() + (y * width + rect.left) * 3,
                       screen.begin() + (y * width + rect.right) * 3);
        hh::test::ExpectMatchesGolden(name, rect.right - rect.left, rect.bottom - rect.top, rgb);
    }

    static std::vector<hh::ProcessStart> Starts() { return hh::ProcessStarts(); }

    hh::test::InstallerSession session_;
};

TEST_F(TolvSetupTest, InstallAndAcceptStartTheManagerWhichPutsTheClientOnTheHandheld) {
    HWND setup = StartSetup(kSetupFolder);
    ASSERT_NE(setup, nullptr);
    session_.device->RunUntilIdle();
    ExpectWindowMatchesGolden(setup, "installer/setup_dialog.png");

    HWND license = PressInstall(setup);
    ASSERT_NE(license, nullptr);
    session_.device->RunUntilIdle();
    ExpectWindowMatchesGolden(license, "installer/license_dialog.png");
    std::u16string text(16384, u'\0');
    // The return value counts the characters copied without the terminator, so the resize drops
    // the unused rest. The buffer has room for 16,383 characters, well above the length expected
    // below.
    text.resize(static_cast<size_t>(
        GetDlgItemTextW(license, IDC_LICENSE_TEXT, text.data(), static_cast<int>(text.size()))));
    EXPECT_EQ(text, hh::WideFromAnsi(BuildLicenseText().c_str()));
    // Comparing with BuildLicenseText alone would also pass if both were empty or cut short; this
    // holds the length between 8,000 and 8,800.
    EXPECT_NEAR(static_cast<double>(text.size()), 8400.0, 400.0);
    // The agreement scrolls a page at a tap below its scroll bar's thumb.
    HWND edit = GetDlgItem(license, IDC_LICENSE_TEXT);
    RECT bar{};
    GetWindowRect(edit, &bar);
    // Six pixels in from the right edge lies on the scroll bar, and twenty up from the bottom
    // keeps clear of the corner.
    session_.device->Tap(bar.right - 6, bar.bottom - 20);
    EXPECT_GT(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 5);

    // Counted before the tap, so that the wait below takes an event that came after it.
    size_t before = session_.EventCount();
    TapButton(license, IDOK);
    EXPECT_TRUE(session_.device->WaitGone(u"Dialog", kSetupCaption));
    auto event = session_.WaitForEvent(before);
    EXPECT_EQ(event.outcome, Outcome::Installed);
    EXPECT_EQ(InstallEventLine(event), "install: TolvFTP to \\Program Files\\TolvFTP");
    auto starts = Starts();
    // The order matters: setup starts the manager with the quoted path of the setup information
    // file, and then the installer runs. Further starts are allowed.
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(starts[0].imagePath, hh::desktop::kManagerPath);
    EXPECT_EQ(starts[0].commandLine, u"\"C:\\TolvSetup\\TolvFTP.inf\"");
    EXPECT_TRUE(starts[0].succeeded);
    EXPECT_EQ(starts[1].imagePath, hh::installer::kInstallerPath);
    EXPECT_TRUE(session_.Exists("\\Program Files\\TolvFTP\\TolvFTP.exe"));
    auto boxes = session_.TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], u"Application Manager: Install \"TolvFTP\" from C:\\TolvSetup onto the "
                        u"handheld, into \\Program Files\\TolvFTP?");

    // The FTP client then starts on the handheld as any installed program, with its window.
    EXPECT_NE(session_.device->Start(u"\\Program Files\\TolvFTP\\TolvFTP.exe"), 0u);
    EXPECT_NE(session_.device->WaitForWindow(nullptr, u"TolvFTP - Closed"), nullptr);
    EXPECT_TRUE(session_.TakeBoxes().empty());
}

TEST_F(TolvSetupTest, DecliningInAnyWayStartsNothingAndKeepsTheMainWindow) {
    HWND setup = StartSetup(kSetupFolder);
    ASSERT_NE(setup, nullptr);
    const std::function<void(HWND)> declines[] = {
        [this](HWND license) { TapButton(license, IDCANCEL); },
        [this](HWND license) {
            // Posted, so the message goes through the dialog's own queue; running until idle lets
            // it be handled.
            PostMessageW(license, WM_CLOSE, 0, 0); // the close box
            session_.device->RunUntilIdle();
        },
        [this](HWND) { session_.device->Key(0x1B); }, // Escape
    };
    // One main window serves all three rounds. The starts are not cleared in between, so a start
    // caused by an earlier way of declining would still show.
    for (const auto& decline : declines) {
        HWND license = PressInstall(setup);
        ASSERT_NE(license, nullptr);
        // A fresh agreement each time, its text in place.
        EXPECT_GT(GetWindowTextLengthW(GetDlgItem(license, IDC_LICENSE_TEXT)), 8000);
        decline(license);
        EXPECT_TRUE(session_.device->WaitGone(u"Dialog", kLicenseCaption));
        EXPECT_TRUE(IsWindow(setup));
        EXPECT_TRUE(Starts().empty());
        EXPECT_TRUE(session_.TakeBoxes().empty());
    }
}

TEST_F(TolvSetupTest, EachFailureIsSaidAndKeepsTheMainWindow) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char16_t* box;
    };
    // 3 + 296 + 4 = 303 characters, or 608 bytes with the terminator.
    const std::u16string longPath = u"C:\\" + std::u16string(296, u'a') + u".exe";
    // 3 + 257 = 260 characters, the length of MAX_PATH. Stored without a terminator they take 520
    // bytes and leave no room for one.
    const std::u16string exactPath = u"C:\\" + std::u16string(257, u'b');
    const Case cases[] = {
        {"the manager's key missing", [] { hh::RegistryDeleteKey(ManagerKey()); },
         u"TolvSetup: Ombrel requires ActiveSync to be installed!"},
        {"its value missing", [] { hh::RegistryDeleteValue(ManagerKey(), u""); },
         u"TolvSetup: CEAppMgr is not correctly installed!"},
        {"a value longer than the buffer",
         [&] { SetManagerValue(REG_SZ, StringBytes(longPath, true)); },
         u"TolvSetup: CEAppMgr is not correctly installed!"},
        {"a value filling the buffer without its terminator",
         [&] { SetManagerValue(REG_SZ, StringBytes(exactPath, false)); },
         u"TolvSetup: CEAppMgr is not correctly installed!"},
        {"a value that is no string",
         [] {
             SetManagerValue(REG_DWORD, {1, 0, 0, 0});
         },
         u"TolvSetup: CEAppMgr is not correctly installed!"},
        {"the manager's start failing",
         [] { SetManagerValue(REG_SZ, StringBytes(u"C:\\Nowhere\\CEAppMgr.exe", true)); },
         u"TolvSetup: Setup error!"},
    };
    HWND setup = StartSetup(kSetupFolder);
    ASSERT_NE(setup, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the manager's registration back before each case, since the one before may have
        // deleted the key or replaced its value. Without it the second case would meet a missing
        // key and get the first case's message.
        hh::desktop::InstallDesktopSync();
        c.arrange();
        HWND license = PressInstall(setup);
        ASSERT_NE(license, nullptr);
        TapButton(license, IDOK);
        // The types are read before TakeBoxes takes the boxes away.
        EXPECT_EQ(session_.BoxTypes(), (std::vector<UINT>{MB_OK | MB_ICONEXCLAMATION}));
        EXPECT_EQ(session_.TakeBoxes(), (std::vector<std::u16string>{c.box}));
        EXPECT_TRUE(IsWindow(setup));
        auto starts = Starts();
        // The list need not be empty: in the last case a start is attempted and fails. What must
        // not be there is one that succeeded.
        EXPECT_TRUE(std::none_of(starts.begin(), starts.end(),
                                 [](const hh::ProcessStart& s) { return s.succeeded; }));
        // The same main window goes on to the next case, so StartSetup does not clear the list.
        hh::ClearProcessStarts();
    }
}

TEST_F(TolvSetupTest, TheSetupFileIsTakenFromTheCurrentFolder) {
    struct Case {
        const char16_t* currentFolder;
        const char16_t* parameters;
        const char16_t* managerBox;
    };
    // Puts the setup information file at the drive root too, for the first case. C:\Elsewhere gets
    // none.
    PlaceInstaller(u"C:\\");
    const Case cases[] = {
        // At the drive root the folder ends in its backslash already.
        {u"C:\\", u"\"C:\\\\TolvFTP.inf\"",
         u"Application Manager: Install \"TolvFTP\" from C:\\ onto the handheld, into "
         u"\\Program Files\\TolvFTP?"},
        // Started from a folder without the file, the manager gets a path that does not exist.
        {u"C:\\Elsewhere", u"\"C:\\Elsewhere\\TolvFTP.inf\"",
         u"Application Manager: The setup information file C:\\Elsewhere\\TolvFTP.inf cannot be "
         u"found."},
    };
    session_.answerYes = false; // the manager's question is declined: nothing is copied
    for (const auto& c : cases) {
        // The program is the one in C:\TolvSetup both times and only the current folder changes,
        // so the path handed to the manager shows which of the two folders is used.
        HWND setup = StartSetup(c.currentFolder);
        ASSERT_NE(setup, nullptr);
        HWND license = PressInstall(setup);
        ASSERT_NE(license, nullptr);
        TapButton(license, IDOK);
        // The old window must be gone before the next round, which looks for its own by the same
        // caption.
        EXPECT_TRUE(session_.device->WaitGone(u"Dialog", kSetupCaption));
        // The box comes from the manager, which may still be working after setup has closed.
        EXPECT_TRUE(session_.WaitForBoxes(1));
        session_.device->RunUntilIdle();
        auto starts = Starts();
        ASSERT_FALSE(starts.empty());
        EXPECT_EQ(starts[0].imagePath, hh::desktop::kManagerPath);
        EXPECT_EQ(starts[0].commandLine, c.parameters);
        EXPECT_EQ(session_.TakeBoxes(), (std::vector<std::u16string>{c.managerBox}));
    }
}

TEST(TolvSetupResourcesTest, PictureIconAndVersionAreThere) {
    auto resources = TolvSetupResources();
    const hh::Resource* picture = resources->Find(RT_BITMAP, IDB_SETUP_PICTURE);
    ASSERT_NE(picture, nullptr);
    ASSERT_GT(picture->bytes.size(), 30u);
    // Reads a little-endian number from the picture's bytes: 80 01 00 00 in hex gives 0x80 + 0x01
    // * 256 = 384. The size check above covers the furthest read, the two bytes at offset 28.
    auto field = [&](size_t offset, size_t size) {
        unsigned value = 0;
        for (size_t i = 0; i < size; ++i)
            value |= unsigned(picture->bytes[offset + i]) << (8 * i);
        return value;
    };
    // The offsets are those of a whole BMP file with its 14-byte file header: the width at 18, the
    // height at 22 and the bits per pixel at 28.
    EXPECT_EQ(field(18, 4), 384u);
    EXPECT_EQ(field(22, 4), 200u);
    EXPECT_EQ(field(28, 2), 24u);
    EXPECT_NE(resources->Find(RT_GROUP_ICON, IDI_SETUP_ICON), nullptr);
    const hh::Resource* version = resources->Find(RT_VERSION, IDV_VERSION);
    ASSERT_NE(version, nullptr);
    // The cast is not checked at run time, so the object stored with the version resource has to
    // be a TolvSetupVersionInfo.
    auto info = std::static_pointer_cast<const TolvSetupVersionInfo>(version->object);
    EXPECT_EQ(info->internalName, u"TolvSetup");
    EXPECT_EQ(info->fileVersion[3], 1);
}

} // namespace
