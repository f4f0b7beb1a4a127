// Batches: a pane's selection expanded into blocks of records spliced in at the head of the
// queue. A folder block enters the folder on both sides, lists it, selects everything and
// expands again, so whole trees are moved by the queue alone. Also the selection steps and the
// end of a batch.
#include "ftp/client/DeviceFiles.h"
#include "ftp/client/FileFinder.h"
#include "ftp/client/HistoryView.h"
#include "ftp/client/LocalListView.h"
#include "ftp/client/PropertyMap.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/client/TransferView.h"
#include "ftp/engine/FTPDoc.h"

namespace {

// How many folders below its start a batch descends; deeper folders are left out.
constexpr ULONGLONG kMaxBatchDepth = 32;

BOOL LinksAreFolders() {
    return GetSetting(u"ConvertLink2Dir") == CString(u"true");
}

BOOL IsFolderWord(const CString& name) {
    return name == CString(u".") || name == CString(u"..");
}

// The selected entries of the pane, in list order, without the folder words.
CArray<FileItem> SelectedEntries(const CDirListViewEx& pane) {
    CArray<FileItem> entries;
    const int count = static_cast<int>(pane.GetSelectedCount());
    for (int n = 0; n < count; ++n) {
        const FileItem* entry = pane.GetSelectedItem(n);
        if (entry != nullptr)
            entries.Add(*entry);
    }
    return entries;
}

CFtpCommand Record(int code, const CString& text = CString()) {
    return CFtpCommand(code, text);
}

// The size the device file finder reports for the path; 0 when nothing is there.
ULONGLONG LocalFileSize(const CString& path) {
    CFileFinder finder;
    if (!finder.FindFile(path))
        return 0;
    finder.FindNextFile();
    return finder.GetLength();
}

} // namespace

BOOL CFTPDoc::AcceptRemoteName(const FileItem& entry) {
    if (IsOneLocalName(entry.name))
        return TRUE;
    GetHistoryView()->AppendHistory(CString(u"Skipped ") + entry.name +
                                    CString(u": not a name for a local file.\r\n"));
    return FALSE;
}

BOOL CFTPDoc::AcceptLinkTarget(const FileItem& entry) {
    if (entry.linkTarget.IsEmpty())
        return TRUE;
    // A link that leads to the folder the batch is in, or to one above it, would be entered
    // again and again.
    CRemoteListView* pane = GetRemoteView();
    const CString current = CanonicalizePath(pane->GetCurrentPath(), u'/');
    const CString target = entry.linkTarget[0] == u'/'
                               ? entry.linkTarget
                               : pane->NormalizePath(pane->GetCurrentPath()) + entry.linkTarget;
    const CString resolved = CanonicalizePath(target, u'/');
    if (current.Left(resolved.GetLength()) != resolved)
        return TRUE;
    GetHistoryView()->AppendHistory(CString(u"Skipped ") + entry.name +
                                    CString(u": the link leads to a folder above it.\r\n"));
    return FALSE;
}

void CFTPDoc::RunExpandDownload() {
    const ULONGLONG depth = m_queue[0].m_offset;
    PopCommand();
    CArray<FileItem> folders;
    CArray<FileItem> links;
    CArray<FileItem> files;
    const CArray<FileItem> selected = SelectedEntries(*GetRemoteView());
    for (INT_PTR i = 0; i < selected.GetSize(); ++i) {
        const FileItem& entry = selected[i];
        if (IsFolderWord(entry.name) || !AcceptRemoteName(entry))
            continue;
        if (entry.type == FILE_ITEM_FOLDER)
            folders.Add(entry);
        else if (entry.type == FILE_ITEM_LINK)
            links.Add(entry);
        else
            files.Add(entry);
    }
    QueueDownloadFolders(folders, depth);
    if (LinksAreFolders()) {
        CArray<FileItem> entered;
        for (INT_PTR i = 0; i < links.GetSize(); ++i) {
            if (AcceptLinkTarget(links[i]))
                entered.Add(links[i]);
        }
        QueueDownloadFolders(entered, depth);
    }
    QueueDownloadFiles(files);
    m_batch = TRUE;
    ProcessQueue();
}

void CFTPDoc::QueueDownloadFiles(const CArray<FileItem>& files) {
    for (INT_PTR i = 0; i < files.GetSize(); ++i) {
        CFtpCommand retr(CMD_RETR, files[i].name);
        retr.m_size = files[i].size;
        QueueCommandAt(0, retr);
        QueueCommandAt(0, CMD_DATAPORT);
    }
}

void CFTPDoc::QueueDownloadFolders(const CArray<FileItem>& folders, ULONGLONG depth) {
    CRemoteListView* remote = GetRemoteView();
    CLocalListView* local = GetLocalView();
    const CString remoteCurrent = remote->GetCurrentPath();
    const CString remoteBase = remote->NormalizePath(remoteCurrent);
    const CString localCurrent = local->GetCurrentPath();
    const CString localBase = local->NormalizePath(localCurrent);
    for (INT_PTR i = 0; i < folders.GetSize(); ++i) {
        const CString& name = folders[i].name;
        if (depth >= kMaxBatchDepth) {
            GetHistoryView()->AppendHistory(CString(u"Skipped ") + remoteBase + name +
                                            CString(u": too many folders deep.\r\n"));
            continue;
        }
        CFtpCommand expand(CMD_EXPAND_DOWNLOAD);
        expand.m_offset = depth + 1;
        // Inserted in reverse, so that they run in this order: CWD, DATAPORT, LIST, LOCAL_MKDIR,
        // LOCAL_CWD, REMOTE_SELECT_ALL, EXPAND_DOWNLOAD, LOCAL_CWD back, CWD back.
        QueueCommandAt(0, Record(CMD_CWD, remoteCurrent));
        QueueCommandAt(0, Record(CMD_LOCAL_CWD, localCurrent));
        QueueCommandAt(0, expand);
        QueueCommandAt(0, Record(CMD_REMOTE_SELECT_ALL));
        QueueCommandAt(0, Record(CMD_LOCAL_CWD, localBase + name));
        QueueCommandAt(0, Record(CMD_LOCAL_MKDIR, localBase + name));
        QueueCommandAt(0, Record(CMD_LIST));
        QueueCommandAt(0, Record(CMD_DATAPORT));
        QueueCommandAt(0, Record(CMD_CWD, remoteBase + name));
    }
}

