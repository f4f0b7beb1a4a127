// The document's command queue: its primitives, the composite sequences the commands append,
// the run step and the local records that act at once.
#include "ftp/client/LocalListView.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/engine/FTPDoc.h"

#include <algorithm>

void CFTPDoc::QueueCommand(int code) {
    m_queue.emplace_back(code);
}

void CFTPDoc::QueueCommand(const CFtpCommand& command) {
    m_queue.push_back(command);
}

void CFTPDoc::QueueCommandAt(INT_PTR index, int code) {
    QueueCommandAt(index, CFtpCommand(code));
}

void CFTPDoc::QueueCommandAt(INT_PTR index, const CFtpCommand& command) {
    if (index >= GetCommandCount()) {
        m_queue.push_back(command);
        return;
    }
    m_queue.insert(m_queue.begin() + (index < 0 ? 0 : index), command);
}

CFtpCommand CFTPDoc::PopCommand() {
    if (m_queue.empty())
        return CFtpCommand();
    CFtpCommand head = std::move(m_queue.front());
    m_queue.pop_front();
    return head;
}

CFtpCommand& CFTPDoc::GetCommand(INT_PTR index) {
    return m_queue[static_cast<size_t>(index)];
}

BOOL CFTPDoc::HasCommand(int code) const {
    return CountCommands(code) > 0;
}

int CFTPDoc::CountCommands(int code) const {
    return static_cast<int>(std::count_if(
        m_queue.begin(), m_queue.end(), [code](const CFtpCommand& c) { return c.m_code == code; }));
}

void CFTPDoc::RemoveCommands(int code) {
    std::erase_if(m_queue, [code](const CFtpCommand& c) { return c.m_code == code; });
}

void CFTPDoc::ClearQueue() {
    m_queue.clear();
}

void CFTPDoc::ProcessQueue() {
    if (m_runningQueue) {
        m_runQueueAgain = TRUE;
        return;
    }
    m_runningQueue = TRUE;
    do {
        m_runQueueAgain = FALSE;
        RunHead();
    } while (m_runQueueAgain);
    m_runningQueue = FALSE;
}

void CFTPDoc::RunHead() {
    if (m_queue.empty())
        return;
    if (m_awaitingReply || m_transferRunning)
        return;
    const int code = m_queue.front().m_code;
    // A protocol record that reaches the head without a control connection can never get a
    // reply: it is dropped, so that the local steps behind it still run.
    if (IsProtocolCommand(code) && !m_connected) {
        PopCommand();
        m_runQueueAgain = TRUE;
        return;
    }
    switch (code) {
    case CMD_USER:
        return SendUser();
    case CMD_PASS:
        return SendPass();
    case CMD_ACCT:
        return SendAcct();
    case CMD_SYST:
        return SendSyst();
    case CMD_TYPE:
        return SendType();
    case CMD_DATAPORT:
        return SendDataPort();
    case CMD_LIST:
        return SendList();
    case CMD_LOCAL_REFRESH:
        return RunLocalRefresh();
    case CMD_CWD:
        return SendCwd();
    case CMD_MKD:
        return SendMkd();
    case CMD_LOCAL_CWD:
        return RunLocalCwd();
    case CMD_DELE:
        return SendDele();
    case CMD_RMD:
        return SendRmd();
    case CMD_RNFR:
        return SendRnfr();
    case CMD_RNTO:
        return SendRnto();
    case CMD_HISTORY_NEXT_CWD:
        return RunHistoryNextCwd();
    case CMD_TOGGLE_RESUME:
        return RunToggleResume();
    case CMD_TOGGLE_PASSIVE:
        return RunTogglePassive();
    case CMD_END_BATCH:
        return RunEndBatch();
    case CMD_ABOR:
        return SendAbor();
    case CMD_TOGGLE_ASCII:
        return RunToggleAscii();
    case CMD_RAW:
        return SendRaw();
    case CMD_QUIT:
        return SendQuit();
    case CMD_AUTH_SSL:
        return SendAuthSsl();
    case CMD_PWD:
        return SendPwd();
    case CMD_RETR:
        StartDownload(m_queue.front());
        return;
    case CMD_STOR:
        StartUpload(m_queue.front(), FALSE);
        return;
    case CMD_APPE:
        StartUpload(m_queue.front(), TRUE);
        return;
    case CMD_REST:
        return SendRest();
    case CMD_ALLO:
        return SendAllo();
    case CMD_LOCAL_MKDIR:
        return RunLocalMkdir();
    case CMD_EXPAND_DOWNLOAD:
        return RunExpandDownload();
    case CMD_EXPAND_UPLOAD:
        return RunExpandUpload();
    case CMD_EXPAND_DELETE:
        return RunExpandDelete();
    case CMD_LOCAL_DELETE:
        return RunLocalDelete();
    case CMD_LOCAL_RENAME:
        return RunLocalRename();
    case CMD_REMOTE_SELECT_ALL:
        return RunRemoteSelect(SELECT_ALL);
    case CMD_LOCAL_SELECT_ALL:
        return RunLocalSelect(SELECT_ALL);
    case CMD_REMOTE_SELECT_NONE:
        return RunRemoteSelect(SELECT_NONE);
    case CMD_LOCAL_SELECT_NONE:
        return RunLocalSelect(SELECT_NONE);
    case CMD_REMOTE_SELECT_INVERT:
        return RunRemoteSelect(SELECT_INVERT);
    case CMD_LOCAL_SELECT_INVERT:
        return RunLocalSelect(SELECT_INVERT);
    default:
        // The greeting waits for the server's first reply; unused codes do nothing.
        return;
    }
}

