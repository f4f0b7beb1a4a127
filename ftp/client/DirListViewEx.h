// CDirListViewEx: what both file panes share. The folder separator, the current folder and the
// directory history (CDirHistory), the icons and type texts of the entries, the tap point and
// the tap-and-hold menu, and the accessors through which the engine reads the selection.
#pragma once

#include "ftp/client/DirHistory.h"
#include "ftp/client/DirListView.h"
#include "ftp/client/SortHeaderCtrl.h"

class CFTPDoc;
class CFileTypeCache;

// The images of the built-in icon strip.
inline constexpr int ICON_FOLDER = 1;
inline constexpr int ICON_FILE = 2;
inline constexpr int ICON_LINK = 4;

class CDirListViewEx : public CDirListView, public CDirHistory {
public:
    // A pane of device folders (separator '\') until SetLocal(FALSE).
    explicit CDirListViewEx(CFTPDoc* document = nullptr);
    ~CDirListViewEx() override;

    void SetLocal(BOOL local);
    BOOL IsLocal() const { return m_local; }
    // Type texts and icons from the file-type cache; without a cache the built-in ones stay.
    void SetUseSystemIcons(BOOL use) { m_useSystemIcons = use; }
    BOOL UsesSystemIcons() const { return m_useSystemIcons; }
    // A cache given after the window was made has its image list shown at once.
    void SetFileTypeCache(CFileTypeCache* cache);
    CFTPDoc* GetFtpDoc() const { return m_document; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Columns and first sort, the small image list, the root folder as the current path.
    void OnInitialUpdate() override;
    void AttachSortHeader() override;
    void SetSortColumn(int column, BOOL descending) override;
    void FillItemInfo(FileItem& entry) override;

    // Stores the text as the current path; 1.
    virtual BOOL SetCurrentPath(const CString& path);
    BOOL CanGoBack() const { return GetHistoryIndex() > 0; }
    BOOL CanGoForward() const { return GetHistoryIndex() < GetHistoryCount() - 1; }

    // The n-th selected entry (from 0, in row order); empty text, file, 0 when fewer are.
    CString GetSelectedItemName(int n) const;
    BYTE GetSelectedItemType(int n) const;
    ULONGLONG GetSelectedItemSize(int n) const;
    CString GetSelectedItemPermissions(int n) const;
    UINT GetSelectedCount() const;
    // The whole n-th selected entry; null when fewer are selected.
    const FileItem* GetSelectedItem(int n) const;
    // The first row whose name is exactly the name (case counts), or -1.
    int FindItemByName(const CString& name) const;
    // The size of the entry at the index; 0 for an index outside the entries.
    ULONGLONG GetEntrySize(int index) const;
    // Empties the list and the entries.
    virtual void ClearList();
    // Re-reads the pane's folder; here only empties the list.
    virtual void Refresh();

    CPoint GetTapPoint() const { return m_tapPoint; }
    void SetTapPoint(CPoint point) { m_tapPoint = point; }
    BOOL IsSortHeaderAttached() const { return m_sortHeaderAttached; }
    CSortHeaderCtrl& GetSortHeader() { return m_sortHeader; }

protected:
    // The row of the n-th selected entry, or -1.
    int SelectedRow(int n) const;
    // While the document is busy a tap only moves the tap point.
    void OnLButtonDown(UINT flags, CPoint point);
    // A double tap on a row opens its entry unless the document is busy; the list's own
    // handling does not run, so a double tap never changes the selection.
    void OnLButtonDblClk(UINT flags, CPoint point);
    // Opens the entry of the double-tapped row; here nothing.
    virtual void OpenEntryAt(int) {}
    // Tap and hold: the context menu at the tap point, its commands to the main window.
    void OnContextMenu(NMHDR* header, LRESULT* result);
    // The panes belong to their document, not to their windows.
    void PostNcDestroy() override {}

    DECLARE_MESSAGE_MAP()

private:
    CFTPDoc* m_document;
    BOOL m_local = TRUE;
    BOOL m_useSystemIcons = FALSE;
    CFileTypeCache* m_typeCache = nullptr;
    CImageList m_builtInImages;
    CPoint m_tapPoint;
    CSortHeaderCtrl m_sortHeader;
    BOOL m_sortHeaderAttached = FALSE;
};
