#include "ftp/client/DirListView.h"

#include "afx/MessageMap.h"
#include "ftp/engine/ListingParser.h"
#include "ftp/engine/TextUtil.h"

#include <algorithm>
#include <numeric>

BEGIN_MESSAGE_MAP(CDirListView, CListViewEx)
ON_NOTIFY_REFLECT(LVN_GETDISPINFOW, OnGetDispInfo)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
ON_NOTIFY_REFLECT(LVN_ODFINDITEMW, OnFindItem)
ON_WM_MEASUREITEM_REFLECT()
ON_NOTIFY(HDN_ENDTRACKW, 0, OnEndTrack)
END_MESSAGE_MAP()

namespace {

struct ColumnLayout {
    const WCHAR* title;
    int format;
    int width;
};

constexpr ColumnLayout kColumns[] = {
    {u"Name", LVCFMT_LEFT, 106},
    {u"Date", LVCFMT_RIGHT, 65},
    {u"Size", LVCFMT_RIGHT, 60},
    {u"Perm", LVCFMT_LEFT, 80},
};

template <typename T> int Order(const T& left, const T& right) {
    return left < right ? -1 : (right < left ? 1 : 0);
}

// Folders before every other entry; within a group by the column's key.
int CompareEntries(const FileItem& left, const FileItem& right, int column) {
    const bool leftFolder = left.type == FILE_ITEM_FOLDER;
    const bool rightFolder = right.type == FILE_ITEM_FOLDER;
    if (leftFolder != rightFolder)
        return leftFolder ? -1 : 1;
    switch (column) {
    case SORT_BY_NAME:
        return left.name.CompareNoCase(right.name);
    case SORT_BY_DATE:
        return Order(left.time.GetTime(), right.time.GetTime());
    default:
        return Order(left.size, right.size);
    }
}

WCHAR UpperOf(WCHAR c) {
    return c >= u'a' && c <= u'z' ? static_cast<WCHAR>(c - u'a' + u'A') : c;
}

} // namespace

BOOL CDirListView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style &= ~(LVS_TYPEMASK | LVS_SINGLESEL);
    cs.style |= LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;
    return CListView::PreCreateWindow(cs);
}

void CDirListView::OnInitialUpdate() {
    CListCtrl& list = GetListCtrl();
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        list.InsertColumn(i, kColumns[i].title, kColumns[i].format, kColumns[i].width);
    m_entries.reserve(kEntryGrowth);
    AttachSortHeader();
    Sort(SORT_BY_NAME, FALSE, FALSE);
}

void CDirListView::SetSortColumn(int column, BOOL descending) {
    m_sortColumn = column;
    m_descending = descending;
    m_sortedColumn = column;
}

int CDirListView::AddFileItem(const FileItem& entry) {
    if (m_entries.size() == m_entries.capacity())
        m_entries.reserve(m_entries.size() + std::max<size_t>(kEntryGrowth, m_entries.size()));
    m_entries.push_back(entry);
    return static_cast<int>(m_entries.size()) - 1;
}

void CDirListView::ClearEntries() {
    m_entries.clear();
    m_sortedCount = 0;
}

void CDirListView::RecordSelection() const {
    for (FileItem& entry : m_entries)
        entry.selected = 0;
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    const int count = GetEntryCount();
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0 && row < count;
         row = list.GetNextItem(row, LVNI_SELECTED))
        m_entries[static_cast<size_t>(row)].selected = 1;
}

void CDirListView::RestoreSelection() const {
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (size_t row = 0; row < m_entries.size(); ++row) {
        if (m_entries[row].selected)
            list.SetItemState(static_cast<int>(row), LVIS_SELECTED, LVIS_SELECTED);
    }
}

void CDirListView::Sort(int column, BOOL descending, BOOL redraw) {
    SetSortColumn(column, descending);
    const BOOL hasList = GetSafeHwnd() != nullptr;
    if (m_entries.size() < 2) {
        m_sortedCount = m_entries.size();
        if (redraw && hasList)
            Invalidate();
        return;
    }
    RecordSelection();
    if (column >= SORT_BY_NAME && column <= SORT_BY_SIZE) {
        // The entries are moved once, in the order that sorting their indexes gave.
        std::vector<int> order(m_entries.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int left, int right) {
            const int c = CompareEntries(m_entries[static_cast<size_t>(left)],
                                         m_entries[static_cast<size_t>(right)], column);
            return descending ? c > 0 : c < 0;
        });
        std::vector<FileItem> sorted;
        sorted.reserve(m_entries.capacity());
        for (int index : order)
            sorted.push_back(std::move(m_entries[static_cast<size_t>(index)]));
        m_entries.swap(sorted);
    }
    m_sortedCount = m_entries.size();
    RestoreSelection();
    if (redraw && hasList)
        Invalidate();
}

