#include "ftp/client/ClientCommands.h"

#include "ftp/client/ConnectDialogs.h"
#include "ftp/client/FileOpDialogs.h"
#include "ftp/client/LocalListView.h"
#include "ftp/client/MirrorDialogs.h"
#include "ftp/client/OptionsSheet.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/client/RenameDlg.h"
#include "ftp/engine/DeviceFiles.h"
#include "ftp/engine/FTPDoc.h"
#include "ftp/engine/FtpMessageBox.h"
#include "ftp/engine/PropertyMap.h"
#include "ftp/engine/Settings.h"

namespace {

BOOL HoldsSeparator(const CString& text) {
    return text.Find(u'/') >= 0 || text.Find(u'\\') >= 0;
}

BOOL RemoteActive(const CFTPDoc& document) {
    return document.GetActivePane() == kRemotePaneId;
}

// The file pane that is active: the remote one when it is, else the local one.
const CDirHistory& ActiveFilePane(const CFTPDoc& document) {
    if (RemoteActive(document))
        return *document.GetRemoteView();
    return *document.GetLocalView();
}

void RunInteractive(CFTPDoc& document) {
    document.SetInteractive(TRUE);
    document.ProcessQueue();
}

} // namespace

void RunOpenSiteCommand(CFTPDoc& document, CWnd* owner) {
    COpenDlg dialog(owner);
    if (dialog.DoModal() != IDOK)
        return;
    document.SetInteractive(TRUE);
    document.ConnectTo(MakeOpenRequest(dialog));
}

void RunAddressBookCommand(CFTPDoc& document, CWnd* owner) {
    CAddressBookDlg dialog(owner);
    if (dialog.DoModal() != IDOK || !dialog.m_chosen)
        return;
    document.SetInteractive(TRUE);
    document.ConnectTo(dialog.m_request);
}

void RunNewFolderCommand(CFTPDoc& document, CWnd* owner) {
    CNewFolderDlg dialog(owner);
    dialog.SetName(u"New Folder");
    if (dialog.DoModal() != IDOK)
        return;
    CString name = dialog.GetName();
    if (!HoldsSeparator(name)) {
        const CDirHistory& pane = ActiveFilePane(document);
        name = pane.NormalizePath(pane.NormalizePath(pane.GetCurrentPath()) + name);
    }
    if (RemoteActive(document)) {
        document.QueueRemoteMkdir(name);
        document.QueueRemoteList();
    } else {
        document.QueueLocalMkdir(name);
        document.QueueLocalRefresh();
    }
    RunInteractive(document);
}

void RunRenameCommand(CFTPDoc& document, const CString& selectedName, CWnd* owner) {
    CRenameDlg dialog(owner);
    dialog.SetName(selectedName);
    if (dialog.DoModal() != IDOK)
        return;
    const CString name = dialog.GetName();
    if (HoldsSeparator(name) || !IsValidPath(name, u'\\')) {
        FtpMessageBox(u"Invalid filename specified.", MB_OK | MB_ICONSTOP);
        return;
    }
    if (RemoteActive(document)) {
        document.QueueRemoteRename(name, selectedName);
        document.QueueRemoteList();
    } else {
        const CString folder = document.GetLocalView()->GetCurrentPath();
        document.QueueLocalRename(folder + name, folder + selectedName);
        document.QueueLocalRefresh();
    }
    RunInteractive(document);
}

void RunChmodCommand(CFTPDoc& document, const FileItem& selected, CWnd* owner) {
    CChmodDlg dialog(owner);
    dialog.SetPermissions(selected.permissions);
    if (dialog.DoModal() != IDOK)
        return;
    document.QueueRawCommand(CString(u"SITE CHMOD ") + dialog.GetOctal() + u" " + selected.name);
    document.QueueRemoteList();
    RunInteractive(document);
}

void RunSendCommand(CFTPDoc& document, CWnd* owner) {
    CCommandDlg dialog(owner);
    if (dialog.DoModal() != IDOK)
        return;
    // A server may never answer an empty line, which would hold the queue for ever.
    CString trimmed = dialog.GetCommand();
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return;
    document.QueueRawCommand(dialog.GetCommand());
    RunInteractive(document);
}

BOOL RunMirrorSiteCommand(CWnd* owner, CConnectRequest& request) {
    CMirrorDlg dialog(owner);
    if (dialog.DoModal() != IDOK || dialog.m_site == -1)
        return FALSE;
    request = dialog.m_request;
    request.m_localFolder = GetSetting(u"DirectoryLocal");
    request.m_mirrorInterval = dialog.m_minutes * 60;
    request.m_writeMode = dialog.m_mode;
    return TRUE;
}

void RunSettingsCommand(CFTPDoc& document, CWnd* owner) {
    COptionsSheet sheet(owner);
    if (sheet.DoModal() != IDOK)
        return;
    SaveSettings();
    document.SetSkipAllo(GetSetting(u"SkipALLO") == u"true");
}
