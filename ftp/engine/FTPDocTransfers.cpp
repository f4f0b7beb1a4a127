// File transfers: the write mode's decision about an existing target, the REST and ALLO records
// spliced in front of a transfer, the streams handed to the transfer pane, and the replies.
#include "ftp/client/DeviceFiles.h"
#include "ftp/client/FileFinder.h"
#include "ftp/client/HistoryView.h"
#include "ftp/client/LocalListView.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/client/RenameDlg.h"
#include "ftp/client/TransferView.h"
#include "ftp/engine/FTPDoc.h"
#include "ftp/engine/FtpMessageBox.h"

namespace {

// Values of m_writeMode for a target that already exists. Any other value reaches the default
// branches, which ask for another name.
constexpr int kWriteOverwrite = 1;
constexpr int kWriteResume = 2;
constexpr int kWriteSkip = 3;

CString ReplyText(const CString& line) {
    return line.GetLength() > 4 ? line.Mid(4) : CString();
}

// The size of the device file at the path, when there is one.
BOOL FindLocalFile(const CString& path, ULONGLONG& size) {
    CFileFinder finder;
    // FindFile only reads the first match ahead; FindNextFile makes it current. Its result tells
    // whether a second entry follows, which does not matter here.
    if (!finder.FindFile(path))
        return FALSE;
    finder.FindNextFile();
    if (finder.IsDirectory())
        return FALSE;
    size = finder.GetLength();
    return TRUE;
}

} // namespace

BOOL CFTPDoc::PromptForName(CString& name) {
    CRenameDlg dialog;
    dialog.SetName(name);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    name = dialog.GetName();
    return TRUE;
}

// Gives up the transfer at the head and goes on with the queue. The settled mark is cleared so
// that the next transfer works out its own offset. The caller's record is gone afterwards, so
// callers return at once.
BOOL CFTPDoc::DropTransfer() {
    PopCommand();
    m_offsetSettled = FALSE;
    ProcessQueue();
    return FALSE;
}

// Without a user to ask, the queue simply goes on with the next record; a user who declines marks
// the pane as failed and aborts the queue.
BOOL CFTPDoc::FailToOpen(const CString& name) {
    PopCommand();
    if (m_interactive) {
        CString question;
        question.Format(u"Failed to open %s. Continue transfer?", name.GetString());
        if (FtpMessageBox(question, MB_OKCANCEL | MB_ICONERROR) != IDOK) {
            GetTransferView()->SetFailed(TRUE);
            AbortQueue();
        }
    }
    ProcessQueue();
    return FALSE;
}

// Puts a copy of the transfer, turned into ALLO, in front of it. The transfer is started a second
// time once ALLO is answered; m_offsetSettled, set here, tells that pass not to splice another
// ALLO.
BOOL CFTPDoc::SpliceAllo(const CFtpCommand& record) {
    m_offsetSettled = TRUE;
    CFtpCommand allo = record;
    allo.m_code = CMD_ALLO;
    QueueCommandAt(0, allo);
    ProcessQueue();
    return TRUE;
}

// Wires the streams to the pane before the command is sent, so data can flow as soon as the server
// opens its side. The two flags are set only if the connection survived the send, since
// SendCommand can end it when the line does not fit the buffer.
BOOL CFTPDoc::BeginTransfer(const CString& line, BOOL upload) {
    CTransferView* pane = GetTransferView();
    AddDataReceiver(pane, &m_dataSocket);
    pane->ResetTransfer();
    if (upload) {
        pane->SetSource(&m_localStream);
        pane->SetDestination(&m_dataStream);
        pane->SetUpload(TRUE);
    } else {
        pane->SetSource(&m_dataStream);
        pane->SetDestination(&m_localStream);
    }
    pane->SetBatchMode(m_batch);
    ShowTransferView();
    if (!SendCommand(line, TRUE) || !m_connected)
        return TRUE;
    m_awaitingReply = TRUE;
    m_transferRunning = TRUE;
    return TRUE;
}