void CDirListView::SortInNewEntries() {
    if (GetSafeHwnd() != nullptr) {
        GetListCtrl().SetItemCountEx(GetEntryCount());
        Invalidate();
    }
}

void CDirListView::EnsureSorted() const {
    if (m_sortedCount >= m_entries.size())
        return;
    const int column = m_sortColumn;
    if (m_entries.size() < 2 || column < SORT_BY_NAME || column > SORT_BY_SIZE) {
        m_sortedCount = m_entries.size();
        return;
    }
    RecordSelection();
    const BOOL descending = m_descending;
    auto before = [column, descending](const FileItem& left, const FileItem& right) {
        const int c = CompareEntries(left, right, column);
        return descending ? c > 0 : c < 0;
    };
    const auto middle = m_entries.begin() + static_cast<std::ptrdiff_t>(m_sortedCount);
    std::sort(middle, m_entries.end(), before);
    std::inplace_merge(m_entries.begin(), middle, m_entries.end(), before);
    m_sortedCount = m_entries.size();
    RestoreSelection();
}

CString CDirListView::CellText(const FileItem& entry, int column) {
    switch (column) {
    case 0:
        return entry.name;
    case 1: {
        // 03/05/2004 without its century.
        CString date = FormatDateTime(entry.time, u"%m/%d/%Y");
        if (date.GetLength() >= 8)
            date.Delete(6, 2);
        return date;
    }
    case 2:
        if (entry.type == FILE_ITEM_FOLDER)
            return CString();
        return CString(std::u16string_view(FormatSize(entry.size, TRUE)));
    case 3:
        return entry.permissions;
    default:
        return CString();
    }
}

void CDirListView::OnGetDispInfo(NMHDR* header, LRESULT* result) {
    *result = 0;
    auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
    LVITEMW& item = info->item;
    EnsureSorted();
    if (item.iItem < 0 || item.iItem >= GetEntryCount())
        return;
    FileItem& entry = m_entries[static_cast<size_t>(item.iItem)];
    FillItemInfo(entry);
    if ((item.mask & LVIF_TEXT) && item.pszText != nullptr && item.cchTextMax > 0) {
        const CString text = CellText(entry, item.iSubItem);
        const int length = std::min(text.GetLength(), item.cchTextMax - 1);
        std::copy_n(static_cast<LPCWSTR>(text), length, item.pszText);
        item.pszText[length] = 0;
    }
    if ((item.mask & LVIF_IMAGE) && item.iSubItem == 0)
        item.iImage = entry.iconIndex;
    if (item.mask & LVIF_STATE) {
        if (entry.selected)
            item.state |= LVIS_SELECTED;
        else
            item.state &= ~LVIS_SELECTED;
    }
}

void CDirListView::OnColumnClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
    if (column < SORT_BY_NAME || column > SORT_BY_SIZE)
        return;
    Sort(column, !m_descending, TRUE);
}

void CDirListView::OnFindItem(NMHDR* header, LRESULT* result) {
    *result = -1;
    auto* find = reinterpret_cast<NMLVFINDITEMW*>(header);
    if (!(find->lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || find->lvfi.psz == nullptr ||
        find->lvfi.psz[0] == 0)
        return;
    EnsureSorted();
    const WCHAR upper = UpperOf(find->lvfi.psz[0]);
    const WCHAR lower = afx::LowerCaseOf(upper);
    const int count = GetEntryCount();
    const int start = std::clamp(find->iStart, 0, count);
    auto matches = [&](int row) {
        const CString& name = m_entries[static_cast<size_t>(row)].name;
        return !name.IsEmpty() && (name[0] == lower || name[0] == upper);
    };
    for (int row = start; row < count; ++row) {
        if (matches(row)) {
            *result = row;
            return;
        }
    }
    for (int row = 0; row < start; ++row) {
        if (matches(row)) {
            *result = row;
            return;
        }
    }
}

void CDirListView::MeasureItem(LPMEASUREITEMSTRUCT item) {
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = nullptr;
    if (auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)))
        old = ::SelectObject(screen, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(screen, &metrics);
    if (old != nullptr)
        ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    item->itemHeight = static_cast<UINT>(metrics.tmHeight + metrics.tmExternalLeading + 4);
}

void CDirListView::OnEndTrack(NMHDR*, LRESULT* result) {
    *result = Default();
    Invalidate();
}
