/*
 * Fills a file pane from a device folder and turns an opened folder into queued work for the
 * document. ReadFolder clears the list, adds an item for each entry the finder delivers, then
 * sorts and repaints. OpenEntryAt reads nothing itself: it queues the folder change and the
 * refresh, then starts the queue.
 */
#include "ftp/client/LocalListView.h"

#include "ftp/client/FileFinder.h"
#include "ftp/client/PropertyMap.h"
#include "ftp/engine/FTPDoc.h"

CLocalListView::CLocalListView(CFTPDoc* document) : CDirListViewEx(document) {
    SetUseSystemIcons(GetSetting(u"UseSystemIcons") == CString(u"true"));
}

BOOL CLocalListView::SetCurrentPath(const CString& path) {
    return CDirListViewEx::SetCurrentPath(NormalizePath(path));
}

CString CLocalListView::PermissionText(const CFileFinder& finder) {
    const LPCWSTR access = finder.IsReadOnly() ? u"R" : u"RW";
    if (finder.IsDirectory())
        return CString(access);
    CString text;
    text.Format(u"%s%s%s", access, finder.IsSystem() ? u"S" : u"",
                finder.IsTemporary() ? u"T" : u"");
    return text;
}

void CLocalListView::Refresh() {
    CFileFinder finder;
    ReadFolder(finder);
}

void CLocalListView::ReadFolder(CFileFinder& finder) {
    CWaitCursor wait;
    ++m_refreshCount;
    ClearList();
    // The "*" is appended directly, so the current path has to end in its separator.
    BOOL more = finder.FindFile(GetCurrentPath() + CString(u"*"));
    FileItem entry;
    while (more) {
        // The result tells whether a further entry follows; the entry just loaded is still added
        // when it is FALSE.
        more = finder.FindNextFile();
        // One item serves the whole loop, so it is reset to keep values of the previous entry out
        // of the next.
        entry.Reset();
        entry.name = finder.GetFileName();
        // All 64 bits: files of 4 GiB and more keep their size.
        entry.size = finder.GetLength();
        finder.GetTime(entry.time);
        entry.type = finder.IsDirectory() ? FILE_ITEM_FOLDER : FILE_ITEM_FILE;
        entry.permissions = PermissionText(finder);
        AddFileItem(entry);
    }
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().SetItemCountEx(GetEntryCount());
    Sort(m_sortColumn, m_descending, TRUE);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CLocalListView::OpenEntryAt(int row) {
    CFTPDoc* document = GetFtpDoc();
    const std::vector<FileItem>& entries = GetEntries();
    if (document == nullptr || row < 0 || static_cast<size_t>(row) >= entries.size())
        return;
    const FileItem& entry = entries[static_cast<size_t>(row)];
    if (entry.type == FILE_ITEM_FILE)
        return;
    // The folder change is queued ahead of the refresh, so that the refresh reads the new folder.
    document->QueueLocalCwd(MakeChildPath(entry.name), TRUE);
    document->QueueLocalRefresh();
    document->ProcessQueue();
}
