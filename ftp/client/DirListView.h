// CDirListView: a sortable file list. It owns the entries and shows them through a virtual list
// (the list holds only the row count and asks for each row's texts, icon and state when it
// draws it) in the columns Name, Date, Size and Perm; sorts by name, date or size with the
// folders together, keeps the selection across a sort and jumps to a typed letter.
#pragma once

#include "ftp/client/ListViewEx.h"
#include "ftp/engine/FileItem.h"

#include <vector>

// The sortable columns.
inline constexpr int SORT_BY_NAME = 0;
inline constexpr int SORT_BY_DATE = 1;
inline constexpr int SORT_BY_SIZE = 2;

class CDirListView : public CListViewEx {
public:
    // The entry array grows by this many entries at least.
    static constexpr size_t kEntryGrowth = 64;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Inserts the columns, attaches the sort header and sorts by name ascending.
    void OnInitialUpdate() override;

    // Sorts the entries by the column (SORT_BY_...; any other leaves them in their order),
    // folders first (last when descending); the selected rows stay selected, none keeps the focus.
    virtual void Sort(int column, BOOL descending, BOOL redraw);
    virtual void AttachSortHeader() {}
    // Remembers the column and the direction of the sort.
    virtual void SetSortColumn(int column, BOOL descending);
    // Brings the entry's type text, icon and date text up to date before it is shown.
    virtual void FillItemInfo(FileItem&) {}

    // Appends a copy of the entry; its index. The list is told the new count by the caller.
    int AddFileItem(const FileItem& entry);
    // Tells the list the entry count and has the entries added since the last sort sorted in
    // among the others, keeping the selection, before the entries are next read: a listing
    // that arrives in many pieces costs one merge per look at it, not one sort per piece.
    void SortInNewEntries();
    // The entries in row order (row i shows entry i), sorted.
    const std::vector<FileItem>& GetEntries() const {
        EnsureSorted();
        return m_entries;
    }
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    int GetSortColumn() const { return m_sortColumn; }
    BOOL IsDescending() const { return m_descending; }

    // The text of the entry's cell in the column.
    static CString CellText(const FileItem& entry, int column);

protected:
    void ClearEntries();
    // Sorts the entries added since the last sort in among the others.
    void EnsureSorted() const;

    void OnGetDispInfo(NMHDR* header, LRESULT* result);
    // A tap on a title: the direction flips and the column is sorted; Perm is not sortable.
    void OnColumnClick(NMHDR* header, LRESULT* result);
    // The next row from the start on (then from the top) whose name begins with the letter.
    void OnFindItem(NMHDR* header, LRESULT* result);
    void MeasureItem(LPMEASUREITEMSTRUCT item);
    void OnEndTrack(NMHDR* header, LRESULT* result);

    int m_sortColumn = -1;
    BOOL m_descending = FALSE;

    DECLARE_MESSAGE_MAP()

private:
    // Marks the entries of the selected rows, and gives the rows the marks back afterwards
    // (no row keeps the focus).
    void RecordSelection() const;
    void RestoreSelection() const;

    mutable std::vector<FileItem> m_entries;
    // The leading entries that are in the order of the last sort.
    mutable size_t m_sortedCount = 0;
};
