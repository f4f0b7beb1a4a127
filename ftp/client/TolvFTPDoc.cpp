#include "ftp/client/TolvFTPDoc.h"

#include "ftp/client/HistoryView.h"
#include "ftp/client/LocalListView.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/client/StatusView.h"
#include "ftp/client/TransferView.h"
#include "ftp/engine/FtpMessageBox.h"

IMPLEMENT_DYNAMIC(CTolvFTPDoc, CDocument)

CTolvFTPDoc::CTolvFTPDoc() = default;
CTolvFTPDoc::~CTolvFTPDoc() = default;

BOOL CTolvFTPDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_historyView = std::make_unique<CHistoryView>();
    m_statusView = std::make_unique<CStatusView>();
    m_remoteView = std::make_unique<CRemoteListView>(EngineDocument());
    m_localView = std::make_unique<CLocalListView>();
    m_transferView = std::make_unique<CTransferView>(EngineDocument());
    SwitchView(kHistoryPaneId);
    return TRUE;
}

void CTolvFTPDoc::SwitchView(UINT paneId) {
    m_activePane = paneId;
    if (m_historyView == nullptr)
        return;
    m_historyView->SetVisible(paneId == kHistoryPaneId);
    m_transferView->SetVisible(paneId == kTransferPaneId);
    if (paneId == kHistoryPaneId)
        m_historyView->ShowKeptText();
}

void CTolvFTPDoc::ClearHistory() {
    if (m_historyView != nullptr)
        m_historyView->ClearText();
}

void CTolvFTPDoc::SetTitle(LPCTSTR title) {
    m_strTitle = title;
    CWnd* mainWindow = AfxGetMainWnd();
    if (mainWindow == nullptr || mainWindow->GetSafeHwnd() == nullptr)
        return;
    mainWindow->SetWindowText(CString(kFtpAppTitle) + u" - " + m_strTitle);
}
