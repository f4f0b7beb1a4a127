// The FTP engine and the one document of the FTP client: the command queue, the control, data
// and listen connections, login and the routing of every socket message. Everything here runs
// on the user-interface thread; the socket layer and the resolver only post window messages.
#pragma once

#include "ftp/client/TolvFTPDoc.h"
#include "ftp/engine/FileItem.h"
#include "ftp/engine/FtpCommand.h"
#include "ftp/engine/FtpSocket.h"
#include "ftp/engine/SearchBuffer.h"
#include "ftp/engine/TransferStream.h"

#include <deque>
#include <memory>
#include <string>

class CConnectRequest;
class CDataReceiver;

// Texts of the engine's messages, with their string ids.
inline constexpr UINT IDS_CONNECTION_FAILED = 65015;
inline constexpr UINT IDS_CONNECTION_REFUSED = 65016;
inline constexpr UINT IDS_USERNAME_INVALID = 65017;
inline constexpr UINT IDS_PASSWORD_INVALID = 65018;
inline constexpr UINT IDS_OPERATION_FAILED = 65032;
inline constexpr UINT IDS_SECURE_FAILED = 65033;
LPCWSTR EngineString(UINT id);

// A private message of the message window: every socket message for the socket in lParam that
// was posted before this one belongs to a connection that the document has closed since.
inline constexpr UINT WM_SOCKET_FENCE = WM_USER + 4600;

// Bits of a connection request's automation flags.
inline constexpr DWORD AUTO_UPLOAD_STOR = 0x01;
inline constexpr DWORD AUTO_DOWNLOAD = 0x02;
inline constexpr DWORD AUTO_BINARY = 0x04;
inline constexpr DWORD AUTO_PASSIVE = 0x08;
inline constexpr DWORD AUTO_RESUME = 0x10;
inline constexpr DWORD AUTO_RESULT = 0x20;
inline constexpr DWORD AUTO_UPLOAD_APPE = 0x40;
inline constexpr DWORD AUTO_QUIT = 0x80;

// The control connection's pending output: one fixed block with the pending bytes at its front.
class CSendBuffer : public CSearchBuffer {
public:
    // Copies the bytes behind the pending ones; FALSE (nothing copied) when they do not fit.
    BOOL Append(const void* bytes, UINT count);
    // Removes count bytes from the front; FALSE when fewer are pending.
    BOOL Consume(UINT count);
    void Clear() { m_pending = 0; }
    void Free() override;
    UINT GetPending() const { return m_pending; }

private:
    UINT m_pending = 0;
};

class CFTPDoc : public CTolvFTPDoc {
    DECLARE_DYNCREATE(CFTPDoc)
public:
    static constexpr int kReplyBufferSize = 8192;
    static constexpr UINT kSendBufferSize = 8192;

    CFTPDoc();
    ~CFTPDoc() override;

    // Creation defaults; FALSE when the base fails or the send buffer cannot be reserved.
    BOOL OnNewDocument() override;
    BOOL SwitchView(UINT paneId) override;
    BOOL SaveModified() override { return TRUE; }

    // Queue primitives (index 0 is the head, the record that runs or awaits its reply).
    void QueueCommand(int code);
    void QueueCommand(const CFtpCommand& command);
    void QueueCommandAt(INT_PTR index, int code);
    void QueueCommandAt(INT_PTR index, const CFtpCommand& command);
    CFtpCommand PopCommand();
    CFtpCommand& GetCommand(INT_PTR index);
    INT_PTR GetCommandCount() const { return static_cast<INT_PTR>(m_queue.size()); }
    BOOL HasCommand(int code) const;
    int CountCommands(int code) const;
    void RemoveCommands(int code);
    void ClearQueue();
    // Runs the head when no reply is awaited and no data connection is in use.
    void ProcessQueue();

    // Composite sequences: each only appends.
    void QueueRemoteList();
    void QueueLocalRefresh();
    void QueueRemoteCwd(const CString& path, BOOL recordInHistory);
    void QueueLocalCwd(const CString& path, BOOL recordInHistory);
    void QueueRemoteMkdir(const CString& name);
    void QueueLocalMkdir(const CString& path);
    void QueueDownload();
    void QueueUpload();
    void QueueRemoteDelete();
    void QueueLocalDelete();
    void QueueRemoteRename(const CString& newName, const CString& oldName);
    void QueueLocalRename(const CString& newPath, const CString& oldPath);
    void QueueRawCommand(const CString& line);
    void QueueRemoteSelect(int mode);
    void QueueLocalSelect(int mode);
    void QueueToggleAscii();
    void QueueTogglePassive();
    void QueueToggleResume();
    void RemoteHistoryBack();
    void RemoteHistoryForward();
    void LocalHistoryBack();
    void LocalHistoryForward();

