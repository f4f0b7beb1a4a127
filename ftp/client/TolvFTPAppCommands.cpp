// The application's File, View and Tools commands and their update handlers.
#include "ftp/client/ClientCommands.h"
#include "ftp/client/FtpAboutDlg.h"
#include "ftp/client/LocalListView.h"
#include "ftp/client/MainFrame.h"
#include "ftp/client/PathBar.h"
#include "ftp/client/PropertyMap.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/client/TolvFTPApp.h"
#include "ftp/client/resources/FtpResources.h"
#include "ftp/engine/FTPDoc.h"
#include "ftp/engine/FtpMessageBox.h"

BEGIN_MESSAGE_MAP(CTolvFTPApp, CWinApp)
ON_COMMAND(ID_FILE_OPENSITE, OnFileOpenSite)
ON_COMMAND(ID_FILE_MIRRORSITE, OnFileMirrorSite)
ON_COMMAND(ID_FILE_ADDRESSBOOK, OnFileAddressBook)
ON_COMMAND(ID_FILE_RECONNECT, OnFileReconnect)
ON_COMMAND(ID_FILE_CLOSESITE, OnFileCloseSite)
ON_COMMAND(ID_FILE_NEWFOLDER, OnFileNewFolder)
ON_COMMAND(ID_FILE_RENAME, OnFileRename)
ON_COMMAND(ID_FILE_CHMOD, OnFileChmod)
ON_COMMAND(ID_FILE_DELETE, OnFileDelete)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
ON_COMMAND(ID_VIEW_REMOTE, OnViewRemote)
ON_COMMAND(ID_VIEW_LOCAL, OnViewLocal)
ON_COMMAND(ID_VIEW_HISTORY, OnViewHistory)
ON_COMMAND(ID_VIEW_REFRESH, OnViewRefresh)
ON_COMMAND(ID_VIEW_MULTISELECT, OnViewMultiSelect)
ON_COMMAND(ID_VIEW_SELECTALL, OnViewSelectAll)
ON_COMMAND(ID_VIEW_INVERTSELECTION, OnViewInvertSelection)
ON_COMMAND(ID_VIEW_SELECTNONE, OnViewSelectNone)
ON_COMMAND(ID_TOOLS_TRANSFERTYPE, OnToolsTransferType)
ON_COMMAND(ID_TOOLS_PASSIVEMODE, OnToolsPassiveMode)
ON_COMMAND(ID_TOOLS_SENDCOMMAND, OnToolsSendCommand)
ON_COMMAND(ID_TOOLS_SETTINGS, OnToolsSettings)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_CHANGE_VIEW, OnChangeView)
ON_COMMAND(ID_PARENT_DIRECTORY, OnParentDirectory)
ON_COMMAND(ID_CONTEXT_RECEIVE, OnContextReceive)
ON_COMMAND(ID_CONTEXT_SEND, OnContextSend)
ON_COMMAND(ID_TRANSFER_TYPE, OnToolsTransferType)
ON_COMMAND(ID_RESUME_MODE, OnResumeMode)
ON_UPDATE_COMMAND_UI(ID_FILE_OPENSITE, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_MIRRORSITE, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_ADDRESSBOOK, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_RECONNECT, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_CLOSESITE, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_NEWFOLDER, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_RENAME, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_CHMOD, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_DELETE, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_VIEW_REMOTE, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_VIEW_LOCAL, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_VIEW_HISTORY, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_VIEW_REFRESH, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_VIEW_MULTISELECT, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_VIEW_SELECTALL, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_VIEW_INVERTSELECTION, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_VIEW_SELECTNONE, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_TOOLS_TRANSFERTYPE, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_TOOLS_PASSIVEMODE, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_TOOLS_SENDCOMMAND, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_TOOLS_SETTINGS, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_CHANGE_VIEW, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_PARENT_DIRECTORY, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_CONTEXT_RECEIVE, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_CONTEXT_SEND, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_TRANSFER_TYPE, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ID_RESUME_MODE, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(IDC_PATH_TEXT, OnUpdatePathText)
END_MESSAGE_MAP()

CDirListViewEx* CTolvFTPApp::ActiveFilePane() const {
    CFTPDoc* document = GetFtpDoc();
    if (document == nullptr)
        return nullptr;
    switch (document->GetActivePane()) {
    case kRemotePaneId:
        return document->GetRemoteView();
    case kLocalPaneId:
        return document->GetLocalView();
    default:
        return nullptr;
    }
}

CommandContext CTolvFTPApp::ReadCommandContext() const {
    CommandContext context;
    CFTPDoc* document = GetFtpDoc();
    if (document == nullptr)
        return context;
    context.busy = document->IsBusy();
    context.connected = document->IsConnected();
    context.loggedInOnce = document->HasLoggedInOnce();
    context.mirror = document->IsMirrorOn();
    context.ascii = document->IsAscii();
    context.passive = document->IsPassive();
    context.resume = document->IsResume();
    context.activePane = document->GetActivePane();
    if (CRemoteListView* remote = document->GetRemoteView())
        context.remoteSelected = remote->GetSelectedCount();
    if (CLocalListView* local = document->GetLocalView())
        context.localSelected = local->GetSelectedCount();
    if (CDirListViewEx* pane = ActiveFilePane()) {
        context.activeSelected = pane->GetSelectedCount();
        context.activeMultiSelect = pane->IsMultiSelect();
    }
    return context;
}

void CTolvFTPApp::OnUpdateCommand(CCmdUI* cmdUI) {
    CommandState state;
    if (!GetCommandState(cmdUI->m_nID, ReadCommandContext(), state))
        return;
    cmdUI->Enable(state.enabled);
    if (state.checked >= 0)
        cmdUI->SetCheck(state.checked);
}

void CTolvFTPApp::OnUpdatePathText(CCmdUI* cmdUI) {
    UpdatePathText(cmdUI, m_pMainWnd, GetFtpDoc());
}

void CTolvFTPApp::RunQueue(CFTPDoc& document) {
    document.SetInteractive(TRUE);
    document.ProcessQueue();
}

void CTolvFTPApp::OnFileOpenSite() {
    if (CFTPDoc* document = GetFtpDoc())
        RunOpenSiteCommand(*document, m_pMainWnd);
}

void CTolvFTPApp::OnFileMirrorSite() {
    CFTPDoc* document = GetFtpDoc();
    CConnectRequest request;
    // Mirror mode reports no failures: StartMirror leaves the document not interactive.
    if (document != nullptr && RunMirrorSiteCommand(m_pMainWnd, request))
        document->StartMirror(request);
}

void CTolvFTPApp::OnFileAddressBook() {
    if (CFTPDoc* document = GetFtpDoc())
        RunAddressBookCommand(*document, m_pMainWnd);
}

void CTolvFTPApp::OnFileReconnect() {
    if (CFTPDoc* document = GetFtpDoc()) {
        document->SetInteractive(TRUE);
        document->Reconnect();
    }
}

void CTolvFTPApp::OnFileCloseSite() {
    if (CFTPDoc* document = GetFtpDoc()) {
        document->SetMirrorOn(FALSE);
        document->Disconnect(TRUE);
    }
}

void CTolvFTPApp::OnFileNewFolder() {
    if (CFTPDoc* document = GetFtpDoc())
        RunNewFolderCommand(*document, m_pMainWnd);
}

void CTolvFTPApp::OnFileRename() {
    CFTPDoc* document = GetFtpDoc();
    CDirListViewEx* pane = ActiveFilePane();
    if (document != nullptr && pane != nullptr && pane->GetSelectedCount() == 1)
        RunRenameCommand(*document, pane->GetSelectedItemName(0), m_pMainWnd);
}

void CTolvFTPApp::OnFileChmod() {
    CFTPDoc* document = GetFtpDoc();
    CRemoteListView* remote = document != nullptr ? document->GetRemoteView() : nullptr;
    if (remote == nullptr || remote->GetSelectedCount() != 1)
        return;
    FileItem selected;
    selected.name = remote->GetSelectedItemName(0);
    selected.type = remote->GetSelectedItemType(0);
    selected.permissions = remote->GetSelectedItemPermissions(0);
    RunChmodCommand(*document, selected, m_pMainWnd);
}

void CTolvFTPApp::OnFileDelete() {
    CFTPDoc* document = GetFtpDoc();
    if (document == nullptr ||
        FtpMessageBox(CString(u"Delete file(s)?"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (document->GetActivePane() == kRemotePaneId) {
        document->QueueRemoteDelete();
        document->QueueRemoteList();
    } else {
        document->QueueLocalDelete();
        document->QueueLocalRefresh();
    }
    RunQueue(*document);
}

void CTolvFTPApp::OnViewRemote() {
    if (CFTPDoc* document = GetFtpDoc())
        document->SwitchView(kRemotePaneId);
}

void CTolvFTPApp::OnViewLocal() {
    if (CFTPDoc* document = GetFtpDoc())
        document->SwitchView(kLocalPaneId);
}

void CTolvFTPApp::OnViewHistory() {
    if (CFTPDoc* document = GetFtpDoc())
        document->SwitchView(kHistoryPaneId);
}

void CTolvFTPApp::OnViewRefresh() {
    CFTPDoc* document = GetFtpDoc();
    if (document == nullptr)
        return;
    if (document->GetActivePane() == kRemotePaneId)
        document->QueueRemoteList();
    else
        document->QueueLocalRefresh();
    RunQueue(*document);
}

void CTolvFTPApp::OnViewMultiSelect() {
    CFTPDoc* document = GetFtpDoc();
    if (document == nullptr || document->GetLocalView() == nullptr ||
        document->GetRemoteView() == nullptr)
        return;
    const BOOL on = !document->GetLocalView()->IsMultiSelect();
    document->GetLocalView()->SetMultiSelect(on);
    document->GetRemoteView()->SetMultiSelect(on);
}

void CTolvFTPApp::SelectItems(int mode) {
    CFTPDoc* document = GetFtpDoc();
    if (document == nullptr)
        return;
    if (document->GetActivePane() == kRemotePaneId)
        document->QueueRemoteSelect(mode);
    else
        document->QueueLocalSelect(mode);
    RunQueue(*document);
}

void CTolvFTPApp::OnViewSelectAll() {
    SelectItems(SELECT_ALL);
}

void CTolvFTPApp::OnViewInvertSelection() {
    SelectItems(SELECT_INVERT);
}

void CTolvFTPApp::OnViewSelectNone() {
    SelectItems(SELECT_NONE);
}

void CTolvFTPApp::OnToolsTransferType() {
    CFTPDoc* document = GetFtpDoc();
    if (document == nullptr)
        return;
    document->QueueToggleAscii();
    RunQueue(*document);
    SyncTransferTypeButton();
}

void CTolvFTPApp::OnToolsPassiveMode() {
    if (CFTPDoc* document = GetFtpDoc()) {
        document->QueueTogglePassive();
        RunQueue(*document);
    }
}

void CTolvFTPApp::OnResumeMode() {
    if (CFTPDoc* document = GetFtpDoc()) {
        document->QueueToggleResume();
        RunQueue(*document);
    }
}

void CTolvFTPApp::OnToolsSendCommand() {
    if (CFTPDoc* document = GetFtpDoc())
        RunSendCommand(*document, m_pMainWnd);
}

void CTolvFTPApp::OnToolsSettings() {
    if (CFTPDoc* document = GetFtpDoc())
        RunSettingsCommand(*document, m_pMainWnd);
}

void CTolvFTPApp::OnAppAbout() {
    CFtpAboutDlg dialog(m_pMainWnd);
    dialog.DoModal();
}

void CTolvFTPApp::OnChangeView() {
    CFTPDoc* document = GetFtpDoc();
    if (document == nullptr)
        return;
    switch (document->GetActivePane()) {
    case kRemotePaneId:
        document->SwitchView(kLocalPaneId);
        break;
    case kLocalPaneId:
        document->SwitchView(kHistoryPaneId);
        break;
    default:
        document->SwitchView(kRemotePaneId);
        break;
    }
}

void CTolvFTPApp::OnParentDirectory() {
    CFTPDoc* document = GetFtpDoc();
    CDirListViewEx* pane = ActiveFilePane();
    if (document == nullptr || pane == nullptr)
        return;
    const CString path = pane->MakeChildPath(CString(u".."));
    if (document->GetActivePane() == kLocalPaneId) {
        document->QueueLocalCwd(path, TRUE);
        document->QueueLocalRefresh();
    } else {
        document->QueueRemoteCwd(path, TRUE);
        document->QueueRemoteList();
    }
    RunQueue(*document);
}

void CTolvFTPApp::Transfer(BOOL upload) {
    CFTPDoc* document = GetFtpDoc();
    if (document == nullptr)
        return;
    const int writeMode = GetSettingInt(u"WriteMode");
    document->SwitchView(kHistoryPaneId);
    document->SetWriteMode(writeMode);
    document->SetInteractive(TRUE);
    if (upload)
        document->QueueUpload();
    else
        document->QueueDownload();
    document->QueueRemoteList();
    document->QueueLocalRefresh();
    document->ProcessQueue();
}

void CTolvFTPApp::OnContextReceive() {
    Transfer(FALSE);
}

void CTolvFTPApp::OnContextSend() {
    Transfer(TRUE);
}
