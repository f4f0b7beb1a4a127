/*
 * Builds the main window's bars and switches the window between hidden and shown. OnCreate copies
 * the tooltip texts into buffers owned by the frame, sets up the command bar, hands it the texts,
 * and then adds the tab bar and the path bar before the layout is computed. Hide Window hides the
 * frame, and a press on the tray icon brings it back.
 */
#include "ftp/client/MainFrame.h"

#include "ftp/client/resources/FtpResources.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
ON_MESSAGE(WM_TRAY_NOTIFY, OnTrayNotify)
ON_COMMAND(ID_FILE_HIDEWINDOW, OnHideWindow)
ON_UPDATE_COMMAND_UI(ID_FILE_HIDEWINDOW, OnUpdateHideWindow)
END_MESSAGE_MAP()

namespace {

// The command bar's tooltips, in the order of its buttons: the three menus, then the tools.
constexpr UINT kTooltipIds[CMainFrame::kTooltipCount] = {
    IDS_TIP_FILE,    IDS_TIP_VIEW,    IDS_TIP_TOOLS, IDS_TIP_PARENT,
    IDS_TIP_REFRESH, IDS_TIP_RECEIVE, IDS_TIP_SEND,  IDS_TIP_TRANSFER_TYPE};
// A tooltip text holds at most this many characters.
constexpr int kTooltipLength = 255;

} // namespace

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

// Returning -1 makes the window's creation fail, so a frame never runs with one of its bars
// missing.
int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    LPWSTR tips[kTooltipCount] = {};
    for (int i = 0; i < kTooltipCount; ++i) {
        CString text;
        text.LoadString(AfxGetResourceHandle(), kTooltipIds[i]);
        auto& tip = m_tooltips[static_cast<size_t>(i)];
        tip = std::make_unique<WCHAR[]>(kTooltipLength + 1);
        const std::u16string& chars = text.Text();
        // The buffer has 256 characters and make_unique zeroes it; copying at most 255 leaves a
        // terminator even after a cut text.
        std::copy_n(chars.begin(), std::min<size_t>(chars.size(), kTooltipLength), tip.get());
        tips[i] = tip.get();
    }
    // The steps run from left to right and stop at the first failure, so the menu bar is inserted
    // only into a created bar and the toolbar is loaded last.
    if (!m_commandBar.Create(this, kCommandBarStyle, kCommandBarId) ||
        m_commandBar.InsertMenuBar(IDR_FTP_MAINFRAME) == nullptr ||
        !m_commandBar.AddAdornments(0) || !m_commandBar.LoadToolBar(IDR_FTP_MAINFRAME))
        return -1;
    m_commandBar.SendMessage(TB_SETTOOLTIPS, kTooltipCount, reinterpret_cast<LPARAM>(tips));
    // The current style is read back and extended, so the bits already set are kept.
    m_commandBar.SetBarStyle(m_commandBar.GetBarStyle() | kCommandBarTooltipBits);
    if (!m_tabBar.Create(this))
        return -1;
    if (!m_pathBar.Create(this))
        return -1;
    RecalcLayout();
    return 0;
}

void CMainFrame::OnUpdateFrameTitle(BOOL) {
    // The document writes the caption itself ("TolvFTP - " and its title).
}

LRESULT CMainFrame::OnTrayNotify(WPARAM iconId, LPARAM mouseMessage) {
    // Other mouse messages from the icon are ignored, though they too return 1.
    if (mouseMessage == WM_LBUTTONDOWN && iconId == ID_TRAYICON) {
        ShowWindow(SW_SHOW);
        SetForegroundWindow();
    }
    return 1;
}

void CMainFrame::OnHideWindow() {
    ShowWindow(SW_HIDE);
}

void CMainFrame::OnUpdateHideWindow(CCmdUI* cmdUI) {
    cmdUI->Enable(TRUE);
}