// Settles the local name and the start offset, opens both streams and sends RETR. A resume takes
// two passes: the first only queues REST, the second, after OnRestReply, does the transfer.
BOOL CFTPDoc::StartDownload(CFtpCommand& record) {
    const CString folder = GetLocalView()->NormalizePath(GetLocalView()->GetCurrentPath());
    CString name = record.m_text;
    // The name is appended to the folder as plain text, so it has to be a single file name before
    // a path is built from it.
    if (!IsOneLocalName(name)) {
        GetHistoryView()->AppendHistory(CString(u"Skipped ") + name +
                                        CString(u": not a name for a local file.\r\n"));
        return DropTransfer();
    }
    CString target = folder + name;
    ULONGLONG localSize = 0;
    if (FindLocalFile(target, localSize)) {
        switch (m_writeMode) {
        case kWriteOverwrite:
            record.m_offset = 0;
            break;
        case kWriteResume:
            // A record with its flag set keeps the offset it already carries.
            if (record.m_flag != 0)
                break;
            // With 1000 bytes on the server, a local file of 700 leads to REST 700; one of 1000 or
            // more counts as complete and the record is dropped.
            if (localSize >= record.m_size)
                return DropTransfer();
            // Second pass: OnRestReply has already written the offset into this record, 700 if the
            // server agreed or 0 if it refused.
            if (m_offsetSettled)
                break;
            {
                CFtpCommand rest = record;
                rest.m_code = CMD_REST;
                rest.m_offset = localSize;
                QueueCommandAt(0, rest);
            }
            ProcessQueue();
            return TRUE;
        case kWriteSkip:
            return DropTransfer();
        default:
            // Asks until the name is valid and not taken. Only the local name changes; RETR below
            // still uses the name in the record.
            for (;;) {
                if (!PromptForName(name))
                    return DropTransfer();
                if (!IsOneLocalName(name)) {
                    FtpMessageBox(CString(u"Invalid filename specified."), MB_OK | MB_ICONSTOP);
                    continue;
                }
                target = folder + name;
                if (!FindLocalFile(target, localSize))
                    break;
            }
            record.m_offset = 0;
            break;
        }
    } else {
        record.m_offset = 0;
    }

    m_offsetSettled = FALSE;
    const DWORD text = m_ascii ? DWORD{STREAM_TEXT} : DWORD{0};
    // A download from the start empties the file only once the server has accepted it, so
    // that a refused RETR leaves a good copy as it was.
    const BOOL opened = record.m_offset == 0
                            ? m_localStream.OpenDeferred(target, STREAM_CREATE | text)
                            : m_localStream.Open(target, text);
    if (!opened)
        return FailToOpen(name);
    const auto offset = static_cast<LONGLONG>(record.m_offset);
    // The seek has to land exactly on the offset the server was told, or the two parts of the file
    // would not join.
    if (offset != 0 && m_localStream.Seek(offset) != offset) {
        m_localStream.Close();
        return FailToOpen(name);
    }
    // The destination starts at the offset and the source is given the full size, here 700 and
    // 1000; StartUpload sets the same pair with the streams exchanged.
    m_localStream.SetPosition(offset);
    const CString remoteFolder = GetRemoteView()->NormalizePath(GetRemoteView()->GetCurrentPath());
    m_dataStream.Open(remoteFolder + record.m_text, STREAM_READ | text);
    m_dataStream.SetPosition(static_cast<LONGLONG>(record.m_size));
    return BeginTransfer(CString(u"RETR ") + record.m_text, FALSE);
}

// Whether the target exists is judged by the remote pane's entries, not by asking the server. An
// append bypasses the write mode, ALLO and REST altogether.
BOOL CFTPDoc::StartUpload(CFtpCommand& record, BOOL append) {
    CString remoteName = record.m_text;
    CRemoteListView* remote = GetRemoteView();
    const int listed = remote->FindItemByName(remoteName);
    if (listed < 0) {
        if (!append && !m_offsetSettled && !m_skipAllo)
            return SpliceAllo(record);
    } else if (!append) {
        switch (m_writeMode) {
        case kWriteOverwrite:
            if (!m_offsetSettled && !m_skipAllo)
                return SpliceAllo(record);
            record.m_offset = 0;
            break;
        case kWriteResume: {
            const ULONGLONG remoteSize = remote->GetEntrySize(listed);
            if (remoteSize >= record.m_size)
                return DropTransfer();
            if (m_offsetSettled)
                break;
            CFtpCommand rest = record;
            rest.m_code = CMD_REST;
            rest.m_offset = remoteSize;
            // Both records are inserted at the front, so the one queued last runs first: ALLO,
            // REST, STOR. REST has to stand directly before the transfer, because OnRestReply
            // writes the offset into the record behind it. With 400 of 1000 bytes on the server,
            // ALLO asks for 600 and REST names 400.
            QueueCommandAt(0, rest);
            if (!m_skipAllo) {
                CFtpCommand allo = record;
                allo.m_code = CMD_ALLO;
                allo.m_size = record.m_size - remoteSize;
                QueueCommandAt(0, allo);
            }
            m_offsetSettled = TRUE;
            ProcessQueue();
            return TRUE;
        }
        case kWriteSkip:
            return DropTransfer();
        default:
            if (!m_offsetSettled && !m_skipAllo)
                return SpliceAllo(record);
            // Reached once ALLO has been answered, or at once when ALLO is skipped. Asks until the
            // pane lists no entry of that name; the local file is still read under the record's
            // name.
            do {
                if (!PromptForName(remoteName))
                    return DropTransfer();
            } while (remote->FindItemByName(remoteName) >= 0);
            record.m_offset = 0;
            break;
        }
    }

    m_offsetSettled = FALSE;
    const DWORD text = m_ascii ? DWORD{STREAM_TEXT} : DWORD{0};
    const CString localPath =
        GetLocalView()->NormalizePath(GetLocalView()->GetCurrentPath()) + record.m_text;
    if (!m_localStream.Open(localPath, STREAM_READ | text))
        return FailToOpen(record.m_text);
    const auto offset = static_cast<LONGLONG>(record.m_offset);
    if (offset != 0 && m_localStream.Seek(offset) != offset) {
        m_localStream.Close();
        return FailToOpen(record.m_text);
    }
    m_localStream.SetPosition(static_cast<LONGLONG>(record.m_size));
    const CString remoteFolder = remote->NormalizePath(remote->GetCurrentPath());
    m_dataStream.Open(remoteFolder + remoteName, text);
    m_dataStream.SetPosition(offset);
    BeginTransfer(CString(append ? u"APPE " : u"STOR ") + remoteName, TRUE);
    // A passive data connection is already established and reports no new writability: the
    // pane is told to start sending. So is one that the server made before the command (some
    // servers connect as soon as they get PORT), whose writability was reported to nobody.
    if (m_passive || m_dataSocket.IsConnected())
        PostToMsgWnd(this, WM_SOCKET_SEND, &m_dataSocket);
    return TRUE;
}

