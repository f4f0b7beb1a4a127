#include "chart/app/SheetButton.h"

#include "chart/app/ChartIds.h"
#include "chart/app/SheetLookup.h"

namespace {

constexpr int kItemWidth = 120;
constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 6;
constexpr int kBandHeight = 20;
constexpr int kIconSize = 18;
constexpr COLORREF kIconSeeThrough = 0x808000;
constexpr POINT kPopupCorner = {177, 295};

// Where each item's background band starts in bitmap 170.
int BandTop(UINT id) {
    switch (id) {
    case ID_BTN_HELP:
        return 0;
    case ID_BTN_ABOUT:
        return 36;
    case ID_BTN_SEPARATOR:
        return 54;
    case ID_BTN_TOOLBAR:
        return 60;
    case ID_BTN_OPENCHART:
        return 78;
    default:
        return 96;
    }
}

void PostToTray(UINT command) {
    if (HWND tray = FindTrayWindow())
        ::PostMessageW(tray, WM_COMMAND, command, 0);
}

} // namespace

BEGIN_MESSAGE_MAP(CSheetButton, CStatic)
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_CREATE()
ON_WM_LBUTTONUP()
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_TIMER()
END_MESSAGE_MAP()

LRESULT CSheetButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A tap on the button leaves the spreadsheet's windows as they are, typing included, so
    // that the popup can tell whether the user is typing.
    if (message == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    if (message == WM_DESTROY) {
        DestroyWindow();
        return 0;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}

BOOL CSheetButton::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    if (::GetParent(m_hWnd) == m_hCoordinator || !m_hCoordinator)
        return CStatic::DestroyWindow();
    // The spreadsheet's window that holds the button is going: the button goes home and the
    // chart program ends with the workbook.
    ::SetParent(m_hWnd, m_hCoordinator);
    PostToTray(ID_LINK_CLOSE);
    ::PostMessageW(m_hCoordinator, WM_COMMAND, ID_LINK_CLOSE, 0);
    return FALSE;
}

int CSheetButton::OnCreate(LPCREATESTRUCT create) {
    return static_cast<int>(Default()) == -1 || !create ? -1 : 0;
}

void CSheetButton::OnLButtonUp(UINT, CPoint) {
    Default();
}

void CSheetButton::OnLButtonDblClk(UINT, CPoint) {
    Default();
}

void CSheetButton::OnTimer(UINT) {
    Default();
}

bool CSheetButton::ChartItemsEnabled(HWND focus) const {
    if (focus && (focus == m_hWatchedCellEditor || focus == m_hWatchedNameBox))
        return false;
    return !m_hSheetMain || ::IsWindowEnabled(m_hSheetMain);
}

void CSheetButton::OnLButtonDown(UINT, CPoint) {
    HWND focus = ::GetFocus();
    UINT chartState = ChartItemsEnabled(focus) ? MF_ENABLED : MF_GRAYED;
    HMENU popup = ::CreatePopupMenu();
    struct Item {
        UINT id;
        const CString* caption;
        UINT state;
    };
    const Item items[kPopupItemCount] = {{ID_BTN_HELP, &m_helpCaption, MF_ENABLED},
                                         {ID_BTN_ABOUT, &m_aboutCaption, MF_ENABLED},
                                         {ID_BTN_SEPARATOR, nullptr, MF_ENABLED},
                                         {ID_BTN_TOOLBAR, &m_toolbarCaption, MF_ENABLED},
                                         {ID_BTN_OPENCHART, &m_openCaption, chartState},
                                         {ID_BTN_NEWCHART, &m_newCaption, chartState}};
    for (const Item& item : items)
        ::AppendMenuW(popup, MF_OWNERDRAW | item.state, item.id,
                      reinterpret_cast<LPCWSTR>(item.caption));
    UINT choice =
        static_cast<UINT>(::TrackPopupMenu(popup, TPM_RETURNCMD | TPM_BOTTOMALIGN, kPopupCorner.x,
                                           kPopupCorner.y, 0, m_hWnd, nullptr));
    ::DestroyMenu(popup);
    RunChoice(choice);
}

void CSheetButton::RunChoice(UINT id) {
    switch (id) {
    case ID_BTN_HELP:
        ::PostMessageW(m_hCoordinator, WM_COMMAND, ID_LINK_HELP, 0);
        break;
    case ID_BTN_ABOUT:
        PostToTray(ID_TRAY_ABOUT);
        break;
    case ID_BTN_TOOLBAR:
        ::PostMessageW(m_hSheetMain, WM_COMMAND, SHEET_CMD_TOOLBAR, 0);
        break;
    case ID_BTN_OPENCHART:
        ::SendMessageW(m_hCoordinator, WM_COMMAND, ID_LINK_OPENCHART, 0);
        break;
    case ID_BTN_NEWCHART:
        ::SendMessageW(m_hCoordinator, WM_COMMAND, ID_LINK_NEWCHART, 0);
        break;
    default:
        break;
    }
}

void CSheetButton::OnMeasureItem(int, LPMEASUREITEMSTRUCT item) {
    item->itemWidth = kItemWidth;
    item->itemHeight = item->itemID == ID_BTN_SEPARATOR ? kSeparatorHeight : kItemHeight;
}

void CSheetButton::OnDrawItem(int, LPDRAWITEMSTRUCT item) {
    HDC dc = item->hDC;
    const RECT& r = item->rcItem;
    bool separator = item->itemID == ID_BTN_SEPARATOR;
    ::SetBkMode(dc, TRANSPARENT);
    LOGFONTW face{};
    face.lfHeight = 12;
    face.lfWeight = 800;
    CString("Arial").Text().copy(face.lfFaceName, LF_FACESIZE - 1);
    HFONT font = ::CreateFontIndirectW(&face);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    ::BitBlt(dc, r.left, r.top, r.right, separator ? kSeparatorHeight : kBandHeight, m_bandsDC, 0,
             BandTop(item->itemID), SRCCOPY);
    if (separator) {
        RECT line{r.left + 23, r.top + 2, r.right, r.top + 3};
        ::FillRect(dc, &line, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    } else {
        int iconX = static_cast<int>(item->itemID - ID_BTN_HELP) * kIconSize;
        ::TransparentImage(dc, r.left + 25, r.top + 2, kIconSize, kIconSize, m_iconsDC, iconX, 0,
                           kIconSize, kIconSize, kIconSeeThrough);
        const auto* caption = reinterpret_cast<const CString*>(item->itemData);
        RECT text{r.left + 45, r.top, r.right, r.bottom};
        if (caption)
            ::DrawTextW(dc, *caption, caption->GetLength(), &text,
                        DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    ::SetBkMode(dc, OPAQUE);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
    Default();
}
