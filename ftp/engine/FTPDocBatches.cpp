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

#include <initializer_list>
#include <iterator>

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

// The expansion of a folder block one folder deeper than the one that made it.
CFtpCommand Expansion(int code, ULONGLONG depth) {
    CFtpCommand expand(code);
    expand.m_offset = depth + 1;
    return expand;
}

// Splices one block in front of the queue, so that its records run in the order given.
void SpliceAtHead(CFTPDoc& doc, std::initializer_list<CFtpCommand> runOrder) {
    for (auto record = std::rbegin(runOrder); record != std::rend(runOrder); ++record)
        doc.QueueCommandAt(0, *record);
}

// The two panes' folders as a folder block names them: as the panes hold them (the way back)
// and normalised (the base of the entries' paths).
struct FolderBlockPaths {
    explicit FolderBlockPaths(CFTPDoc& doc)
        : remoteCurrent(doc.GetRemoteView()->GetCurrentPath()),
          remoteBase(doc.GetRemoteView()->NormalizePath(remoteCurrent)),
          localCurrent(doc.GetLocalView()->GetCurrentPath()),
          localBase(doc.GetLocalView()->NormalizePath(localCurrent)) {}
    CString remoteCurrent;
    CString remoteBase;
    CString localCurrent;
    CString localBase;
};

// Whether a folder at this depth below the batch's start is still descended into; the history
// names one that is not.
BOOL WithinDepth(CFTPDoc& doc, ULONGLONG depth, const CString& path) {
    if (depth < kMaxBatchDepth)
        return TRUE;
    doc.GetHistoryView()->AppendHistory(CString(u"Skipped ") + path +
                                        CString(u": too many folders deep.\r\n"));
    return FALSE;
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
    const FolderBlockPaths paths(*this);
    for (INT_PTR i = 0; i < folders.GetSize(); ++i) {
        const CString& name = folders[i].name;
        if (!WithinDepth(*this, depth, paths.remoteBase + name))
            continue;
        SpliceAtHead(*this, {Record(CMD_CWD, paths.remoteBase + name), Record(CMD_DATAPORT),
                             Record(CMD_LIST), Record(CMD_LOCAL_MKDIR, paths.localBase + name),
                             Record(CMD_LOCAL_CWD, paths.localBase + name),
                             Record(CMD_REMOTE_SELECT_ALL), Expansion(CMD_EXPAND_DOWNLOAD, depth),
                             Record(CMD_LOCAL_CWD, paths.localCurrent),
                             Record(CMD_CWD, paths.remoteCurrent)});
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
    const FolderBlockPaths paths(*this);
    for (INT_PTR i = 0; i < folders.GetSize(); ++i) {
        const CString& name = folders[i].name;
        if (!WithinDepth(*this, depth, paths.localBase + name))
            continue;
        // The listing lets the uploads compare with what the server already holds.
        SpliceAtHead(*this,
                     {Record(CMD_MKD, paths.remoteBase + name),
                      Record(CMD_CWD, paths.remoteBase + name), Record(CMD_DATAPORT),
                      Record(CMD_LIST), Record(CMD_LOCAL_CWD, paths.localBase + name),
                      Record(CMD_LOCAL_REFRESH), Record(CMD_LOCAL_SELECT_ALL),
                      Expansion(CMD_EXPAND_UPLOAD, depth), Record(CMD_CWD, paths.remoteCurrent),
                      Record(CMD_LOCAL_CWD, paths.localCurrent)});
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
