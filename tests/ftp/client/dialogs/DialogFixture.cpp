/*
 * Gives the dialog tests one shared device, a fresh set of settings and sites for each test, and
 * the means to drive an open dialog. Open() begins a command whose step lasts as long as its modal
 * dialog; the helpers then act on the window through harness.Run() and bring results back in
 * captured locals. Once the dialog is closed, the step is ended with Finish(). Tap() goes through
 * the device's touch input and needs the control uncovered, while Command(), Notify(), Spin() and
 * SetText() address the windows directly.
 */
#include "DialogFixture.h"

#include "device/Programs.h"
#include "ftp/client/resources/FtpDialogs.h"
#include "ftp/client/resources/FtpResources.h"
#include "ftp/engine/AddrBook.h"
#include "ftp/engine/PropertyMap.h"
#include "ftp/engine/Settings.h"
#include "platform/commctrl/CommonControls.h"
#include "platform/shell/Shell.h"

namespace {

hh::DeviceOptions Options() {
    hh::RegisterDevicePrograms();
    hh::DeviceOptions options;
    options.install = hh::DefaultInstalledPrograms();
    return options;
}

// The static pointer keeps the module alive for the whole program, so the handle set as the
// resource handle in each SetUp() stays the same and valid.
HMODULE ClientModule() {
    static std::shared_ptr<hh::Module> module =
        hh::CreateModule(u"\\Windows\\TolvFTP.exe", FtpResources());
    return module->handle;
}

} // namespace

namespace {

// Null until a fixture first asks for the device, and null again after the environment's
// TearDown().
hh::Device* theDevice = nullptr;

// The shared device ends before the program does, so that no device thread still draws while
// the program's own objects are destroyed.
class DeviceEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        delete theDevice;
        theDevice = nullptr;
    }
};

// Registered during static initialisation, so before the tests start. GoogleTest owns the object
// and calls its TearDown() after the last test.
const auto* const theEnvironment = ::testing::AddGlobalTestEnvironment(new DeviceEnvironment);

} // namespace

// One device for the whole program: the socket engine's thread lives as long as the program,
// and a device waits for every thread when it shuts down.
hh::Device& TheDevice() {
    // Made on first use, so a run that constructs no fixture boots no device.
    if (!theDevice)
        theDevice = new hh::Device(Options());
    return *theDevice;
}

// The device member is declared before the harness, so the device is up by the time the harness is
// constructed.
DialogFixture::DialogFixture() : device(TheDevice()) {}

void DialogFixture::SetUp() {
    ClearMessageBoxes();
    harness.Run([](CTolvFTPDoc&) {
        AfxSetResourceHandle(ClientModule());
        theSettings.RemoveAll();
        // The order matters: clearing first keeps values set by an earlier test from surviving
        // beside the defaults.
        PutDefaultSettings(theSettings);
        UseDefaultSettings(TRUE);
        theAddrBook.RemoveAll();
        DeleteFileW(kAddrBookPath);
        // Without this, Saved() could return what an earlier test wrote. On a first run there is
        // no key or file to delete, and those results are ignored.
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, CPropertyMap::RegistryKeyPath(kSettingsRegistryName));
    });
}

void DialogFixture::TearDown() {
    // A test that stopped early may leave its dialogs open: they are cancelled, so that the
    // command's step ends.
    for (int open = 0; open < 8; ++open) {
        HWND dialog = nullptr;
        // With no caption given, any dialog matches, so stacked ones are cancelled one after
        // another. The limit of eight keeps a dialog that will not close from looping forever.
        harness.Run([&](CTolvFTPDoc&) { dialog = FindWindowW(u"Dialog", nullptr); });
        if (dialog == nullptr)
            break;
        Command(dialog, IDCANCEL);
    }
    harness.Finish();
}

// Begin() is used instead of Run() because the command does not return while its modal dialog is
// up. The result is null if no dialog with that caption appeared, so tests assert on it before
// going on.
HWND DialogFixture::Open(const std::function<void(CTolvFTPDoc&)>& command,
                         const char16_t* caption) {
    harness.Begin(command);
    HWND dialog = nullptr;
    harness.WaitFor([&](CTolvFTPDoc&) {
        dialog = FindWindowW(u"Dialog", caption);
        return dialog != nullptr && IsWindowVisible(dialog);
    });
    // Lets the new dialog finish its pending work, such as painting, before a test touches it.
    device.RunUntilIdle();
    return dialog;
}

