#include "tray/TrayDlg.h"

#include "chart/app/HelpViewerStart.h"
#include "tray/TaskbarHook.h"
#include "tray/TrayAboutDlg.h"
#include "tray/TrayIcon.h"
#include "tray/TrayIds.h"

namespace {

constexpr int kParkedTop = 350;
constexpr POINT kPopupCorner = {177, 295};
constexpr int kItemWidth = 85;
constexpr int kItemHeight = 18;
// Bitmap 133: 18-pixel cells, the check mark at cell 0 (18 when selected), the image of the
// entry with item data d at cell d + 2.
constexpr int kImageCell = 18;
constexpr int kImageWidth = 18;
constexpr int kImageHeight = 16;
constexpr COLORREF kImageSeeThrough = 0x00FF00;
constexpr int kImageLeft = 13;
constexpr int kTextLeft = 33;

// The item data of the popup's entries: the index of their menu text.
constexpr ULONG_PTR kHelpText = 1;
constexpr ULONG_PTR kAboutText = 3;
constexpr ULONG_PTR kExitText = 5;

} // namespace

BEGIN_MESSAGE_MAP(CTrayDlg, CDialog)
ON_WM_CLOSE()
ON_COMMAND(IDC_TRAY, OnTray)
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CTrayDlg::CTrayDlg(CWnd* parent) : CDialog(IDD_TRAY_DIALOG, parent) {}

CTrayDlg::~CTrayDlg() {
    if (m_font)
        ::DeleteObject(m_font);
}

void CTrayDlg::DoDataExchange(CDataExchange*) {}

BOOL CTrayDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ::InitCommonControls();
    // Texts 1 to 5 hold strings 57346 to 57350, so that an entry's item data indexes its text.
    for (int i = 1; i <= kTrayMenuTextsLoaded; ++i)
        m_menuTexts[i].LoadString(IDS_TRAY_RUNNING + static_cast<UINT>(i));

    m_icon = AfxGetApp()->LoadIcon(IDI_TRAY_WINDOW);
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
    RECT r{};
    GetWindowRect(&r);
    MoveWindow(0, kParkedTop, r.right - r.left, r.bottom - r.top, FALSE);

    m_trayIcon = AfxGetApp()->LoadIcon(IDI_TRAY_ICON);
    NotifyTrayIcon(NIM_ADD, m_hWnd, ID_TRAYICON, m_trayIcon);

    // The chart program lies in the launcher's own folder.
    WCHAR module[MAX_PATH] = {};
    ::GetModuleFileNameW(AfxGetInstanceHandle(), module, MAX_PATH);
    std::u16string path = module;
    path.erase(path.rfind(u'\\') + 1);
    path += kChartProgramFile;

    HDC dc = ::GetDC(m_hWnd);
    m_menuImages = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_TRAY_MENU_IMAGES));
    m_menuImagesDC = ::CreateCompatibleDC(dc);
    m_oldBitmap = ::SelectObject(m_menuImagesDC, m_menuImages);
    ::ReleaseDC(m_hWnd, dc);
    LOGFONTW face{};
    face.lfHeight = 13;
    face.lfWeight = FW_NORMAL;
    CString(u"Tahoma").Text().copy(face.lfFaceName, LF_FACESIZE - 1);
    m_font = ::CreateFontIndirectW(&face);

    TheChartStart().Reset(path);
    PostMessage(WM_COMMAND, IDC_TRAY, 0);
    return TRUE;
}

LRESULT CTrayDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TRAY_NOTIFY && wParam == ID_TRAYICON &&
        static_cast<UINT>(lParam) == WM_LBUTTONDOWN) {
        RunTrayMenu();
        return CDialog::WindowProc(message, wParam, lParam);
    }
    if (message != WM_COMMAND)
        return CDialog::WindowProc(message, wParam, lParam);
    switch (LOWORD(wParam)) {
    case ID_LINK_HELP_KEY:
    case ID_LINK_HELP:
        StartHelpViewer();
        return 0;
    case ID_TRAY_ABOUT:
        ShowAbout();
        return 0;
    case ID_LINK_CLOSE:
        OnChartClosing();
        return 0;
    case ID_TRAY_CHARTDONE:
        OnChartVisitDone();
        return 0;
    default:
        return CDialog::WindowProc(message, wParam, lParam);
    }
}

