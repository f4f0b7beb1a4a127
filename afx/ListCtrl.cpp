#include "afx/ListCtrl.h"

#include "afx/MessageMap.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BEGIN_MESSAGE_MAP(CListCtrl, CWnd)
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

namespace {

template <typename T> LPARAM Param(T* p) {
    return reinterpret_cast<LPARAM>(p);
}
WPARAM Index(int i) {
    return static_cast<WPARAM>(static_cast<INT_PTR>(i));
}

} // namespace

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_LISTVIEWW, nullptr, style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, const LVCOLUMN* info) {
    return static_cast<int>(Send(LVM_INSERTCOLUMNW, Index(column), Param(info)));
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem) {
    LVCOLUMN info{};
    info.mask = LVCF_TEXT | LVCF_FMT;
    info.pszText = const_cast<LPWSTR>(heading);
    info.fmt = format;
    if (width != -1) {
        info.mask |= LVCF_WIDTH;
        info.cx = width;
    }
    if (subItem != -1) {
        info.mask |= LVCF_SUBITEM;
        info.iSubItem = subItem;
    }
    return InsertColumn(column, &info);
}

BOOL CListCtrl::DeleteColumn(int column) {
    return static_cast<BOOL>(Send(LVM_DELETECOLUMN, Index(column)));
}

BOOL CListCtrl::GetColumn(int column, LVCOLUMN* info) const {
    return static_cast<BOOL>(Send(LVM_GETCOLUMNW, Index(column), Param(info)));
}

BOOL CListCtrl::SetColumn(int column, const LVCOLUMN* info) {
    return static_cast<BOOL>(Send(LVM_SETCOLUMNW, Index(column), Param(info)));
}

int CListCtrl::GetColumnWidth(int column) const {
    return static_cast<int>(Send(LVM_GETCOLUMNWIDTH, Index(column)));
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
    return static_cast<BOOL>(
        Send(LVM_SETCOLUMNWIDTH, Index(column), MAKELPARAM(static_cast<WORD>(width), 0)));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
    return CHeaderCtrl::FromHandle(reinterpret_cast<HWND>(Send(LVM_GETHEADER)));
}

int CListCtrl::GetItemCount() const {
    return static_cast<int>(Send(LVM_GETITEMCOUNT));
}

void CListCtrl::SetItemCount(int count) {
    Send(LVM_SETITEMCOUNT, Index(count));
}

void CListCtrl::SetItemCountEx(int count, DWORD flags) {
    Send(LVM_SETITEMCOUNT, Index(count), static_cast<LPARAM>(flags));
}

int CListCtrl::InsertItem(const LVITEM* item) {
    return static_cast<int>(Send(LVM_INSERTITEMW, 0, Param(item)));
}

int CListCtrl::InsertItem(int index, LPCTSTR text) {
    return InsertItem(LVIF_TEXT, index, text, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int index, LPCTSTR text, int image) {
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, index, text, 0, 0, image, 0);
}

int CListCtrl::InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT stateMask, int image,
                          LPARAM param) {
    LVITEM item{};
    item.mask = mask;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(text);
    item.state = state;
    item.stateMask = stateMask;
    item.iImage = image;
    item.lParam = param;
    return InsertItem(&item);
}

BOOL CListCtrl::DeleteItem(int index) {
    return static_cast<BOOL>(Send(LVM_DELETEITEM, Index(index)));
}

BOOL CListCtrl::DeleteAllItems() {
    return static_cast<BOOL>(Send(LVM_DELETEALLITEMS));
}

BOOL CListCtrl::GetItem(LVITEM* item) const {
    return static_cast<BOOL>(Send(LVM_GETITEMW, 0, Param(item)));
}

BOOL CListCtrl::SetItem(const LVITEM* item) {
    return static_cast<BOOL>(Send(LVM_SETITEMW, 0, Param(item)));
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCTSTR text) {
    LVITEM item{};
    item.iSubItem = subItem;
    item.pszText = const_cast<LPWSTR>(text);
    return static_cast<BOOL>(Send(LVM_SETITEMTEXTW, Index(index), Param(&item)));
}

CString CListCtrl::GetItemText(int index, int subItem) const {
    // Room grows until the whole text fits.
    for (int room = 256;; room *= 2) {
        CString text;
        int length = GetItemText(index, subItem, text.GetBuffer(room), room);
        text.ReleaseBuffer(length);
        if (length < room - 1 || room >= (1 << 16))
            return text;
    }
}

int CListCtrl::GetItemText(int index, int subItem, LPTSTR text, int length) const {
    LVITEM item{};
    item.iSubItem = subItem;
    item.pszText = text;
    item.cchTextMax = length;
    return static_cast<int>(Send(LVM_GETITEMTEXTW, Index(index), Param(&item)));
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = static_cast<LPARAM>(data);
    return SetItem(&item);
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
    LVITEM item{};
    item.state = state;
    item.stateMask = mask;
    return SetItemState(index, &item);
}

BOOL CListCtrl::SetItemState(int index, LVITEM* item) {
    return static_cast<BOOL>(Send(LVM_SETITEMSTATE, Index(index), Param(item)));
}

