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

void Note(const std::string& entry) {
    TheJournal().Add(entry);
}

// A .bmp file of `width` x `height` pixels, all of one colour.
std::vector<BYTE> PlainBmp(int width, int height, COLORREF colour) {
    std::vector<BYTE> bmp(54 + static_cast<size_t>(width * height) * 4);
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(bmp.size()), 0, 0, 54};
    BITMAPINFOHEADER info{40, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(bmp.data(), &file, 14);
    std::memcpy(bmp.data() + 14, &info, 40);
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
    for (UINT i = 0; i < 4; ++i)
        placeholders.items.push_back(
            {MF_POPUP, 0, titles[i], {{MF_STRING, 32900 + 3 * i, items[i], {}}}});
    resources->AddObject(RT_MENU, IDR_PLACEHOLDERS,
                         std::make_shared<const hh::MenuTemplate>(placeholders));
    resources->AddObject(RT_TOOLBAR, IDR_SCALE_TOOLS,
                         std::make_shared<const hh::ToolBarTemplate>(
                             hh::ToolBarTemplate{16, 15, {ID_SCALE_TOOL, ID_SCALE_TOOL_ON}}));
    resources->AddBytes(RT_BITMAP, IDR_SCALE_TOOLS, PlainBmp(32, 15, RGB(0, 0, 128)));
    return resources;
}

// The chart dialog's kind of bar: it measures its owner-drawn items itself.
class CMenuCommandBar : public CCeCommandBar {
protected:
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT item) {
        Note("bar measures " + std::to_string(item->itemData));
        item->itemWidth = 100;
        item->itemHeight = 18;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuCommandBar, CCeCommandBar)
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

class CBarsDlg : public CDialog {
public:
    CBarsDlg() : CDialog(IDD_BARS) {}

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        Note(std::string("empty bar ") +
             (m_pWndEmptyCB && m_pWndEmptyCB->m_hWnd ? "made" : "none"));
        m_pWndEmptyCB->DestroyWindow();
        m_bar.Create(this, 0x50002800, 0xE800);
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
        edit->DeleteMenu(0, MF_BYPOSITION);
        edit->AppendMenu(MF_OWNERDRAW, ID_SCALE,
                         reinterpret_cast<LPCTSTR>(static_cast<UINT_PTR>(7)));
        edit->AppendMenu(MF_OWNERDRAW, ID_NAME,
                         reinterpret_cast<LPCTSTR>(static_cast<UINT_PTR>(8)));
        TBBUTTONINFO info{};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_TEXT;
        CString caption = u"Edit";
        info.pszText = caption.GetBuffer(8);
        m_bar.SendMessage(TB_SETBUTTONINFO, 61441, reinterpret_cast<LPARAM>(&info));
        caption.ReleaseBuffer();
        caption = u"Gone";
        return TRUE;
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT item) {
        Note("dialog draws " + std::to_string(item->itemData));
        ::FillRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Note("dialog measures"); }
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL) {
        Note("popup " + std::to_string(index) +
             (popup == m_pBarMenu->GetSubMenu(1) ? " edit" : ""));
    }
    void OnName() {
        Note("name command");
        EndDialog(IDOK);
    }
    void OnScaleTool() { Note("scale tool"); }
    DECLARE_MESSAGE_MAP()

    CMenuCommandBar m_bar;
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
    static POINT ButtonCentre(HWND bar, int index) {
        RECT r{};
        SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(bar, &p);
        return p;
    }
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
    ASSERT_TRUE(afxtest::WaitUntil([&] { return IsWindowVisible(dialog) != FALSE; }));
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    auto start = TheJournal().Entries();
    EXPECT_EQ(start, (std::vector<std::string>{"empty bar made", "delete on a new bar refused",
                                               "tools loaded", "adornments added",
                                               "ids 61440 61441 61442 61443"}));
    HWND bar = GetDlgItem(dialog, 0xE800);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetWindow(dialog, GW_CHILD), bar); // the empty bar is gone
    WCHAR caption[16] = {};
    TBBUTTONINFO read{};
    read.cbSize = sizeof(read);
    read.dwMask = TBIF_TEXT;
    read.pszText = caption;
    read.cchText = 16;
    SendMessageW(bar, TB_GETBUTTONINFO, 61441, reinterpret_cast<LPARAM>(&read));
    EXPECT_EQ(std::u16string(caption), u"Edit");

    // A tool button's command reaches the dialog.
    TheJournal().Clear();
    Tap(ButtonCentre(bar, 5));
    EXPECT_TRUE(afxtest::WaitForJournal("scale tool"));

    TheJournal().Clear();
    Tap(ButtonCentre(bar, 1));
    HWND popup = FindWindowW(hh::user::kPopupMenuClass, nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TheJournal().Entries(),
              (std::vector<std::string>{"popup 1 edit", "bar measures 7", "bar measures 8",
                                        "dialog draws 7", "dialog draws 8"}));
    RECT shown{};
    GetWindowRect(popup, &shown);
    EXPECT_EQ(shown.bottom - shown.top, 2 + 2 * 18);
    Tap(POINT{shown.left + 20, shown.top + 1 + 18 + 9});
    ASSERT_TRUE(afxtest::WaitForJournal("ended 1"));
    EXPECT_TRUE(TheJournal().Has("name command"));
    EXPECT_FALSE(TheJournal().Has("dialog measures"));
    EXPECT_TRUE(Ended(program));
}

} // namespace