void CFTPDoc::RunExpandUpload() {
    const ULONGLONG depth = m_queue[0].m_offset;
    PopCommand();
    CArray<FileItem> folders;
    CArray<FileItem> files;
    const CArray<FileItem> selected = SelectedEntries(*GetLocalView());
    for (INT_PTR i = 0; i < selected.GetSize(); ++i) {
        if (IsFolderWord(selected[i].name))
            continue;
        if (selected[i].type == FILE_ITEM_FOLDER)
            folders.Add(selected[i]);
        else
            files.Add(selected[i]);
    }
    QueueUploadFolders(folders, depth);
    QueueUploadFiles(files);
    m_batch = TRUE;
    ProcessQueue();
}

void CFTPDoc::QueueUploadFiles(const CArray<FileItem>& files) {
    const CString localBase = GetLocalView()->NormalizePath(GetLocalView()->GetCurrentPath());
    for (INT_PTR i = 0; i < files.GetSize(); ++i) {
        CFtpCommand stor(CMD_STOR, files[i].name);
        stor.m_size = LocalFileSize(localBase + files[i].name);
        QueueCommandAt(0, stor);
        QueueCommandAt(0, CMD_DATAPORT);
    }
}

void CFTPDoc::QueueUploadFolders(const CArray<FileItem>& folders, ULONGLONG depth) {
    CRemoteListView* remote = GetRemoteView();
    CLocalListView* local = GetLocalView();
    const CString remoteCurrent = remote->GetCurrentPath();
    const CString remoteBase = remote->NormalizePath(remoteCurrent);
    const CString localCurrent = local->GetCurrentPath();
    const CString localBase = local->NormalizePath(localCurrent);
    for (INT_PTR i = 0; i < folders.GetSize(); ++i) {
        const CString& name = folders[i].name;
        if (depth >= kMaxBatchDepth) {
            GetHistoryView()->AppendHistory(CString(u"Skipped ") + localBase + name +
                                            CString(u": too many folders deep.\r\n"));
            continue;
        }
        CFtpCommand expand(CMD_EXPAND_UPLOAD);
        expand.m_offset = depth + 1;
        // Run order: MKD, CWD, DATAPORT, LIST, LOCAL_CWD, LOCAL_REFRESH, LOCAL_SELECT_ALL,
        // EXPAND_UPLOAD, CWD back, LOCAL_CWD back. The listing lets the uploads compare with
        // what the server already holds.
        QueueCommandAt(0, Record(CMD_LOCAL_CWD, localCurrent));
        QueueCommandAt(0, Record(CMD_CWD, remoteCurrent));
        QueueCommandAt(0, expand);
        QueueCommandAt(0, Record(CMD_LOCAL_SELECT_ALL));
        QueueCommandAt(0, Record(CMD_LOCAL_REFRESH));
        QueueCommandAt(0, Record(CMD_LOCAL_CWD, localBase + name));
        QueueCommandAt(0, Record(CMD_LIST));
        QueueCommandAt(0, Record(CMD_DATAPORT));
        QueueCommandAt(0, Record(CMD_CWD, remoteBase + name));
        QueueCommandAt(0, Record(CMD_MKD, remoteBase + name));
    }
}

void CFTPDoc::RunExpandDelete() {
    CRemoteListView* pane = GetRemoteView();
    const CString base = pane->NormalizePath(pane->GetCurrentPath());
    const BOOL linksAreFolders = LinksAreFolders();
    CStringArray folders;
    CStringArray files;
    const CArray<FileItem> selected = SelectedEntries(*pane);
    for (INT_PTR i = 0; i < selected.GetSize(); ++i) {
        const FileItem& entry = selected[i];
        const BOOL folder =
            entry.type == FILE_ITEM_FOLDER || (entry.type == FILE_ITEM_LINK && linksAreFolders);
        (folder ? folders : files).Add(base + entry.name);
    }
    PopCommand();
    QueueRmdFolders(folders);
    QueueDeleFiles(files);
    m_batch = TRUE;
    ProcessQueue();
}

void CFTPDoc::QueueDeleFiles(const CStringArray& paths) {
    for (int i = 0; i < paths.GetSize(); ++i)
        QueueCommandAt(0, Record(CMD_DELE, paths[i]));
}

void CFTPDoc::QueueRmdFolders(const CStringArray& paths) {
    for (int i = 0; i < paths.GetSize(); ++i)
        QueueCommandAt(0, Record(CMD_RMD, paths[i]));
}

void CFTPDoc::RunRemoteSelect(int mode) {
    GetRemoteView()->SelectItems(mode);
    PopCommand();
    ProcessQueue();
}

void CFTPDoc::RunLocalSelect(int mode) {
    GetLocalView()->SelectItems(mode);
    PopCommand();
    ProcessQueue();
}

void CFTPDoc::RunEndBatch() {
    CTransferView* pane = GetTransferView();
    if (m_batch && pane->IsVisible() && !pane->IsCancelling())
        pane->SetDone();
    PopCommand();
    m_batch = FALSE;
    ProcessQueue();
}