UINT CListCtrl::GetItemState(int index, UINT mask) const {
    return static_cast<UINT>(Send(LVM_GETITEMSTATE, Index(index), static_cast<LPARAM>(mask)));
}

int CListCtrl::GetNextItem(int index, int flags) const {
    return static_cast<int>(Send(LVM_GETNEXTITEM, Index(index), MAKELPARAM(flags, 0)));
}

UINT CListCtrl::GetSelectedCount() const {
    return static_cast<UINT>(Send(LVM_GETSELECTEDCOUNT));
}

int CListCtrl::GetSelectionMark() const {
    return static_cast<int>(Send(LVM_GETSELECTIONMARK));
}

int CListCtrl::SetSelectionMark(int index) {
    return static_cast<int>(Send(LVM_SETSELECTIONMARK, 0, static_cast<LPARAM>(index)));
}

int CListCtrl::FindItem(LVFINDINFO* find, int start) const {
    return static_cast<int>(Send(LVM_FINDITEMW, Index(start), Param(find)));
}

int CListCtrl::HitTest(POINT point, UINT* flags) const {
    LVHITTESTINFO info{};
    info.pt = point;
    int row = HitTest(&info);
    if (flags)
        *flags = info.flags;
    return row;
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const {
    return static_cast<int>(Send(LVM_HITTEST, 0, Param(info)));
}

BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const {
    if (!rect)
        return FALSE;
    rect->left = static_cast<LONG>(code);
    return static_cast<BOOL>(Send(LVM_GETITEMRECT, Index(index), Param(rect)));
}

BOOL CListCtrl::GetSubItemRect(int index, int subItem, int code, CRect& rect) const {
    rect.top = subItem;
    rect.left = code;
    return static_cast<BOOL>(
        Send(LVM_GETSUBITEMRECT, Index(index), Param(static_cast<RECT*>(&rect))));
}

BOOL CListCtrl::EnsureVisible(int index, BOOL partialOK) {
    return static_cast<BOOL>(Send(LVM_ENSUREVISIBLE, Index(index), partialOK));
}

BOOL CListCtrl::Scroll(CSize size) {
    return static_cast<BOOL>(Send(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy));
}

int CListCtrl::GetTopIndex() const {
    return static_cast<int>(Send(LVM_GETTOPINDEX));
}

int CListCtrl::GetCountPerPage() const {
    return static_cast<int>(Send(LVM_GETCOUNTPERPAGE));
}

BOOL CListCtrl::RedrawItems(int first, int last) {
    return static_cast<BOOL>(Send(LVM_REDRAWITEMS, Index(first), last));
}

BOOL CListCtrl::Update(int index) {
    return static_cast<BOOL>(Send(LVM_UPDATE, Index(index)));
}

int CListCtrl::GetStringWidth(LPCTSTR text) const {
    return static_cast<int>(Send(LVM_GETSTRINGWIDTHW, 0, Param(text)));
}

CImageList* CListCtrl::SetImageList(CImageList* list, int type) {
    auto previous = reinterpret_cast<HIMAGELIST>(
        Send(LVM_SETIMAGELIST, Index(type), Param(list ? list->GetSafeHandle() : nullptr)));
    return CImageList::FromHandle(previous);
}

CImageList* CListCtrl::GetImageList(int type) const {
    return CImageList::FromHandle(
        reinterpret_cast<HIMAGELIST>(Send(LVM_GETIMAGELIST, Index(type))));
}

DWORD CListCtrl::SetExtendedStyle(DWORD style) {
    return static_cast<DWORD>(Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
}

DWORD CListCtrl::GetExtendedStyle() const {
    return static_cast<DWORD>(Send(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

BOOL CListCtrl::SetBkColor(COLORREF colour) {
    return static_cast<BOOL>(Send(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(colour)));
}

COLORREF CListCtrl::GetBkColor() const {
    return static_cast<COLORREF>(Send(LVM_GETBKCOLOR));
}

BOOL CListCtrl::SetTextColor(COLORREF colour) {
    return static_cast<BOOL>(Send(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(colour)));
}

COLORREF CListCtrl::GetTextColor() const {
    return static_cast<COLORREF>(Send(LVM_GETTEXTCOLOR));
}

BOOL CListCtrl::SetTextBkColor(COLORREF colour) {
    return static_cast<BOOL>(Send(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(colour)));
}

COLORREF CListCtrl::GetTextBkColor() const {
    return static_cast<COLORREF>(Send(LVM_GETTEXTBKCOLOR));
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

// The view.

IMPLEMENT_DYNCREATE(CListView, CView)

BEGIN_MESSAGE_MAP(CListView, CView)
ON_WM_PAINT()
END_MESSAGE_MAP()

CListView::~CListView() {
    // The list object only lends its operations; the window belongs to the view.
    m_list.m_hWnd = nullptr;
}

CListCtrl& CListView::GetListCtrl() const {
    m_list.m_hWnd = m_hWnd;
    return m_list;
}

BOOL CListView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.lpszClass = WC_LISTVIEWW;
    return TRUE;
}