    // Connecting and login.
    BOOL Connect(const CString& host, const CString& portText, const CString& user,
                 const CString& password, const CString& account, const CString& remoteFolder,
                 DWORD automation, const CString& fileName, DWORD offset);
    BOOL ConnectTo(const CConnectRequest& request);
    BOOL Reconnect();
    // One mirror run: reconnects to the mirror folder, brings the local pane to the target
    // folder, downloads everything and quits. Started by the status pane's countdown.
    virtual void RunMirrorCycle();
    void OnHostResolved(BOOL success);

    // The control connection's text layer.
    // Sends one command line; FALSE when it was not sent (not connected, or the connection
    // failed because the line does not fit the send buffer).
    BOOL SendCommand(const CString& text, BOOL log);
    void LogLine(const CString& text, BOOL sent);
    void OnReply(const CString& line);

    // State, cancelling and closing.
    BOOL IsBusy() const;
    void CloseConnections(BOOL clearQueue);
    void CancelTransfer(CFtpSocket* socket);
    void AbortQueue();
    void Disconnect(BOOL abort);
    void CloseTransferView();
    // A stream of the running transfer lost bytes (a local read or write failed): the pane
    // shows "Failed!", the transfer is aborted and no completion is reported.
    void FailTransfer();

    // Socket messages, called by the message window in arrival order.
    void OnSocketConnect(BOOL success, CFtpSocket* socket);
    void OnSocketAccept(CFtpSocket* socket);
    void OnSocketSend(CFtpSocket* socket);
    void OnSocketReceive(CFtpSocket* socket);
    void OnSocketClose(CFtpSocket* socket);
    void OnTick();
    // Hands one posted message to its handler; messages of connections closed since they were
    // posted are dropped here. Returns FALSE for a message that is not a socket message.
    BOOL HandleSocketMessage(UINT message, LPARAM lParam);

    // Panes registered for a socket's messages.
    void AddDataReceiver(CDataReceiver* pane, CFtpSocket* socket);
    void RemoveDataReceiver(CFtpSocket* socket);
    BOOL ForwardSocketMessage(CFtpSocket* socket, UINT message);

    void ShowStatusView();
    void ShowTransferView();

    // Mirror mode: one remote folder copied into a local folder again and again. StartMirror
    // takes the request's site and login, its remote and local folders, its interval in seconds
    // and its write mode, leaves failures unreported and waits on the status pane's countdown.
    void StartMirror(const CConnectRequest& request);
    // Shows the countdown to the next mirror run.
    void WaitForMirror();
    const CString& GetMirrorLocalFolder() const { return m_mirrorLocalFolder; }
    const CString& GetMirrorRemoteFolder() const { return m_mirrorRemoteFolder; }
    int GetMirrorInterval() const { return m_mirrorInterval; }

    // Transfers: run steps of CMD_RETR, CMD_STOR and CMD_APPE; nonzero when a command was sent
    // or records were spliced in front.
    BOOL StartDownload(CFtpCommand& record);
    BOOL StartUpload(CFtpCommand& record, BOOL append);
    // Asks for a name in the rename dialog; FALSE when it was cancelled.
    virtual BOOL PromptForName(CString& name);

    // Read access for the panes, the frame and tests.
    BOOL IsConnected() const { return m_connected; }
    BOOL IsLoggedIn() const { return m_loggedIn; }
    // A login has succeeded earlier in this document (closing does not clear it).
    BOOL HasLoggedInOnce() const { return m_loggedInOnce; }
    BOOL IsAscii() const { return m_ascii; }
    BOOL IsPassive() const { return m_passive; }
    BOOL IsResume() const { return m_resume; }
    BOOL IsAwaitingReply() const { return m_awaitingReply; }
    BOOL IsTransferRunning() const { return m_transferRunning; }
    BOOL IsDataPrepared() const { return m_dataPrepared; }
    BOOL IsInteractive() const { return m_interactive; }
    BOOL IsBatch() const { return m_batch; }
    BOOL IsMirrorOn() const { return m_mirrorOn; }
    void SetInteractive(BOOL interactive) { m_interactive = interactive; }
    void SetMirrorOn(BOOL on) { m_mirrorOn = on; }
    void SetBatch(BOOL batch) { m_batch = batch; }
    void SetAwaitingReply(BOOL awaiting) { m_awaitingReply = awaiting; }
    void SetTransferRunning(BOOL running) { m_transferRunning = running; }
    void SetConnected(BOOL connected) { m_connected = connected; }
    void SetPassive(BOOL passive) { m_passive = passive; }
    int GetWriteMode() const { return m_writeMode; }
    void SetWriteMode(int mode) { m_writeMode = mode; }
    BOOL IsSkipAllo() const { return m_skipAllo; }
    void SetSkipAllo(BOOL skip) { m_skipAllo = skip; }
    void SetAscii(BOOL ascii) { m_ascii = ascii; }
    const CString& GetBatchResultText() const { return m_batchResultText; }
    BOOL IsBatchError() const { return m_batchError; }
    CLocalFileStream& LocalStream() { return m_localStream; }
    CDataChannelStream& DataStream() { return m_dataStream; }
    const CString& GetHost() const { return m_host; }
    CFtpSocket& ControlSocket() { return m_controlSocket; }
    CFtpSocket& DataSocket() { return m_dataSocket; }
    CFtpSocket& ListenSocket() { return m_listenSocket; }

protected:
    CFTPDoc* EngineDocument() override { return this; }

private:
    // Run steps of the local records.
    void RunLocalRefresh();
    void RunLocalCwd();
    void RunHistoryNextCwd();
    void RunToggleResume();
    void RunTogglePassive();
    void RunToggleAscii();
    void RunEndBatch();
    void RunRemoteSelect(int mode);
    void RunLocalSelect(int mode);
    void RunLocalMkdir();
    void RunLocalDelete();
    void RunLocalRename();