void CFTPDoc::QueueRemoteList() {
    QueueCommand(CMD_DATAPORT);
    QueueCommand(CMD_LIST);
}

void CFTPDoc::QueueLocalRefresh() {
    QueueCommand(CMD_LOCAL_REFRESH);
}

void CFTPDoc::QueueRemoteCwd(const CString& path, BOOL recordInHistory) {
    if (IsBusy())
        return;
    if (recordInHistory)
        QueueCommand(CMD_HISTORY_NEXT_CWD);
    QueueCommand(CFtpCommand(CMD_CWD, path));
}

void CFTPDoc::QueueLocalCwd(const CString& path, BOOL recordInHistory) {
    if (recordInHistory)
        QueueCommand(CMD_HISTORY_NEXT_CWD);
    QueueCommand(CFtpCommand(CMD_LOCAL_CWD, path));
}

void CFTPDoc::QueueRemoteMkdir(const CString& name) {
    QueueCommand(CFtpCommand(CMD_MKD, name));
}

void CFTPDoc::QueueLocalMkdir(const CString& path) {
    QueueCommand(CFtpCommand(CMD_LOCAL_MKDIR, path));
}

void CFTPDoc::QueueDownload() {
    QueueCommand(CMD_EXPAND_DOWNLOAD);
    QueueCommand(CMD_END_BATCH);
}

void CFTPDoc::QueueUpload() {
    QueueCommand(CMD_EXPAND_UPLOAD);
    QueueCommand(CMD_END_BATCH);
}

void CFTPDoc::QueueRemoteDelete() {
    QueueCommand(CMD_EXPAND_DELETE);
    QueueCommand(CMD_END_BATCH);
}

void CFTPDoc::QueueLocalDelete() {
    QueueCommand(CMD_LOCAL_DELETE);
}

void CFTPDoc::QueueRemoteRename(const CString& newName, const CString& oldName) {
    QueueCommand(CFtpCommand(CMD_RNFR, oldName));
    QueueCommand(CFtpCommand(CMD_RNTO, newName));
    QueueCommand(CMD_END_BATCH);
}