void DialogFixture::Tap(HWND dialog, int id) {
    RECT area{};
    harness.Run([&](CTolvFTPDoc&) {
        HWND control = GetDlgItem(dialog, id);
        // Screen coordinates, as both WindowFromPoint() and the device's tap need them.
        GetWindowRect(control, &area);
        // The input panel covers the lower part of the screen: the user lowers it first.
        const POINT middle{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
        if (WindowFromPoint(middle) != control)
            SHSipPreference(dialog, SIP_FORCEDOWN);
    });
    // A panel being lowered has to be gone before the tap, or the tap would land on it.
    device.RunUntilIdle();
    device.Tap((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    device.RunUntilIdle();
}

// Sends what a button sends when clicked, without regard to whether it is covered or disabled.
void DialogFixture::Command(HWND dialog, int id) {
    harness.Run([&](CTolvFTPDoc&) {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    });
}

std::u16string DialogFixture::Text(HWND dialog, int id) {
    // Room for 299 characters and the terminator; longer text is cut.
    WCHAR text[300] = {};
    harness.Run([&](CTolvFTPDoc&) { GetDlgItemTextW(dialog, id, text, 300); });
    return text;
}

void DialogFixture::SetText(HWND dialog, int id, const std::u16string& text) {
    harness.Run([&](CTolvFTPDoc&) { SetDlgItemTextW(dialog, id, text.c_str()); });
}

bool DialogFixture::Enabled(HWND dialog, int id) {
    bool enabled = false;
    harness.Run([&](CTolvFTPDoc&) { enabled = IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; });
    return enabled;
}

bool DialogFixture::Checked(HWND dialog, int id) {
    bool checked = false;
    harness.Run([&](CTolvFTPDoc&) { checked = IsDlgButtonChecked(dialog, id) == BST_CHECKED; });
    return checked;
}

bool DialogFixture::ReadOnly(HWND dialog, int id) {
    bool readOnly = false;
    harness.Run([&](CTolvFTPDoc&) {
        readOnly = (GetWindowLongW(GetDlgItem(dialog, id), GWL_STYLE) & ES_READONLY) != 0;
    });
    return readOnly;
}

void DialogFixture::Notify(HWND dialog, int id, WORD code) {
    harness.Run([&](CTolvFTPDoc&) {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, code),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    });
}

void DialogFixture::Spin(HWND dialog, int spinId, int delta) {
    harness.Run([&](CTolvFTPDoc&) {
        // A spin control announces a change with WM_NOTIFY before making it, so this exercises the
        // dialog's handler without moving the spin control itself.
        NMUPDOWN change{};
        change.hdr.hwndFrom = GetDlgItem(dialog, spinId);
        change.hdr.idFrom = static_cast<UINT_PTR>(spinId);
        change.hdr.code = UDN_DELTAPOS;
        change.iDelta = delta;
        SendMessageW(dialog, WM_NOTIFY, static_cast<WPARAM>(spinId),
                     reinterpret_cast<LPARAM>(&change));
    });
}

std::u16string DialogFixture::Saved(const char16_t* key) {
    // A fresh map filled from the registry, so the answer does not depend on theSettings in
    // memory.
    CPropertyMap saved;
    CPropertyMap::LoadFromRegistry(kSettingsRegistryName, saved);
    CString value;
    saved.GetString(key, value);
    return value.Text();
}

void DialogFixture::ExpectSaved(
    std::initializer_list<std::pair<const char16_t*, const char16_t*>> values) {
    for (const auto& [key, value] : values)
        EXPECT_EQ(Saved(key), value) << Narrow(key);
}

// Widens byte by byte, which suits plain ASCII such as port numbers: "21" becomes u"21".
CString Wide(const std::string& text) {
    return CString(std::u16string(text.begin(), text.end()));
}
