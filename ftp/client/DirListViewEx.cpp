#include "ftp/client/DirListViewEx.h"

#include "afx/MessageMap.h"
#include "ftp/client/FileTypeCache.h"
#include "ftp/client/resources/FtpResources.h"
#include "ftp/engine/FTPDoc.h"
#include "ftp/engine/FtpMessageBox.h"
#include "ftp/engine/ListingParser.h"
#include "platform/shell/Gesture.h"

BEGIN_MESSAGE_MAP(CDirListViewEx, CDirListView)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_NOTIFY_REFLECT(GN_CONTEXTMENU, OnContextMenu)
END_MESSAGE_MAP()

CDirListViewEx::CDirListViewEx(CFTPDoc* document) : CDirHistory(u'\\'), m_document(document) {}

CDirListViewEx::~CDirListViewEx() {
    if (m_sortHeader.GetSafeHwnd() != nullptr)
        m_sortHeader.UnsubclassWindow();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CDirListViewEx::SetLocal(BOOL local) {
    m_local = local;
    SetSeparator(local ? u'\\' : u'/');
}

BOOL CDirListViewEx::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED;
    return CDirListView::PreCreateWindow(cs);
}

void CDirListViewEx::SetFileTypeCache(CFileTypeCache* cache) {
    m_typeCache = cache;
    if (GetSafeHwnd() != nullptr && m_useSystemIcons && m_typeCache != nullptr)
        GetListCtrl().SetImageList(&m_typeCache->GetImageList(), LVSIL_SMALL);
}

void CDirListViewEx::OnInitialUpdate() {
    CDirListView::OnInitialUpdate();
    CListCtrl& list = GetListCtrl();
    if (m_useSystemIcons && m_typeCache != nullptr) {
        list.SetImageList(&m_typeCache->GetImageList(), LVSIL_SMALL);
    } else {
        if (m_builtInImages.GetSafeHandle() == nullptr &&
            m_builtInImages.Create(IDB_FILE_ICONS, 16, 0, RGB(0, 0, 255)))
            m_builtInImages.SetBkColor(::GetSysColor(COLOR_WINDOW));
        list.SetImageList(&m_builtInImages, LVSIL_SMALL);
    }
    CDirListViewEx::SetCurrentPath(NormalizePath(CString(u"\\")));
}

void CDirListViewEx::AttachSortHeader() {
    CHeaderCtrl* header = GetListCtrl().GetHeaderCtrl();
    if (header == nullptr || header->GetSafeHwnd() == nullptr)
        return;
    if (m_sortHeader.GetSafeHwnd() == nullptr &&
        !m_sortHeader.SubclassWindow(header->GetSafeHwnd()))
        return;
    m_sortHeader.SetSortColumn(m_sortColumn, TRUE);
    m_sortHeaderAttached = TRUE;
}

void CDirListViewEx::SetSortColumn(int column, BOOL descending) {
    CDirListView::SetSortColumn(column, descending);
    if (m_sortHeaderAttached)
        m_sortHeader.SetSortColumn(column, !descending);
}

void CDirListViewEx::FillItemInfo(FileItem& entry) {
    if (m_useSystemIcons && m_typeCache != nullptr) {
        m_typeCache->GetTypeInfo(entry.name, entry.typeText, entry.iconIndex,
                                 entry.type != FILE_ITEM_FOLDER);
    } else if (entry.type == FILE_ITEM_FOLDER) {
        entry.typeText = u"Folder";
        entry.iconIndex = ICON_FOLDER;
    } else if (entry.type == FILE_ITEM_LINK) {
        entry.typeText = u"Link";
        entry.iconIndex = ICON_LINK;
    } else {
        entry.typeText = u"File";
        entry.iconIndex = ICON_FILE;
    }
    entry.dateText = FormatDateTime(entry.time, u"%b %d %Y  %H:%M");
}

