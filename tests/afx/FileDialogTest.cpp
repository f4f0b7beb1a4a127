// The save dialog as the chart program's export uses it: a name, a folder of \My Documents,
// the filter's type; the name box refuses the characters of a path, and the path is the
// folder and the name as typed.
#include "AfxTestSupport.h"
#include "WindowGolden.h"

#include "platform/kernel/DeviceText.h"
#include "platform/user/WindowManager.h"

#include <string>

using afxtest::TheJournal;

namespace {

// The journal holds narrow strings while paths and names are UTF-16, so both are converted before
// they are noted or printed.
std::string Utf8(std::u16string_view text) {
    std::string out;
    hh::Utf16ToUtf8(text, out);
    return out;
}

constexpr int IDC_NAME = 1152;
constexpr int IDC_FOLDER = 1137;
constexpr int IDC_TYPE = 1136;

class CExportApp : public CWinApp {
public:
    BOOL InitInstance() override {
        // FALSE asks for the save dialog. No default extension is given, and the path comes back
        // as "chart1" without ".bmp". In the filter, the bar separates the text shown from its
        // pattern.
        CFileDialog dialog(FALSE, nullptr, nullptr, 0x80004, u"Bitmap Files (*.bmp)|*.bmp");
        INT_PTR result = dialog.DoModal();
        TheJournal().Add("ended " + std::to_string(result) + " " +
                         Utf8(static_cast<LPCTSTR>(dialog.GetPathName())));
        return FALSE;
    }
};

class FileDialogTest : public afxtest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        auto resources = std::make_shared<hh::ResourceSet>();
        resources->AddString(AFX_IDS_APP_TITLE, u"Export");
        hh::RegisterProgram({u"export.exe", HH_PROGRAM_ENTRY(CExportApp), resources});
        ASSERT_TRUE(hh::InstallProgram(u"\\Windows\\export.exe"));
        // CreateDirectoryW makes one level at a time, so the parent comes first; both folders must
        // exist before the dialog lists them.
        ASSERT_TRUE(CreateDirectoryW(u"\\My Documents", nullptr));
        ASSERT_TRUE(CreateDirectoryW(u"\\My Documents\\Charts", nullptr));
    }
    static std::u16string Text(HWND w) {
        WCHAR text[64] = {};
        GetWindowTextW(w, text, 64);
        return text;
    }
    // CB_GETLBTEXT is given no buffer size, so an item must fit in 63 characters and the
    // terminator.
    static std::u16string Item(HWND combo, int index) {
        WCHAR text[64] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(text));
        return text;
    }
};

TEST_F(FileDialogTest, TheNameBoxTakesANameAndThePathIsTheFolderAndTheName) {
    auto program = Start(u"\\Windows\\export.exe");
    HWND dialog = afxtest::WaitForWindow(u"Dialog", u"Save As");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(afxtest::WaitUntil([&] { return IsWindowVisible(dialog) != FALSE; }));
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    HWND name = GetDlgItem(dialog, IDC_NAME);
    HWND folder = GetDlgItem(dialog, IDC_FOLDER);
    // "None" heads the list, followed by the one folder made in SetUp.
    EXPECT_EQ(SendMessageW(folder, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(Item(folder, 0), u"None");
    EXPECT_EQ(Item(folder, 1), u"Charts");
    EXPECT_EQ(Item(GetDlgItem(dialog, IDC_TYPE), 0), u"Bitmap Files (*.bmp)");
    // The keys injected next go to the focus window, so the name box must have the focus without a
    // tap.
    EXPECT_EQ(GetFocus(), name);
    // Thirteen characters are typed; the nine that belong to paths or wildcards are dropped and
    // the four letters stay.
    for (char16_t c : std::u16string(u"a\\b/:c*?\"<>|d"))
        hh::InjectKey(0, c);
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    EXPECT_EQ(Text(name), u"abcd");
    // The picture is taken with "abcd" in the name box, so other typed text would need another
    // golden image.
    afxtest::ExpectWindowGolden("afx/file_dialog_save.png", dialog);
    // A path that reached the box some other way is refused at OK.
    SetWindowTextW(name, u"..\\Windows\\x");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    // OK with a path in the box leaves the dialog open, so the same window can take a proper name
    // next.
    EXPECT_TRUE(IsWindow(dialog));
    SetWindowTextW(name, u"chart1");
    // CB_SETCURSEL sends the parent no selection notice, so the dialog has to read the chosen
    // folder from the box itself. Index 1 is Charts.
    SendMessageW(folder, CB_SETCURSEL, 1, 0);
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(afxtest::WaitForJournal("ended 1 \\My Documents\\Charts\\chart1"));
    EXPECT_TRUE(Ended(program));
}

// Checks the rule without a window: blanks and dots are allowed, an empty name is not.
TEST(FileDialogNames, APlainNameHasNoCharacterOfAPath) {
    struct Case {
        const char16_t* name;
        bool plain;
    };
    const Case cases[] = {{u"chart1", true}, {u"chart 1.bmp", true}, {u"", false},
                          {u"a\\b", false},  {u"a/b", false},        {u"c:", false},
                          {u"*", false},     {u"a?", false},         {u"\"q\"", false},
                          {u"<a>", false},   {u"a|b", false}};
    for (const auto& c : cases)
        EXPECT_EQ(CFileDialog::IsPlainFileName(c.name), c.plain) << Utf8(c.name);
}

} // namespace