void CFTPDoc::QueueLocalRename(const CString& newPath, const CString& oldPath) {
    CFtpCommand rename(CMD_LOCAL_RENAME, oldPath);
    rename.m_secondText = newPath;
    QueueCommand(rename);
}

void CFTPDoc::QueueRawCommand(const CString& line) {
    CFtpCommand raw(CMD_RAW);
    raw.m_secondText = line;
    QueueCommand(raw);
}

void CFTPDoc::QueueRemoteSelect(int mode) {
    if (mode == 1)
        return QueueCommand(CMD_REMOTE_SELECT_ALL);
    if (mode == 2)
        return QueueCommand(CMD_REMOTE_SELECT_INVERT);
    QueueCommand(CMD_REMOTE_SELECT_NONE);
}

void CFTPDoc::QueueLocalSelect(int mode) {
    if (mode == 1)
        return QueueCommand(CMD_LOCAL_SELECT_ALL);
    if (mode == 2)
        return QueueCommand(CMD_LOCAL_SELECT_INVERT);
    QueueCommand(CMD_LOCAL_SELECT_NONE);
}

void CFTPDoc::QueueToggleAscii() {
    QueueCommand(CMD_TOGGLE_ASCII);
    if (m_connected)
        QueueCommand(CMD_TYPE);
}

void CFTPDoc::QueueTogglePassive() {
    QueueCommand(CMD_TOGGLE_PASSIVE);
}

void CFTPDoc::QueueToggleResume() {
    QueueCommand(CMD_TOGGLE_RESUME);
}

void CFTPDoc::RemoteHistoryBack() {
    CRemoteListView* pane = GetRemoteView();
    pane->SetHistoryIndex(pane->GetHistoryIndex() - 1);
    QueueCommand(CFtpCommand(CMD_CWD, pane->GetHistoryEntry(pane->GetHistoryIndex())));
    QueueRemoteList();
}

void CFTPDoc::RemoteHistoryForward() {
    CRemoteListView* pane = GetRemoteView();
    pane->SetHistoryIndex(pane->GetHistoryIndex() + 1);
    QueueCommand(CFtpCommand(CMD_CWD, pane->GetHistoryEntry(pane->GetHistoryIndex())));
    QueueRemoteList();
}

void CFTPDoc::LocalHistoryBack() {
    CLocalListView* pane = GetLocalView();
    pane->SetHistoryIndex(pane->GetHistoryIndex() - 1);
    QueueCommand(CFtpCommand(CMD_LOCAL_CWD, pane->GetHistoryEntry(pane->GetHistoryIndex())));
    QueueLocalRefresh();
}

void CFTPDoc::LocalHistoryForward() {
    CLocalListView* pane = GetLocalView();
    pane->SetHistoryIndex(pane->GetHistoryIndex() + 1);
    QueueCommand(CFtpCommand(CMD_LOCAL_CWD, pane->GetHistoryEntry(pane->GetHistoryIndex())));
    QueueLocalRefresh();
}

void CFTPDoc::RunLocalRefresh() {
    PopCommand();
    GetLocalView()->Refresh();
    ProcessQueue();
}

void CFTPDoc::RunLocalCwd() {
    CLocalListView* pane = GetLocalView();
    pane->SetLocalPath(pane->ResolvePathWord(m_queue[0].m_text));
    if (m_recordNextCwd)
        pane->PushHistory(pane->GetCurrentPath());
    PopCommand();
    m_recordNextCwd = FALSE;
    ProcessQueue();
}

void CFTPDoc::RunHistoryNextCwd() {
    PopCommand();
    m_recordNextCwd = TRUE;
    ProcessQueue();
}

void CFTPDoc::RunToggleResume() {
    PopCommand();
    m_resume = !m_resume;
    ProcessQueue();
}

void CFTPDoc::RunTogglePassive() {
    PopCommand();
    m_passive = !m_passive;
    ProcessQueue();
}

void CFTPDoc::RunToggleAscii() {
    PopCommand();
    m_ascii = !m_ascii;
    ProcessQueue();
}
