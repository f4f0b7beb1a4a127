// The framework's command bar in a dialog, as the chart dialog uses it: the dialog's own empty
// bar destroyed, a bar with a menu bar of placeholders that the program rebuilds with
// owner-drawn items, the scale tools of a toolbar resource. The bar measures the items, the
// dialog draws them, and the commands reach the dialog.
#include "AfxTestSupport.h"

#include "platform/user/WindowManager.h"

#include <cstring>
#include <string>

using afxtest::TheJournal;

namespace {

constexpr UINT IDD_BARS = 130;
constexpr UINT IDR_PLACEHOLDERS = 301;
constexpr UINT IDR_SCALE_TOOLS = 163;
constexpr UINT ID_SCALE = 32865;
constexpr UINT ID_NAME = 32849;
constexpr UINT ID_SCALE_TOOL = 32866;
constexpr UINT ID_SCALE_TOOL_ON = 32867;

// The tests compare whole journals, so one more call in a handler changes the lists they expect.
void Note(const std::string& entry) {
    TheJournal().Add(entry);
}

// The text of the bar's button with the command.
std::u16string ButtonText(HWND bar, UINT command) {
    // Zeroed, so a command the bar lacks gives an empty string; there is room for 31 characters
    // and the terminator.
    WCHAR text[32] = {};
    TBBUTTONINFO read{};
    read.cbSize = sizeof(read);
    read.dwMask = TBIF_TEXT;
    read.pszText = text;
    read.cchText = 32;
    SendMessageW(bar, TB_GETBUTTONINFO, command, reinterpret_cast<LPARAM>(&read));
    return text;
}

// A .bmp file of `width` x `height` pixels, all of one colour.
std::vector<BYTE> PlainBmp(int width, int height, COLORREF colour) {
    // 54 is the 14 bytes of the file header plus the 40 of the info header. At four bytes a pixel
    // the rows need no padding: 32 x 15 gives 54 + 1920 = 1974 bytes.
    std::vector<BYTE> bmp(54 + static_cast<size_t>(width * height) * 4);
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(bmp.size()), 0, 0, 54};
    BITMAPINFOHEADER info{40, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(bmp.data(), &file, 14);
    std::memcpy(bmp.data() + 14, &info, 40);
    // Pixels are stored blue, green, red; the fourth byte keeps the zero the vector was made with.
    for (size_t i = 54; i + 3 < bmp.size(); i += 4) {
        bmp[i] = GetBValue(colour);
        bmp[i + 1] = GetGValue(colour);
        bmp[i + 2] = GetRValue(colour);
    }
    return bmp;
}

std::shared_ptr<hh::ResourceSet> BarResources() {
    auto resources = std::make_shared<hh::ResourceSet>();
    resources->AddString(AFX_IDS_APP_TITLE, u"Bars");
    // The three trailing blanks belong to the caption: the test looks for the window by the same
    // text.
    AfxAddDialogTemplate(*resources, {.id = IDD_BARS,
                                      .caption = u"Pocket Excel   ",
                                      .x = 0,
                                      .y = 26,
                                      .cx = 160,
                                      .cy = 200,
                                      .style = WS_POPUP | WS_VISIBLE,
                                      .fontFace = u"Tahoma"});
    hh::MenuTemplate placeholders;
    const char16_t* titles[] = {u"App", u"Edit", u"Option", u"Type"};
    const char16_t* items[] = {u"aaa", u"bbb", u"ccc", u"ddd"};
    // One popup per title with a single item: i = 1 gives Edit with "bbb" and id 32903. The popups
    // carry id 0, so the ids 61440 to 61443 that the buttons report are not from this template.
    for (UINT i = 0; i < 4; ++i)
        placeholders.items.push_back(
            {MF_POPUP, 0, titles[i], {{MF_STRING, 32900 + 3 * i, items[i], {}}}});
    resources->AddObject(RT_MENU, IDR_PLACEHOLDERS,
                         std::make_shared<const hh::MenuTemplate>(placeholders));
    // Two buttons 16 wide, hence the bitmap of 32 x 15 under the same id.
    resources->AddObject(RT_TOOLBAR, IDR_SCALE_TOOLS,
                         std::make_shared<const hh::ToolBarTemplate>(
                             hh::ToolBarTemplate{16, 15, {ID_SCALE_TOOL, ID_SCALE_TOOL_ON}}));
    resources->AddBytes(RT_BITMAP, IDR_SCALE_TOOLS, PlainBmp(32, 15, RGB(0, 0, 128)));
    return resources;
}

// The chart dialog's kind of bar: it measures its owner-drawn items itself.
class CMenuCommandBar : public CCeCommandBar {
protected:
    // Reached through the message map. The height of 18 enters both the popup height and the tap
    // position that the test works out.
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT item) {
        Note("bar measures " + std::to_string(item->itemData));
        item->itemWidth = 100;
        item->itemHeight = 18;
    }
    DECLARE_MESSAGE_MAP()
};