BOOL CDirListViewEx::SetCurrentPath(const CString& path) {
    CDirHistory::SetCurrentPath(path);
    return TRUE;
}

int CDirListViewEx::SelectedRow(int n) const {
    if (GetSafeHwnd() == nullptr || n < 0)
        return -1;
    CListCtrl& list = GetListCtrl();
    int row = -1;
    for (int i = 0; i <= n; ++i) {
        row = list.GetNextItem(row, LVNI_SELECTED);
        if (row < 0)
            return -1;
    }
    return row < GetEntryCount() ? row : -1;
}

CString CDirListViewEx::GetSelectedItemName(int n) const {
    const int row = SelectedRow(n);
    return row < 0 ? CString() : GetEntries()[static_cast<size_t>(row)].name;
}

BYTE CDirListViewEx::GetSelectedItemType(int n) const {
    const int row = SelectedRow(n);
    return row < 0 ? BYTE{FILE_ITEM_FILE} : GetEntries()[static_cast<size_t>(row)].type;
}

ULONGLONG CDirListViewEx::GetSelectedItemSize(int n) const {
    const int row = SelectedRow(n);
    return row < 0 ? 0 : GetEntries()[static_cast<size_t>(row)].size;
}

CString CDirListViewEx::GetSelectedItemPermissions(int n) const {
    const int row = SelectedRow(n);
    return row < 0 ? CString() : GetEntries()[static_cast<size_t>(row)].permissions;
}

const FileItem* CDirListViewEx::GetSelectedItem(int n) const {
    const int row = SelectedRow(n);
    return row < 0 ? nullptr : &GetEntries()[static_cast<size_t>(row)];
}

UINT CDirListViewEx::GetSelectedCount() const {
    return GetSafeHwnd() == nullptr ? 0 : GetListCtrl().GetSelectedCount();
}

int CDirListViewEx::FindItemByName(const CString& name) const {
    for (int row = 0; row < GetEntryCount(); ++row) {
        if (GetEntries()[static_cast<size_t>(row)].name == name)
            return row;
    }
    return -1;
}

ULONGLONG CDirListViewEx::GetEntrySize(int index) const {
    if (index < 0 || index >= GetEntryCount())
        return 0;
    return GetEntries()[static_cast<size_t>(index)].size;
}

void CDirListViewEx::ClearList() {
    if (GetSafeHwnd() != nullptr) {
        GetListCtrl().DeleteAllItems();
        Invalidate();
    }
    ClearEntries();
}

void CDirListViewEx::Refresh() {
    ClearList();
}

void CDirListViewEx::OnLButtonDown(UINT flags, CPoint point) {
    m_tapPoint = point;
    if (m_document != nullptr && m_document->IsBusy())
        return;
    CListViewEx::OnLButtonDown(flags, point);
}

void CDirListViewEx::OnLButtonDblClk(UINT, CPoint point) {
    m_tapPoint = point;
    if (m_document != nullptr && m_document->IsBusy())
        return;
    UINT flags = 0;
    const int row = GetListCtrl().HitTest(point, &flags);
    if (row >= 0 && (flags & LVHT_ONITEM) != 0)
        OpenEntryAt(row);
}

void CDirListViewEx::OnContextMenu(NMHDR*, LRESULT* result) {
    *result = 0;
    HMENU menu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_FTP_CONTEXT));
    if (menu == nullptr) {
        FtpMessageBox(CString(u"Failed to load context menu!"), MB_OK | MB_ICONSTOP);
        return;
    }
    POINT at = m_tapPoint;
    ClientToScreen(&at);
    CWnd* owner = AfxGetMainWnd();
    HWND ownerWindow =
        owner != nullptr && owner->GetSafeHwnd() != nullptr ? owner->GetSafeHwnd() : m_hWnd;
    ::TrackPopupMenu(::GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0,
                     ownerWindow, nullptr);
    ::DestroyMenu(menu);
}
