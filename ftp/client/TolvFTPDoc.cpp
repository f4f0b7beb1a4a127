#include "ftp/client/TolvFTPDoc.h"

#include "ftp/client/HistoryView.h"
#include "ftp/client/LocalListView.h"
#include "ftp/client/MainFrame.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/client/StatusView.h"
#include "ftp/client/TransferView.h"
#include "ftp/client/resources/FtpResources.h"
#include "ftp/engine/FtpMessageBox.h"

IMPLEMENT_DYNAMIC(CTolvFTPDoc, CDocument)

namespace {

// Makes a pane's window under the frame, not attached to the document; FALSE when it fails.
BOOL CreatePane(CView& pane, CWnd* frame, UINT paneId) {
    return pane.Create(nullptr, nullptr, kPaneStyle, CRect(0, 0, 0, 0), frame, paneId, nullptr);
}

// A pane that frees itself with its window; freed here only when no window was made.
template <class T> T* CreateSelfFreeingPane(CWnd* frame, UINT paneId) {
    auto* pane = new T;
    if (CreatePane(*pane, frame, paneId))
        return pane;
    if (pane->GetSafeHwnd() == nullptr)
        delete pane;
    return nullptr;
}

BOOL HasVisibleStyle(const CWnd* window) {
    return window != nullptr && window->GetSafeHwnd() != nullptr &&
           (::GetWindowLongW(window->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

} // namespace

CTolvFTPDoc::CTolvFTPDoc() = default;

CTolvFTPDoc::~CTolvFTPDoc() {
    m_contextMenu.DestroyMenu();
    DestroyFilePanes();
}

BOOL CTolvFTPDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return FALSE;
    if (m_contextMenu.GetSafeHmenu() == nullptr)
        m_contextMenu.LoadMenu(IDR_FTP_CONTEXT);
    // A renewed document keeps the panes it made the first time.
    if (m_remoteView != nullptr)
        return TRUE;
    auto* history = dynamic_cast<CHistoryView*>(GetActiveView());
    if (history == nullptr)
        return FALSE;
    m_historyView.Set(history);
    CWnd* frame = history->GetParent();

    m_remoteView = std::make_unique<CRemoteListView>(EngineDocument());
    if (!CreatePane(*m_remoteView, frame, kRemotePaneId))
        return FALSE;
    m_localView = std::make_unique<CLocalListView>(EngineDocument());
    if (!CreatePane(*m_localView, frame, kLocalPaneId))
        return FALSE;
    m_statusView.Set(CreateSelfFreeingPane<CStatusView>(frame, kStatusPaneId));
    if (m_statusView.Get() == nullptr)
        return FALSE;
    auto* transfer = new CTransferView(EngineDocument());
    if (!CreatePane(*transfer, frame, kTransferPaneId)) {
        if (transfer->GetSafeHwnd() == nullptr)
            delete transfer;
        return FALSE;
    }
    m_transferView.Set(transfer);
    return TRUE;
}

void CTolvFTPDoc::OnCloseDocument() {
    SwitchView(kHistoryPaneId);
    DestroyFilePanes();
    CDocument::OnCloseDocument();
}

void CTolvFTPDoc::DestroyFilePanes() {
    if (m_localView != nullptr && m_localView->GetSafeHwnd() != nullptr)
        m_localView->DestroyWindow();
    if (m_remoteView != nullptr && m_remoteView->GetSafeHwnd() != nullptr)
        m_remoteView->DestroyWindow();
    m_localView.reset();
    m_remoteView.reset();
}

CHistoryView* CTolvFTPDoc::GetHistoryView() const {
    return m_historyView.Get();
}

CStatusView* CTolvFTPDoc::GetStatusView() const {
    return m_statusView.Get();
}

CTransferView* CTolvFTPDoc::GetTransferView() const {
    return m_transferView.Get();
}

CRemoteListView* CTolvFTPDoc::GetRemoteView() const {
    return m_remoteView.get();
}

CLocalListView* CTolvFTPDoc::GetLocalView() const {
    return m_localView.get();
}

CView* CTolvFTPDoc::GetActiveView() const {
    for (CView* view : m_viewList) {
        if (HasVisibleStyle(view))
            return view;
    }
    return nullptr;
}

UINT CTolvFTPDoc::GetActivePane() const {
    return PaneIdOf(GetActiveView());
}

CView* CTolvFTPDoc::PaneOf(UINT paneId) const {
    switch (paneId) {
    case kRemotePaneId:
        return m_remoteView.get();
    case kLocalPaneId:
        return m_localView.get();
    case kStatusPaneId:
        return m_statusView.Get();
    case kTransferPaneId:
        return m_transferView.Get();
    default:
        return m_historyView.Get();
    }
}

UINT CTolvFTPDoc::PaneIdOf(const CView* pane) const {
    if (pane == nullptr)
        return kHistoryPaneId;
    if (pane == m_remoteView.get())
        return kRemotePaneId;
    if (pane == m_localView.get())
        return kLocalPaneId;
    if (pane == m_statusView.Get())
        return kStatusPaneId;
    if (pane == m_transferView.Get())
        return kTransferPaneId;
    return kHistoryPaneId;
}

BOOL CTolvFTPDoc::SwitchView(UINT paneId) {
    CView* target = PaneOf(paneId);
    CView* active = GetActiveView();
    if (target == nullptr || target == active)
        return FALSE;
    target->SetDlgCtrlID(static_cast<int>(kFirstPaneId));
    if (active != nullptr)
        active->SetDlgCtrlID(static_cast<int>(PaneIdOf(active)));

    CFrameWnd* frame = target->GetParentFrame();
    CRect place;
    if (frame != nullptr)
        frame->GetWindowRect(&place);
    int top = place.top;
    int height = place.Height();
    auto* mainFrame = dynamic_cast<CMainFrame*>(frame);
    const BOOL filePane = dynamic_cast<CDirListView*>(target) != nullptr;
    if (mainFrame != nullptr) {
        CPathBar& pathBar = mainFrame->GetPathBar();
        const BOOL showTabs = filePane || target == m_historyView.Get();
        mainFrame->GetTabBar().ShowWindow(showTabs ? SW_SHOW : SW_HIDE);
        pathBar.ShowWindow(filePane ? SW_SHOW : SW_HIDE);
        if (filePane) {
            const int pathBarHeight = pathBar.CalcFixedLayout(TRUE, TRUE).cy;
            top += pathBarHeight - 1;
            height -= pathBarHeight;
        }
    }
    target->SetWindowPos(&CWnd::wndTop, place.left, top, place.Width(), height,
                         SWP_SHOWWINDOW | SWP_FRAMECHANGED);
    if (active != nullptr)
        active->ShowWindow(SW_HIDE);

    AddView(target);
    if (active != nullptr)
        RemoveView(active);
    if (frame != nullptr) {
        frame->SetActiveView(target, TRUE);
        frame->RecalcLayout();
    }
    if (target == m_historyView.Get())
        m_historyView.Get()->ShowKeptText();
    if (mainFrame != nullptr)
        mainFrame->GetTabBar().SyncTab(paneId);
    return TRUE;
}

BOOL CTolvFTPDoc::ShowHistoryView() {
    return SwitchView(kHistoryPaneId);
}

void CTolvFTPDoc::ClearHistory() {
    if (CHistoryView* history = GetHistoryView())
        history->ClearText();
}

void CTolvFTPDoc::SetTitle(LPCTSTR title) {
    m_strTitle = title;
    CWnd* frame = nullptr;
    if (!m_viewList.empty())
        frame = m_viewList.front()->GetParentFrame();
    if (frame == nullptr)
        frame = AfxGetMainWnd();
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return;
    frame->SetWindowText(CString(kFtpAppTitle) + u" - " + m_strTitle);
}