// CBarsDlg maps WM_MEASUREITEM too, so the journal tells which of the two windows answered it.
BEGIN_MESSAGE_MAP(CMenuCommandBar, CCeCommandBar)
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

class CBarsDlg : public CDialog {
public:
    CBarsDlg() : CDialog(IDD_BARS) {}

protected:
    // The base call comes first because m_pWndEmptyCB is examined right after it. The order of the
    // notes is the order the test expects at start-up.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        Note(std::string("empty bar ") +
             (m_pWndEmptyCB && m_pWndEmptyCB->m_hWnd ? "made" : "none"));
        // Gone before m_bar is made, so the test finds m_bar as the dialog's first child.
        m_pWndEmptyCB->DestroyWindow();
        m_bar.Create(this, 0x50002800, 0xE800);
        // The bar has no button yet, so there is no index 0 to delete and the message returns
        // zero.
        Note(std::string("delete on a new bar ") +
             (m_bar.SendMessage(TB_DELETEBUTTON, 0) ? "removed" : "refused"));
        m_pBarMenu = m_bar.InsertMenuBar(IDR_PLACEHOLDERS);
        Note(std::string("tools ") + (m_bar.LoadToolBar(IDR_SCALE_TOOLS) ? "loaded" : "missing"));
        Note(std::string("adornments ") + (m_bar.AddAdornments(0) ? "added" : "refused"));
        std::string ids = "ids";
        for (int i = 0; i < 4; ++i) {
            TBBUTTON b{};
            m_bar.SendMessage(TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
            ids += " " + std::to_string(b.idCommand);
        }
        Note(ids);
        // The Edit popup rebuilt with owner-drawn items whose data are record numbers.
        CMenu* edit = m_pBarMenu->GetSubMenu(1);
        // Removes the lone placeholder "bbb"; the two records appended next become items 0 and 1.
        edit->DeleteMenu(0, MF_BYPOSITION);
        // With MF_OWNERDRAW the last argument is a plain value, not a string. It comes back as
        // itemData, so 7 here becomes "bar measures 7" and "dialog draws 7".
        edit->AppendMenu(MF_OWNERDRAW, ID_SCALE,
                         reinterpret_cast<LPCTSTR>(static_cast<UINT_PTR>(7)));
        edit->AppendMenu(MF_OWNERDRAW, ID_NAME,
                         reinterpret_cast<LPCTSTR>(static_cast<UINT_PTR>(8)));
        TBBUTTONINFO info{};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_TEXT;
        CString caption = u"Edit";
        // pszText needs a writable pointer; the one GetBuffer lends is good until ReleaseBuffer.
        info.pszText = caption.GetBuffer(8);
        // wParam is a command id here, not an index: 61441 is the second button, the one over the
        // Edit popup.
        m_bar.SendMessage(TB_SETBUTTONINFO, 61441, reinterpret_cast<LPARAM>(&info));
        caption.ReleaseBuffer();
        // Changing the string afterwards shows that the button has its own copy: the test still
        // reads "Edit" from it.
        caption = u"Gone";
        return TRUE;
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT item) {
        Note("dialog draws " + std::to_string(item->itemData));
        ::FillRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    // The test requires that this entry is absent, as the bar measures its items itself.
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Note("dialog measures"); }
    // The comparison works only if GetSubMenu and the framework give the same wrapper for one menu
    // handle. The index is the popup's place in the bar, 1 for Edit.
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL) {
        Note("popup " + std::to_string(index) +
             (popup == m_pBarMenu->GetSubMenu(1) ? " edit" : ""));
    }
    // IDOK is 1, so DoModal returns 1 and InitInstance notes "ended 1".
    void OnName() {
        Note("name command");
        EndDialog(IDOK);
    }
    void OnScaleTool() { Note("scale tool"); }
    DECLARE_MESSAGE_MAP()

    CMenuCommandBar m_bar;
    // Null until OnInitDialog has inserted the menu bar; OnInitMenuPopup dereferences it, so a
    // popup may open only after that.
    CMenu* m_pBarMenu = nullptr;
};