    // Expansion of a pane's selection into blocks of records spliced in at the head.
    void RunExpandDownload();
    void RunExpandUpload();
    void RunExpandDelete();
    // depth is how many folders below the batch's start the expanded folder lies.
    void QueueDownloadFiles(const CArray<FileItem>& files);
    void QueueDownloadFolders(const CArray<FileItem>& folders, ULONGLONG depth);
    void QueueUploadFiles(const CArray<FileItem>& files);
    void QueueUploadFolders(const CArray<FileItem>& folders, ULONGLONG depth);
    void QueueDeleFiles(const CStringArray& paths);
    void QueueRmdFolders(const CStringArray& paths);
    // Whether a listed entry may become a local file or folder of the current local folder,
    // and a link a folder to descend into; the history says why not.
    BOOL AcceptRemoteName(const FileItem& entry);
    BOOL AcceptLinkTarget(const FileItem& entry);

    // Protocol senders.
    void SendUser();
    void SendPass();
    void SendAcct();
    void SendSyst();
    void SendType();
    void SendDataPort();
    void SendList();
    void SendCwd();
    void SendMkd();
    void SendDele();
    void SendRmd();
    void SendRnfr();
    void SendRnto();
    void SendAbor();
    void SendRaw();
    void SendQuit();
    void SendAuthSsl();
    void SendPwd();
    void SendRest();
    void SendAllo();
    // Sends the line for the head record and awaits its reply.
    void SendAndAwait(const CString& line, BOOL log = TRUE);

    // Reply handlers; each gets the head record and the last line of the reply.
    BOOL DispatchReply(CFtpCommand& head, const CString& line);
    BOOL OnGreetingReply(CFtpCommand& head, const CString& line);
    BOOL OnUserReply(CFtpCommand& head, const CString& line);
    BOOL OnPassReply(CFtpCommand& head, const CString& line);
    BOOL OnAcctReply(CFtpCommand& head, const CString& line);
    BOOL OnSystReply(CFtpCommand& head, const CString& line);
    BOOL OnTypeReply(CFtpCommand& head, const CString& line);
    BOOL OnDataPortReply(CFtpCommand& head, const CString& line);
    BOOL OnListReply(CFtpCommand& head, const CString& line);
    BOOL OnCwdReply(CFtpCommand& head, const CString& line);
    // MKD, DELE and RMD: the failure message names the record's path.
    BOOL OnSimpleReply(CFtpCommand& head, const CString& line);
    BOOL OnRnfrReply(CFtpCommand& head, const CString& line);
    BOOL OnRntoReply(CFtpCommand& head, const CString& line);
    BOOL OnAborReply(CFtpCommand& head, const CString& line);
    BOOL OnRawReply(CFtpCommand& head, const CString& line);
    BOOL OnQuitReply(CFtpCommand& head, const CString& line);
    // Closes a control connection that the server left open after QUIT, once its time is up.
    void CloseAfterQuitWhenDue();
    // Whether the local path fits the shell's buffers; when not, the message if interactive.
    BOOL CheckShellPath(const CString& path);
    BOOL OnAuthSslReply(CFtpCommand& head, const CString& line);
    BOOL OnPwdReply(CFtpCommand& head, const CString& line);
    BOOL OnRestReply(CFtpCommand& head, const CString& line);
    BOOL OnAlloReply(CFtpCommand& head, const CString& line);
    BOOL OnRetrReply(CFtpCommand& head, const CString& line);
    BOOL OnStorReply(CFtpCommand& head, const CString& line);
    // The end of a transfer record that ran into a local problem: popped, offset settled
    // cleared, the queue runs on; always 0.
    BOOL DropTransfer();
    // The local file of a download could not be opened or the name is refused: the question
    // when interactive, the abort unless the user goes on.
    BOOL FailToOpen(const CString& name);
    // Splices an ALLO for the record's whole size in front of it.
    BOOL SpliceAllo(const CFtpCommand& record);
    // Registers and shows the transfer pane for the streams and sends the command.
    BOOL BeginTransfer(const CString& line, BOOL upload);

