#include "chart/app/SheetLinkDlg.h"

#include "chart/app/ChartAboutDlg.h"
#include "chart/app/ChartIds.h"
#include "chart/app/SheetLookup.h"
#include "chart/app/SheetWindows.h"

namespace {
constexpr int kParkedTop = 350;
// The name box's sibling that edits the active cell.
constexpr int kCellEditorAfterNameBox = 5;
} // namespace

BEGIN_MESSAGE_MAP(CSheetLinkDlg, CDialog)
ON_COMMAND(IDC_ATTACH, AttachToSheet)
ON_COMMAND(IDC_DETACH, OnDetachButton)
ON_COMMAND(IDC_SHEET_BUTTON, OnNothing)
ON_COMMAND(IDC_LINK_DEFAULT, OnNothing)
ON_WM_TIMER()
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CSheetLinkDlg::CSheetLinkDlg(CWnd* parent) : CDialog(IDD_SHEETLINK, parent) {}

CSheetLinkDlg::~CSheetLinkDlg() {
    DeleteCover();
}

void CSheetLinkDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_SHEET_BUTTON, m_button);
}

int CSheetLinkDlg::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(Default());
}

BOOL CSheetLinkDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, WS_EX_APPWINDOW);
    m_icon = AfxGetApp()->LoadIcon(IDI_PROGRAM);
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
    RECT r{};
    GetWindowRect(&r);
    MoveWindow(0, kParkedTop, r.right - r.left, r.bottom - r.top, FALSE);
    m_button.m_hCoordinator = m_hWnd;
    m_buttonFace = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_SHEET_BUTTON));
    m_button.SetBitmap(m_buttonFace);
    m_pCover = new CChartAboutDlg(this);
    m_pCover->Create(IDD_CHART_ABOUT, this);
    ShowWindow(SW_HIDE);
    m_preselectIndex = -1;
    m_preselectDefinition.Empty();
    PostMessage(WM_COMMAND, IDC_ATTACH, 0);
    return TRUE;
}

void CSheetLinkDlg::AttachToSheet() {
    ShowWindow(SW_HIDE);
    HWND main = ::FindWindowW(kBookWindowClass, kSheetCaption);
    if (!IsWorkbookShown()) {
        if (HWND tray = FindTrayWindow())
            ::SendMessageW(tray, WM_COMMAND, ID_LINK_CLOSE, 0);
        SendMessage(WM_CLOSE);
        return;
    }
    ::SetForegroundWindow(main);
    HWND before = ::GetWindow(main, GW_HWNDPREV);
    HWND newParent = before ? ::GetWindow(before, GW_CHILD) : nullptr;
    HWND nameBox = SheetNameBox(main);
    HWND cellEditor = nameBox;
    for (int i = 0; i < kCellEditorAfterNameBox && cellEditor; ++i)
        cellEditor = ::GetWindow(cellEditor, GW_HWNDNEXT);
    m_button.m_hWatchedNameBox = nameBox;
    m_button.m_hWatchedCellEditor = cellEditor;
    if (newParent)
        ::SetParent(m_button.GetSafeHwnd(), newParent);
    m_button.m_hSheetMain = main;
    m_pCover->SetOwner(CWnd::FromHandle(main));

    ::SetForegroundWindow(main);
    HDC dc = ::GetDC(m_hWnd);
    m_icons = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_POPUP_ICONS));
    m_iconsDC = ::CreateCompatibleDC(dc);
    m_iconsOld = ::SelectObject(m_iconsDC, m_icons);
    m_bands = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_POPUP_BANDS));
    m_bandsDC = ::CreateCompatibleDC(dc);
    m_bandsOld = ::SelectObject(m_bandsDC, m_bands);
    ::ReleaseDC(m_hWnd, dc);
    m_button.m_iconsDC = m_iconsDC;
    m_button.m_bandsDC = m_bandsDC;

    ::SHFullScreen(main, SHFS_SHOWSIPBUTTON);
    m_button.m_helpCaption.LoadString(IDS_HELP);
    m_button.m_aboutCaption.LoadString(IDS_ABOUT);
    m_button.m_toolbarCaption.LoadString(IDS_TOOLBAR);
    m_button.m_openCaption.LoadString(IDS_OPEN_GRAPHIC);
    m_button.m_newCaption.LoadString(IDS_NEW_GRAPHIC);
}

void CSheetLinkDlg::OnDetachButton() {
    ::SetParent(m_button.GetSafeHwnd(), m_hWnd);
}

void CSheetLinkDlg::StartHelp() {
    PROCESS_INFORMATION info{};
    CString arguments = kHelpTopic;
    if (::CreateProcessW(kHelpViewer, arguments.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr,
                         nullptr, nullptr, &info)) {
        ::CloseHandle(info.hThread);
        ::CloseHandle(info.hProcess);
    }
}

void CSheetLinkDlg::DeleteCover() {
    if (!m_pCover)
        return;
    m_pCover->DestroyWindow();
    delete m_pCover;
    m_pCover = nullptr;
}

LRESULT CSheetLinkDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COMMAND)
        return CDialog::WindowProc(message, wParam, lParam);
    switch (LOWORD(wParam)) {
    case ID_LINK_HELP_KEY:
    case ID_LINK_HELP:
        StartHelp();
        return CDialog::WindowProc(message, wParam, lParam);
    case ID_LINK_OPENCHART:
        RunChartVisit(false);
        return 0;
    case ID_LINK_SHOW:
        ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_hWnd);
        return 0;
    case ID_LINK_CLOSE:
        if (m_inVisit) {
            // The visit still uses the cover: end its chart dialog the quiet way and close
            // once the visit has returned.
            m_closeAfterVisit = true;
            if (HWND chart = ::FindWindowW(kDialogClass, u"Pocket Excel   "))
                ::PostMessageW(chart, WM_COMMAND, ID_BACK_TO_EXCEL, 0);
            return 0;
        }
        DeleteCover();
        SendMessage(WM_CLOSE);
        return 0;
    case ID_LINK_NEWCHART:
        RunChartVisit(true);
        return CDialog::WindowProc(message, wParam, lParam);
    default:
        return CDialog::WindowProc(message, wParam, lParam);
    }
}

void CSheetLinkDlg::OnOK() {
    DeleteCover();
    if (HWND tray = FindTrayWindow())
        ::PostMessageW(tray, WM_COMMAND, ID_LINK_CLOSE, 0);
    CDialog::OnOK();
}

void CSheetLinkDlg::OnTimer(UINT id) {
    if (id != IDT_ATTACH)
        return;
    KillTimer(IDT_ATTACH);
    PostMessage(WM_COMMAND, IDC_ATTACH, 0);
}

void CSheetLinkDlg::OnDestroy() {
    Default();
    HDC* contexts[2] = {&m_iconsDC, &m_bandsDC};
    HGDIOBJ* olds[2] = {&m_iconsOld, &m_bandsOld};
    HBITMAP* bitmaps[2] = {&m_icons, &m_bands};
    for (int i = 0; i < 2; ++i) {
        if (!*contexts[i])
            continue;
        ::SelectObject(*contexts[i], *olds[i]);
        ::DeleteObject(*bitmaps[i]);
        ::DeleteDC(*contexts[i]);
        *contexts[i] = nullptr;
    }
    m_button.m_iconsDC = nullptr;
    m_button.m_bandsDC = nullptr;
    if (m_buttonFace)
        ::DeleteObject(m_buttonFace);
    m_buttonFace = nullptr;
}