BEGIN_MESSAGE_MAP(CBarsDlg, CDialog)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_INITMENUPOPUP()
ON_COMMAND(ID_NAME, OnName)
ON_COMMAND(ID_SCALE_TOOL, OnScaleTool)
END_MESSAGE_MAP()

class CBarsApp : public CWinApp {
public:
    // FALSE keeps the application out of its message loop, so the program ends once the dialog has
    // closed.
    BOOL InitInstance() override {
        CBarsDlg dialog;
        Note("ended " + std::to_string(dialog.DoModal()));
        return FALSE;
    }
};

class CommandBarTest : public afxtest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        hh::RegisterProgram({u"bars.exe", HH_PROGRAM_ENTRY(CBarsApp), BarResources()});
        ASSERT_TRUE(hh::InstallProgram(u"\\Windows\\bars.exe"));
    }
    // TB_GETITEMRECT answers in the bar's client coordinates, while the stylus works in screen
    // coordinates, hence the conversion.
    static POINT ButtonCentre(HWND bar, int index) {
        RECT r{};
        SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(bar, &p);
        return p;
    }
    // Waiting for idle lets callers read the journal or look for a popup at once. A timeout is
    // recorded as a failure but leaves only this helper, not the calling test.
    static void Tap(POINT p) {
        hh::InjectStylus(hh::StylusKind::Down, p);
        hh::InjectStylus(hh::StylusKind::Up, p);
        ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    }
};

TEST_F(CommandBarTest, TheRebuiltMenuOpensMeasuredByTheBarAndDrawnByTheDialog) {
    auto program = Start(u"\\Windows\\bars.exe");
    HWND dialog = afxtest::WaitForWindow(u"Dialog", u"Pocket Excel   ");
    ASSERT_NE(dialog, nullptr);
    // The window can be found before it is shown; the journal is copied once the dialog is visible
    // and idle, when OnInitDialog is done.
    ASSERT_TRUE(afxtest::WaitUntil([&] { return IsWindowVisible(dialog) != FALSE; }));
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    auto start = TheJournal().Entries();
    EXPECT_EQ(start, (std::vector<std::string>{"empty bar made", "delete on a new bar refused",
                                               "tools loaded", "adornments added",
                                               "ids 61440 61441 61442 61443"}));
    HWND bar = GetDlgItem(dialog, 0xE800);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetWindow(dialog, GW_CHILD), bar); // the empty bar is gone
    EXPECT_EQ(ButtonText(bar, 61441), u"Edit");

    // A tool button's command reaches the dialog.
    TheJournal().Clear();
    // Indexes 0 to 3 are the menu buttons; the first tool is at 5, not 4.
    Tap(ButtonCentre(bar, 5));
    EXPECT_TRUE(afxtest::WaitForJournal("scale tool"));

    TheJournal().Clear();
    Tap(ButtonCentre(bar, 1));
    HWND popup = FindWindowW(hh::user::kPopupMenuClass, nullptr);
    ASSERT_NE(popup, nullptr);
    // The dialog hears of the popup before an item is measured, and both items are measured before
    // the first is drawn.
    EXPECT_EQ(TheJournal().Entries(),
              (std::vector<std::string>{"popup 1 edit", "bar measures 7", "bar measures 8",
                                        "dialog draws 7", "dialog draws 8"}));
    RECT shown{};
    GetWindowRect(popup, &shown);
    // Two items of 18 plus 2 for the edges, 38 in all.
    EXPECT_EQ(shown.bottom - shown.top, 2 + 2 * 18);
    // 1 skips the top edge, 18 the first item, and 9 reaches the middle of the second, ID_NAME,
    // whose handler closes the dialog.
    Tap(POINT{shown.left + 20, shown.top + 1 + 18 + 9});
    ASSERT_TRUE(afxtest::WaitForJournal("ended 1"));
    EXPECT_TRUE(TheJournal().Has("name command"));
    EXPECT_FALSE(TheJournal().Has("dialog measures"));
    EXPECT_TRUE(Ended(program));
}

// The FTP client's frame: a command bar from a command-bar description over its menu, five
// tools with their tooltips, and the frame's accelerator table.
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT ID_FILE_DELETE = 32786;
constexpr UINT ID_RECEIVE = 32776;
constexpr UINT ID_MODE = 32778;