    // The connect could not start (no socket, no resolver thread).
    void FailToStartConnect();
    // Login failure: history pane, logged out, close, the message when interactive.
    void FailLogin(UINT messageId);
    // The control connection could not be made or was lost.
    void OnControlGone(LPCWSTR message, UINT icon, BOOL showAlways);
    // A fault of the control connection's own text layer: closes with the message.
    void FailControl(const CString& reason);
    // Skips the records of a failed folder in a batch.
    void SkipBatchRecords();
    // Passive connect of the data socket to the control connection's peer.
    BOOL ConnectPassive(const std::u16string& replyAddress, UINT port);
    // Closes one of the three sockets; messages already posted for it become stale.
    void CloseSocket(CFtpSocket& socket);
    int& StaleCountOf(CFtpSocket* socket);
    void ReceiveControl();
    void SendPending();
    BOOL IsKnownSocket(const CFtpSocket* socket) const;
    // One step of the queue: the head's run step, or the drop of a record that cannot run.
    void RunHead();
    // Whether the line ends the reply it belongs to; tracks multi-line replies.
    BOOL EndsReply(const CString& line);

    BOOL m_connected = FALSE;
    BOOL m_ascii = FALSE;
    BOOL m_resume = FALSE;
    BOOL m_offsetSettled = FALSE;
    BOOL m_awaitingReply = FALSE;
    BOOL m_transferRunning = FALSE;
    BOOL m_interactive = TRUE;
    BOOL m_batch = FALSE;
    BOOL m_loggedIn = FALSE;
    BOOL m_loggedInOnce = FALSE;
    BOOL m_recordNextCwd = FALSE;
    BOOL m_mirrorOn = FALSE;
    BOOL m_skipAllo = TRUE;
    int m_mirrorInterval = 60;
    int m_writeMode = 1;
    CString m_host;
    CString m_portText;
    CString m_user;
    CString m_password;
    CString m_account;
    CString m_remoteFolder;
    CString m_mirrorLocalFolder;
    CString m_mirrorRemoteFolder;
    DWORD m_automation = 0;
    CString m_fileName;
    DWORD m_offset = 0;
    CString m_batchResultText;
    BOOL m_batchError = FALSE;
    // A deque, so that popping the head of a long batch costs the same as popping a short one.
    std::deque<CFtpCommand> m_queue;
    // Set while ProcessQueue runs; a run asked for meanwhile (by a local step that is done)
    // becomes another turn of its loop instead of a deeper call.
    BOOL m_runningQueue = FALSE;
    BOOL m_runQueueAgain = FALSE;
    CFtpSocket m_controlSocket;
    CFtpSocket m_dataSocket;
    CFtpSocket m_listenSocket;
    BOOL m_passive = FALSE;
    BOOL m_dataPrepared = FALSE;

    struct Receiver {
        CFtpSocket* socket;
        CDataReceiver* pane;
    };
    CArray<Receiver> m_receivers;
    char m_replyBuffer[kReplyBufferSize] = {};
    int m_replyCount = 0;
    CSendBuffer m_sendBuffer;
    CLocalFileStream m_localStream;
    CDataChannelStream m_dataStream{&m_dataSocket};

    // The code of the first line of a multi-line reply in progress; empty between replies.
    std::u16string m_multiLineCode;
    // Final replies still due for commands that a cancel removed from the queue; they are
    // consumed before any reply reaches the new head.
    int m_orphanReplies = 0;
    // Fences posted and not yet seen, per socket.
    int m_staleControl = 0;
    int m_staleData = 0;
    int m_staleListen = 0;
    int m_staleNone = 0;
    // After a QUIT reply: the device tick at which a control connection that the server keeps
    // open is closed here; 0 when none is due.
    DWORD m_quitCloseDue = 0;
    // The connect whose resolver outcome is awaited; 0 when none is.
    LPARAM m_resolveSerial = 0;
    BOOL m_relistedLocal = FALSE;
    BOOL m_relistedRemote = FALSE;
};
