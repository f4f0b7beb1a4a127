// The pane of the server's current folder. While a listing runs it is registered for the data
// socket: it reads the listing bytes itself, cuts them into lines and parses each into an entry,
// re-sorting the entries after every chunk. A line longer than the receive buffer is skipped
// with a history line; the lines behind it are kept.
#pragma once

#include "ftp/client/DirHistory.h"
#include "ftp/engine/DataReceiver.h"
#include "ftp/engine/FileItem.h"

#include <string>
#include <vector>

class CFTPDoc;

class CRemoteListView : public CDirHistory, public CDataReceiver {
public:
    static constexpr int kReceiveBufferSize = 8192;

    explicit CRemoteListView(CFTPDoc* document) : CDirHistory(u'/'), m_document(document) {}

    // Empties the pane before a listing.
    void Refresh();
    void OnDataReadable(CFtpSocket* socket);
    // Reads what is left; a last line without its line end is kept; the engine goes on.
    void OnDataClosed(CFtpSocket* socket);
    void ClearList();
    LRESULT OnSocketMessage(UINT message, CFtpSocket* socket) override;

    // Changes to the folder and lists it, when the document is connected and not busy.
    void ChangeFolder(const CString& path);
    // A double tap on the entry at the index (-1: beside every entry): a folder or link is
    // opened, a file or a tap while the document is busy does nothing.
    void OpenEntry(int index);

    CFTPDoc* GetFtpDoc() const { return m_document; }
    // The listing lines received since the last Refresh, in arrival order.
    const std::vector<CString>& GetListingLines() const { return m_lines; }
    // The entries of the listing, sorted by name with folders first.
    const std::vector<FileItem>& GetEntries() const { return m_entries; }
    // The index of the entry with exactly this name, or -1.
    int FindItemByName(const CString& name) const;
    int GetUnixColumnCount() const { return m_unixColumnCount; }

private:
    // One receive into the free part of the buffer, then the cut; the socket's result.
    int ReceiveListing(CFtpSocket* socket);
    void CutListingLines();
    // Drops the bytes of a skipped line up to its line end; FALSE while none has arrived.
    BOOL SkipToLineEnd();
    void AddListingLine(const std::u16string& line);
    // Sorts the entries added since the last sort and merges them into the sorted ones.
    void SortNewEntries();

    CFTPDoc* m_document;
    char m_buffer[kReceiveBufferSize] = {};
    int m_fillCount = 0;
    // The front of the buffer belongs to a line that is being skipped.
    BOOL m_skippingLine = FALSE;
    std::vector<CString> m_lines;
    std::vector<FileItem> m_entries;
    size_t m_sortedCount = 0;
    int m_unixColumnCount = -1;
};