void CFTPDoc::SendRest() {
    CString line;
    line.Format(u"REST %I64u", m_queue[0].m_offset);
    SendAndAwait(line);
}

// Only a 3xx reply accepts the offset. After a refusal the transfer behind it gets 0 and moves the
// whole file, so a server without REST costs time but not the transfer.
BOOL CFTPDoc::OnRestReply(CFtpCommand& head, const CString& line) {
    if (m_connected)
        m_awaitingReply = FALSE;
    if (m_queue.size() > 1) {
        CFtpCommand& transfer = m_queue[1];
        if (transfer.m_code == CMD_RETR || transfer.m_code == CMD_STOR)
            transfer.m_offset = line[0] == u'3' ? head.m_offset : 0;
    }
    PopCommand();
    m_offsetSettled = TRUE;
    return TRUE;
}

void CFTPDoc::SendAllo() {
    CString line;
    line.Format(u"ALLO %I64u", m_queue[0].m_size);
    SendAndAwait(line);
}

// The reply's code is ignored: ALLO only announces a size, and a server that rejects it may still
// accept the file.
BOOL CFTPDoc::OnAlloReply(CFtpCommand&, const CString&) {
    if (m_connected)
        m_awaitingReply = FALSE;
    PopCommand();
    return TRUE;
}

BOOL CFTPDoc::OnRetrReply(CFtpCommand& head, const CString& line) {
    // The server has accepted the download: now the local file may be emptied.
    if (line[0] == u'1' && !m_localStream.Commit()) {
        // FALSE keeps OnReply from running the queue again after the cancel.
        FailTransfer();
        return FALSE;
    }
    return OnStorReply(head, line);
}

// Final replies of RETR, STOR and APPE. A 1xx or 3xx leaves the record at the head to wait for the
// final one.
BOOL CFTPDoc::OnStorReply(CFtpCommand& head, const CString& line) {
    const WCHAR kind = line[0];
    if (kind == u'1' || kind == u'3')
        return TRUE;
    // Read before the pop, which removes the record head refers to.
    const BOOL download = head.m_code == CMD_RETR;
    if (kind == u'2') {
        if (m_connected)
            m_awaitingReply = FALSE;
        PopCommand();
        if (m_automation & AUTO_RESULT) {
            m_batchError = FALSE;
            m_batchResultText = CString(download ? u"Download complete." : u"Upload complete.");
        }
        return TRUE;
    }
    // After a refusal the data connection has no more use, so it is closed before the queue moves
    // on.
    OnSocketClose(&m_dataSocket);
    if (m_connected) {
        m_awaitingReply = FALSE;
        m_transferRunning = FALSE;
    }
    PopCommand();
    // An automated run keeps the server's text as its result and stops the queue without a message
    // box.
    if (m_automation & AUTO_RESULT) {
        m_batchError = TRUE;
        m_batchResultText = ReplyText(line);
        AbortQueue();
        return TRUE;
    }
    if (m_interactive && FtpMessageBox(ReplyText(line), MB_OKCANCEL | MB_ICONERROR) != IDOK)
        AbortQueue();
    return TRUE;
}

void CFTPDoc::FailTransfer() {
    GetTransferView()->SetFailed(TRUE);
    if (m_automation & AUTO_RESULT) {
        m_batchError = TRUE;
        m_batchResultText = CString(EngineString(IDS_OPERATION_FAILED));
    }
    // Read before the cancel, and the box comes last: a modal box dispatches messages, so the
    // transfer has to be wound up by then.
    const BOOL interactive = m_interactive;
    CancelTransfer(&m_dataSocket);
    if (interactive)
        FtpMessageBox(CString(EngineString(IDS_OPERATION_FAILED)), MB_OK | MB_ICONERROR);
}