void CTrayDlg::RunTrayMenu() {
    SuspendTrayCallback(m_hWnd, ID_TRAYICON);
    m_menu.CreatePopupMenu();
    m_menu.AppendMenu(MF_OWNERDRAW, ID_TRAYMENU_HELP, reinterpret_cast<LPCTSTR>(kHelpText));
    m_menu.AppendMenu(MF_SEPARATOR);
    m_menu.AppendMenu(MF_OWNERDRAW, ID_TRAYMENU_ABOUT, reinterpret_cast<LPCTSTR>(kAboutText));
    m_menu.AppendMenu(MF_OWNERDRAW, ID_TRAYMENU_EXIT, reinterpret_cast<LPCTSTR>(kExitText));
    UINT choice = static_cast<UINT>(m_menu.TrackPopupMenu(TPM_RETURNCMD | TPM_BOTTOMALIGN,
                                                          kPopupCorner.x, kPopupCorner.y, this));
    switch (choice) {
    case ID_TRAYMENU_HELP:
        PostMessage(WM_COMMAND, ID_LINK_HELP, 0);
        break;
    case ID_TRAYMENU_ABOUT:
        ShowAbout();
        break;
    case ID_TRAYMENU_EXIT:
        Exit();
        break;
    default:
        break;
    }
    m_menu.DestroyMenu();
    RestoreTrayCallback(m_hWnd, ID_TRAYICON);
}

void CTrayDlg::ShowAbout() {
    CTrayAboutDlg about(this);
    about.DoModal();
}

void CTrayDlg::OnMeasureItem(int, LPMEASUREITEMSTRUCT item) {
    item->itemWidth = kItemWidth;
    item->itemHeight = kItemHeight;
}

void CTrayDlg::OnDrawItem(int, LPDRAWITEMSTRUCT item) {
    HDC dc = item->hDC;
    RECT r = item->rcItem;
    r.bottom += 1;
    ULONG_PTR index = item->itemData;
    const CString text = index < kTrayMenuTextCount ? m_menuTexts[index] : CString();
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    HGDIOBJ oldFont = ::SelectObject(dc, m_font);
    ::FillRect(dc, &r,
               selected ? ::GetSysColorBrush(COLOR_HIGHLIGHT)
                        : static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    if (item->itemState & ODS_CHECKED)
        ::TransparentImage(dc, r.left, r.top, kImageWidth, kImageHeight, m_menuImagesDC,
                           selected ? kImageCell : 0, 0, kImageWidth, kImageHeight,
                           kImageSeeThrough);
    ::TransparentImage(dc, r.left + kImageLeft, r.top + 1, kImageWidth, kImageHeight,
                       m_menuImagesDC, kImageCell * static_cast<int>(index + 2), 0, kImageWidth,
                       kImageHeight, kImageSeeThrough);
    // The text stands on the entry's own fill, in the highlight's text colour when selected.
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    RECT textRect{r.left + kTextLeft, r.top, r.right, r.bottom};
    ::DrawTextW(dc, text, text.GetLength(), &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(dc, oldFont);
}

void CTrayDlg::OnLButtonDown(UINT, CPoint) {}

void CTrayDlg::OnPaint() {
    CPaintDC dc(this);
}

void CTrayDlg::OnClose() {
    NotifyTrayIcon(NIM_DELETE, m_hWnd, ID_TRAYICON, nullptr);
    CDialog::OnClose();
}

void CTrayDlg::OnDestroy() {
    UnhookTaskbar();
    CDialog::OnDestroy();
    NotifyTrayIcon(NIM_DELETE, m_hWnd, ID_TRAYICON, nullptr);
    TheChartStart().Clear();
    if (m_menuImagesDC) {
        ::SelectObject(m_menuImagesDC, m_oldBitmap);
        ::DeleteObject(m_menuImages);
        ::DeleteDC(m_menuImagesDC);
    }
    m_menuImagesDC = nullptr;
    m_menuImages = nullptr;
}
