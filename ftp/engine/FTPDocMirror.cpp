// Mirror mode: one remote folder and its tree copied into a local folder at a fixed interval.
// Each run is an ordinary connection built from the queue; between runs the status pane counts
// down, and every way a run ends (QUIT, a lost or failed connection) comes back to it.
#include "ftp/client/RemoteListView.h"
#include "ftp/client/StatusView.h"
#include "ftp/engine/ConnectRequest.h"
#include "ftp/engine/FTPDoc.h"

void CFTPDoc::StartMirror(const CConnectRequest& request) {
    m_host = request.m_address;
    m_portText = request.m_port;
    m_user = request.m_userName;
    m_password = request.m_password;
    m_account = request.m_account;
    m_automation = request.m_automationFlags;
    m_fileName = request.m_fileName;
    m_mirrorLocalFolder = request.m_localFolder;
    m_mirrorRemoteFolder = request.m_remoteFolder;
    m_mirrorInterval = request.m_mirrorInterval;
    m_writeMode = request.m_writeMode;
    m_mirrorOn = TRUE;
    m_interactive = FALSE;
    WaitForMirror();
}

void CFTPDoc::WaitForMirror() {
    CStatusView* status = GetStatusView();
    status->m_countdown = TRUE;
    status->m_countdownLength = m_mirrorInterval;
    status->SetName(m_host + CString(u":") + m_portText);
    status->SetStatus(CString(u"Waiting... (Mirror Mode)"));
    status->EnableCancel(TRUE);
    ShowStatusView();
}

void CFTPDoc::RunMirrorCycle() {
    // One run at a time, and none after mirror mode ended.
    if (!m_mirrorOn || m_connected)
        return;
    GetRemoteView()->SetCurrentPath(m_mirrorRemoteFolder);
    if (!Reconnect()) {
        // Nothing could start: the next try waits a whole interval, not the next tick.
        WaitForMirror();
        return;
    }
    QueueCommand(CMD_HISTORY_NEXT_CWD);
    QueueCommand(CFtpCommand(CMD_LOCAL_CWD, m_mirrorLocalFolder));
    QueueCommand(CMD_LOCAL_REFRESH);
    QueueCommand(CMD_REMOTE_SELECT_ALL);
    QueueDownload();
    Disconnect(FALSE);
}