// The menu, command bar, toolbar, bitmap and accelerators share one id, because LoadFrame and the
// bar's loading calls are all given IDR_MAINFRAME.
std::shared_ptr<hh::ResourceSet> FrameResources() {
    auto resources = std::make_shared<hh::ResourceSet>();
    resources->AddString(AFX_IDS_APP_TITLE, u"TolvFTP");
    resources->AddString(IDR_MAINFRAME, u"TolvFTP");
    resources->AddString(32772, u"File");
    resources->AddString(65008, u"View");
    resources->AddString(65009, u"Tools");
    hh::MenuTemplate menu;
    menu.items.push_back({MF_POPUP, 0, u"File", {{MF_STRING, ID_FILE_DELETE, u"Delete", {}}}});
    menu.items.push_back({MF_POPUP, 0, u"View", {{MF_STRING, 32774, u"Change View", {}}}});
    menu.items.push_back({MF_POPUP, 0, u"Tools", {{MF_STRING, 32808, u"Settings", {}}}});
    resources->AddObject(RT_MENU, IDR_MAINFRAME, std::make_shared<const hh::MenuTemplate>(menu));
    // Each pair is a button's command and the string id of its caption: {32779, 65008} makes
    // button 32779 read "View".
    resources->AddObject(RT_COMMANDBAR, IDR_MAINFRAME,
                         std::make_shared<const hh::CommandBarTemplate>(hh::CommandBarTemplate{
                             IDR_MAINFRAME, {{32771, 32772}, {32779, 65008}, {32780, 65009}}}));
    resources->AddObject(RT_TOOLBAR, IDR_MAINFRAME,
                         std::make_shared<const hh::ToolBarTemplate>(hh::ToolBarTemplate{
                             16, 16, {32775, 32790, ID_RECEIVE, 32777, ID_MODE}}));
    resources->AddBytes(RT_BITMAP, IDR_MAINFRAME, PlainBmp(80, 16, RGB(0, 128, 0)));
    // Delete needs no modifier, while 'Q' matches only with Ctrl held; the test tries both, and a
    // bare Q as well.
    const ACCEL keys[] = {
        {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY}, {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
        {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN}, {FVIRTKEY | FCONTROL, 'Q', ID_APP_EXIT},
        {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE}, {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
        {FVIRTKEY, VK_DELETE, ID_FILE_DELETE},    {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
        {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
    };
    resources->AddObject(RT_ACCELERATOR, IDR_MAINFRAME,
                         std::make_shared<const hh::AcceleratorTemplate>(hh::AcceleratorTemplate{
                             std::vector<ACCEL>(std::begin(keys), std::end(keys))}));
    return resources;
}

class CMainFrame : public CFrameWnd {
protected:
    // Returning -1 fails the window's creation, so LoadFrame fails and InitInstance notes "no
    // frame".
    int OnCreate(LPCREATESTRUCT cs) {
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        // In button order: three menu buttons, then the five tools, so the sixth text belongs to
        // ID_RECEIVE.
        const char16_t* tips[] = {u"File",
                                  u"View",
                                  u"Tools",
                                  u"Parent directory",
                                  u"Refresh current view",
                                  u"Receive file(s)...",
                                  u"Send file(s)...",
                                  u"ASCII/Binary mode"};
        // Texts of the program's own, as it would load them from its strings.
        for (size_t i = 0; i < 8; ++i) {
            m_tips[i] = new WCHAR[256];
            std::u16string text = tips[i];
            std::copy(text.begin(), text.end(), m_tips[i]);
            // std::copy brings over the characters alone and the new buffer is not zeroed, so the
            // terminator must be written.
            m_tips[i][text.size()] = 0;
        }
        // Stops at the first step that fails. The menu bar goes in before the toolbar, which puts
        // its three buttons ahead of the tools, as the tips assume.
        if (!m_bar.Create(this, 0x50002800, 59392) || !m_bar.InsertMenuBar(IDR_MAINFRAME) ||
            !m_bar.AddAdornments(0) || !m_bar.LoadToolBar(IDR_MAINFRAME))
            return -1;
        // wParam is the number of strings. They are freed only in OnDestroy, so the pointers stay
        // valid while the frame is up.
        m_bar.SendMessage(TB_SETTOOLTIPS, 8, reinterpret_cast<LPARAM>(m_tips));
        m_bar.SetBarStyle(m_bar.GetBarStyle() | 0x32);
        return 0;
    }
    // Slots that were not filled are null, which delete[] accepts.
    void OnDestroy() {
        for (auto* tip : m_tips)
            delete[] tip;
        CFrameWnd::OnDestroy();
    }
    void OnDelete() { Note("delete " + std::to_string(ID_FILE_DELETE)); }
    // Called from idle processing, so the test reads the disabled state without touching the
    // button.
    void OnUpdateReceive(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnUpdateMode(CCmdUI* ui) { ui->SetCheck(1); }
    DECLARE_MESSAGE_MAP()

    CCeCommandBar m_bar;
    WCHAR* m_tips[8] = {};
};

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_COMMAND(ID_FILE_DELETE, OnDelete)
ON_UPDATE_COMMAND_UI(ID_RECEIVE, OnUpdateReceive)
ON_UPDATE_COMMAND_UI(ID_MODE, OnUpdateMode)
END_MESSAGE_MAP()

class CFrameApp : public CWinApp {
public:
    BOOL InitInstance() override {
        // There is no matching delete: a CFrameWnd deletes itself when its window is gone.
        auto* frame = new CMainFrame;
        if (!frame->LoadFrame(IDR_MAINFRAME, WS_VISIBLE)) {
            Note("no frame");
            return FALSE;
        }
        m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        // The test injects keys without tapping first, so the frame must already be in front and
        // hold the focus.
        frame->SetForegroundWindow();
        frame->SetFocus();
        return TRUE;
    }
    // Runs after the message loop has ended, so "exit" in the journal shows that the quit command
    // took effect.
    int ExitInstance() override {
        Note("exit");
        return CWinApp::ExitInstance();
    }
};

// Holds a key down for GetKeyState for the life of the object.
class HeldKey {
public:
    // The destructor releases the key even when a failed ASSERT leaves the test early, so later
    // tests do not start with it held.
    explicit HeldKey(UINT key) : m_key(key) { hh::SetKeyHeld(key, true); }
    ~HeldKey() { hh::SetKeyHeld(m_key, false); }

private:
    UINT m_key;
};

class FrameBarTest : public afxtest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        hh::RegisterProgram({u"frame.exe", HH_PROGRAM_ENTRY(CFrameApp), FrameResources()});
        ASSERT_TRUE(hh::InstallProgram(u"\\Windows\\frame.exe"));
    }
};

TEST_F(FrameBarTest, DescribedMenuButtonsToolsAtIdleAndAccelerators) {
    auto program = Start(u"\\Windows\\frame.exe");
    HWND frame = afxtest::WaitForWindow(nullptr, u"TolvFTP");
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    HWND bar = GetDlgItem(frame, 59392);
    ASSERT_NE(bar, nullptr);
    std::vector<int> ids;
    // Separators are left out, which leaves the three menu buttons and the five tools.
    for (int i = 0; i < static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0)); ++i) {
        TBBUTTON b{};
        SendMessageW(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
        if (!(b.fsStyle & TBSTYLE_SEP))
            ids.push_back(b.idCommand);
    }
    EXPECT_EQ(ids, (std::vector<int>{32771, 32779, 32780, 32775, 32790, 32776, 32777, 32778}));
    EXPECT_EQ(ButtonText(bar, 32779), u"View");
    RECT r{};
    GetWindowRect(bar, &r);
    EXPECT_EQ(r.bottom, 320);
    EXPECT_EQ(r.bottom - r.top, kCommandBarHeight);
    // The update handlers ran at idle.
    EXPECT_EQ(SendMessageW(bar, TB_GETSTATE, ID_RECEIVE, 0) & TBSTATE_ENABLED, 0);
    // Nothing has tapped this button, so its check comes from OnUpdateMode.
    EXPECT_NE(SendMessageW(bar, TB_GETSTATE, ID_MODE, 0) & TBSTATE_CHECKED, 0);

    hh::InjectKey(VK_DELETE, 0);
    ASSERT_TRUE(afxtest::WaitForJournal("delete 32786"));
    hh::InjectKey('Q', 0); // without Ctrl: no command
    // Without this wait the missing "exit" would prove nothing, since the key might still be
    // pending.
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    EXPECT_FALSE(TheJournal().Has("exit"));
    {
        // Ctrl stays down until the exit is noted: the key may be handled after InjectKey returns,
        // and releasing Ctrl sooner could turn it into a bare Q.
        HeldKey control(VK_CONTROL);
        hh::InjectKey('Q', 0);
        ASSERT_TRUE(afxtest::WaitForJournal("exit"));
    }
    EXPECT_TRUE(Ended(program));
}

} // namespace
