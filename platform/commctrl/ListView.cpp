// The list view's messages: rows, subitems and columns (the columns are the header's items),
// state bits, image lists, searching and scrolling. An owner-data list holds only the row
// count and each row's state bits; it asks its parent for everything else (LVN_GETDISPINFOW,
// LVN_ODFINDITEMW), and never for a row at or past the count.
#include "platform/commctrl/CommCtrlInternal.h"
#include "platform/commctrl/ListViewState.h"
#include "platform/user/ControlsInternal.h"

#include <algorithm>
#include <mutex>

namespace hh::commctrl {
namespace {

// CreateHeader gives the header child this id, and HeaderNotice uses the same value as wParam when
// it passes the header's WM_NOTIFY on, so the two must agree.
constexpr UINT kHeaderId = 0;

void CopyText(const std::u16string& text, LPWSTR buffer, int size) {
    if (!buffer || size <= 0)
        return;
    // One place is kept for the ending zero: with size 5 and a text of 8 characters, n is 4 and
    // the zero goes to buffer[4]. With size 1 the result is an empty string.
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::copy_n(text.begin(), n, buffer);
    buffer[n] = 0;
}

// Asks the parent for what mask names of a row; the answer's text lands in buffer.
void AskParent(HWND window, ListViewState& state, LVITEMW& item, UINT mask) {
    // A mask of 0 asks for nothing, so ReadItem can call this without first testing whether any
    // field needs the parent.
    if (!state.Valid(item.iItem) || !mask)
        return;
    NMLVDISPINFOW info{};
    // The copy still points at the caller's text buffer, so a parent that writes through pszText
    // fills that buffer directly. Numbers come back in info.item and are copied out below for the
    // bits in mask.
    info.item = item;
    info.item.mask = mask;
    NotifyParent(window, LVN_GETDISPINFOW, info.hdr);
    if ((mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        // The parent may answer with a text of its own instead of filling the buffer.
        if (info.item.pszText && info.item.pszText != item.pszText &&
            info.item.pszText != LPSTR_TEXTCALLBACKW)
            CopyText(info.item.pszText, item.pszText, item.cchTextMax);
        // Puts a zero in the last place in case the parent filled the whole buffer; a shorter text
        // keeps its own ending.
        item.pszText[item.cchTextMax - 1] = 0;
    }
    if (mask & LVIF_IMAGE)
        item.iImage = info.item.iImage;
    if (mask & LVIF_PARAM)
        item.lParam = info.item.lParam;
    // Bits in callbackMask come from the parent, the others from the list. With a callbackMask of
    // 0x4, a held state of 0x2 and an answer of 0x5, the result is 0x2 | 0x4 = 0x6.
    if (mask & LVIF_STATE)
        item.state = (item.state & ~state.callbackMask) | (info.item.state & state.callbackMask);
}

// Fields the caller's mask leaves out get defaults: left alignment, width 0 and no text. The
// header's mask still names all three, so stale values in the caller's structure are not passed
// on.
void InsertColumn(ListViewState& state, int index, const LVCOLUMNW& column) {
    HDITEMW item{};
    item.mask = HDI_FORMAT | HDI_WIDTH | HDI_TEXT;
    item.fmt = HDF_STRING | ((column.mask & LVCF_FMT) ? (column.fmt & LVCFMT_JUSTIFYMASK) : 0);
    item.cxy = (column.mask & LVCF_WIDTH) ? column.cx : 0;
    item.pszText = (column.mask & LVCF_TEXT) ? column.pszText : nullptr;
    SendMessageW(state.header, HDM_INSERTITEMW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
}

LRESULT GetColumn(ListViewState& state, int index, LVCOLUMNW* column) {
    if (!column)
        return FALSE;
    HDITEMW item{};
    // Text is requested only if the caller wants it, since pszText and cchTextMax need not be set
    // otherwise; LVM_GETCOLUMNWIDTH, for one, passes a structure with just LVCF_WIDTH.
    item.mask = HDI_FORMAT | HDI_WIDTH | ((column->mask & LVCF_TEXT) ? HDI_TEXT : 0);
    item.pszText = column->pszText;
    item.cchTextMax = column->cchTextMax;
    if (!SendMessageW(state.header, HDM_GETITEMW, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(&item)))
        return FALSE;
    if (column->mask & LVCF_FMT)
        column->fmt = item.fmt & LVCFMT_JUSTIFYMASK;
    if (column->mask & LVCF_WIDTH)
        column->cx = item.cxy;
    if (column->mask & LVCF_SUBITEM)
        column->iSubItem = index;
    return TRUE;
}

// Passes on just the fields the caller's mask names, so setting a width sends the header neither a
// text nor an alignment.
LRESULT SetColumn(ListViewState& state, int index, const LVCOLUMNW* column) {
    if (!column)
        return FALSE;
    HDITEMW item{};
    if (column->mask & LVCF_FMT) {
        item.mask |= HDI_FORMAT;
        item.fmt = HDF_STRING | (column->fmt & LVCFMT_JUSTIFYMASK);
    }
    if (column->mask & LVCF_WIDTH) {
        item.mask |= HDI_WIDTH;
        item.cxy = column->cx;
    }
    if (column->mask & LVCF_TEXT) {
        item.mask |= HDI_TEXT;
        item.pszText = column->pszText;
    }
    return SendMessageW(state.header, HDM_SETITEMW, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(&item));
}

// Serves LVM_SETITEMW, LVM_SETITEMTEXTW and InsertItem. State bits go through ChangeState, which
// sends the notices and keeps the focus on one row; the other fields are written straight into the
// row. A row out of range or a negative subitem changes nothing.
LRESULT SetItem(HWND window, ListViewState& state, const LVITEMW* item) {
    if (!item || !state.Valid(item->iItem) || item->iSubItem < 0)
        return FALSE;
    if (item->mask & LVIF_STATE)
        ChangeState(window, state, item->iItem, item->state, item->stateMask);
    // An owner-data list stores no texts, images or parameters, so there is no ListRow to write
    // to; those fields are dropped and the call still succeeds.
    if (state.ownerData)
        return TRUE;
    ListRow& row = state.rows[static_cast<size_t>(item->iItem)];
    auto sub = static_cast<size_t>(item->iSubItem);
    if (item->mask & LVIF_TEXT) {
        // Both vectors grow together so that sub is a valid index in each. Setting subitem 2 on a
        // row with one text makes both 3 long and leaves subitem 1 as an empty text without a
        // callback.
        if (row.texts.size() <= sub) {
            row.texts.resize(sub + 1);
            row.textCallback.resize(sub + 1);
        }
        // LPSTR_TEXTCALLBACKW is a marker and not a readable string, so it becomes a flag and an
        // empty text is stored beside it. A null pointer also stores an empty text, but with the
        // flag off.
        row.textCallback[sub] = item->pszText == LPSTR_TEXTCALLBACKW;
        row.texts[sub] = row.textCallback[sub] || !item->pszText ? u"" : item->pszText;
    }
    // A row holds one image, shown for column 0; an image given with another subitem is ignored.
    if ((item->mask & LVIF_IMAGE) && sub == 0)
        row.image = item->iImage;
    if (item->mask & LVIF_PARAM)
        row.param = item->lParam;
    InvalidateRect(window, nullptr, FALSE);
    return TRUE;
}

// Returns the index at which the row landed, or -1. An owner-data list gets its rows from
// LVM_SETITEMCOUNT and refuses insertion, and a new row must be given as subitem 0.
LRESULT InsertItem(HWND window, ListViewState& state, const LVITEMW* item) {
    if (!item || state.ownerData || item->iSubItem != 0)
        return -1;
    // An index out of range is pulled in: with 3 rows, 10 appends at 3 and -5 becomes 0. A caller
    // can thus append by passing a very large index.
    int index = std::clamp(item->iItem, 0, state.Count());
    state.rows.insert(state.rows.begin() + index, ListRow{});
    // The mark stays on the row it was on: a mark of 2 becomes 3 after an insertion at 0, 1 or 2.
    // A mark of -1 is below any index here and stays.
    if (state.mark >= index)
        ++state.mark;
    LVITEMW copy = *item;
    copy.iItem = index;
    // SetItem would apply the state before the text. It is held back and applied afterwards, so
    // that a parent receiving LVN_ITEMCHANGED finds the row already filled in.
    copy.mask &= ~LVIF_STATE;
    SetItem(window, state, &copy);
    if (item->mask & LVIF_STATE)
        ChangeState(window, state, index, item->state, item->stateMask);
    NotifyItem(window, LVN_INSERTITEM, index, 0, POINT{0, 0});
    return index;
}

LRESULT DeleteItem(HWND window, ListViewState& state, int index) {
    if (!state.Valid(index))
        return FALSE;
    // Sent while the row is still in place, so the parent can read it by this index, for example
    // to release what its lParam refers to.
    NotifyItem(window, LVN_DELETEITEM, index, 0, POINT{0, 0});
    if (state.ownerData)
        state.ownerStates.erase(state.ownerStates.begin() + index);
    else
        state.rows.erase(state.rows.begin() + index);
    // Deleting the marked row clears the mark, and deleting a row above it moves the mark up: a
    // mark of 4 becomes 3 when row 1 goes.
    if (state.mark == index)
        state.mark = -1;
    else if (state.mark > index)
        --state.mark;
    // The same top is set again because the list is now shorter than when it was chosen.
    SetTop(window, state, state.top);
    InvalidateRect(window, nullptr, FALSE);
    return TRUE;
}

// The count means two things. In an ordinary list it is a hint that reserves memory and adds no
// rows; in an owner-data list it is the number of rows itself. A negative count is taken as 0.
void SetItemCount(HWND window, ListViewState& state, int count) {
    count = std::max(0, count);
    if (!state.ownerData) {
        state.rows.reserve(static_cast<size_t>(count));
        return;
    }
    // The rows that stay keep their states.
    state.ownerStates.resize(static_cast<size_t>(count), 0);
    if (state.mark >= count)
        state.mark = -1;
    SetTop(window, state, state.top);
    InvalidateRect(window, nullptr, FALSE);
}

// Finds the nearest row beyond start that has all the wanted bits, upwards with LVNI_ABOVE and
// downwards otherwise. The start row is not tested, so a caller can walk the matches by passing
// the last result back until it gets -1.
int NextItem(ListViewState& state, int start, UINT flags) {
    UINT wanted = 0;
    if (flags & LVNI_FOCUSED)
        wanted |= LVIS_FOCUSED;
    if (flags & LVNI_SELECTED)
        wanted |= LVIS_SELECTED;
    if (flags & LVNI_CUT)
        wanted |= LVIS_CUT;
    if (flags & LVNI_DROPHILITED)
        wanted |= LVIS_DROPHILITED;
    int step = (flags & LVNI_ABOVE) ? -1 : 1;
    int count = state.Count();
    // A negative start means the far end for the direction: row 0 going down, count - 1 going up.
    // A start of 4 begins at 5 or 3. In an empty list the loop does not run.
    int i = start < 0 ? (step > 0 ? 0 : count - 1) : start + step;
    for (; i >= 0 && i < count; i += step) {
        // Without state flags wanted is 0, and the first row reached matches. LVNI_FOCUSED with
        // LVNI_SELECTED needs both bits on the same row.
        if ((state.State(i) & wanted) == wanted)
            return i;
    }
    return -1;
}

// The header is created even under LVS_NOCOLUMNHEADER, just not visible, because the columns are
// stored in it. Its height is 0 until LayOutHeader sets it.
void CreateHeader(HWND window, ListViewState& state) {
    RECT inner = InnerArea(window);
    DWORD visible = (user::StyleOf(window) & LVS_NOCOLUMNHEADER) ? 0 : WS_VISIBLE;
    state.header = CreateWindowExW(0, WC_HEADERW, u"", WS_CHILD | HDS_BUTTONS | visible, inner.left,
                                   inner.top, inner.right - inner.left, 0, window,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kHeaderId)),
                                   nullptr, nullptr);
}

void LayOutHeader(HWND window, ListViewState& state) {
    if (!state.header)
        return;
    RECT inner = InnerArea(window);
    state.headerHeight = HeaderShown(state) ? HeaderHeight(state.header) : 0;
    MoveWindow(state.header, inner.left, inner.top, inner.right - inner.left, state.headerHeight,
               TRUE);
}

// The header's notifications: a title tap becomes LVN_COLUMNCLICK; the others go on to the
// parent as they are, so that it may refuse a width.
LRESULT HeaderNotice(HWND window, ListViewState& state, LPARAM lParam) {
    auto* notice = reinterpret_cast<NMHEADERW*>(lParam);
    if (notice->hdr.code == HDN_ITEMCLICKW) {
        NotifyItem(window, LVN_COLUMNCLICK, -1, notice->iItem, POINT{0, 0});
        return 0;
    }
    LRESULT result = 0;
    if (HWND parent = GetParent(window))
        result = SendMessageW(parent, WM_NOTIFY, kHeaderId, lParam);
    // The column widths may have moved, so the rows are painted again, after the parent has had
    // its turn.
    if (notice->hdr.code == HDN_ITEMCHANGEDW || notice->hdr.code == HDN_ENDTRACKW)
        InvalidateRect(window, nullptr, FALSE);
    (void)state;
    return result;
}

// Handles the messages about rows, which ViewMessage hands over when it has no case for them. A
// message unknown to both gets -1 and does not reach DefWindowProcW.
LRESULT ItemMessage(HWND window, ListViewState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    // The cast through INT_PTR keeps the sign, so a wParam of -1 stays -1, as "all rows" in
    // LVM_SETITEMSTATE and "from the start" in LVM_GETNEXTITEM and LVM_FINDITEMW.
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case LVM_GETITEMCOUNT:
        return state.Count();
    case LVM_SETITEMCOUNT:
        SetItemCount(window, state, index);
        return TRUE;
    case LVM_INSERTITEMW:
        return InsertItem(window, state, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_DELETEITEM:
        return DeleteItem(window, state, index);
    case LVM_DELETEALLITEMS:
        // One notice stands for the whole list; no LVN_DELETEITEM is sent for the single rows. It
        // goes out before the rows are cleared.
        NotifyItem(window, LVN_DELETEALLITEMS, -1, 0, POINT{0, 0});
        state.rows.clear();
        state.ownerStates.clear();
        state.mark = -1;
        state.top = 0;
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
    case LVM_GETITEMW: {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        return item ? ReadItem(window, state, *item) : FALSE;
    }
    case LVM_SETITEMW:
        return SetItem(window, state, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETITEMTEXTW: {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        if (!item || !item->pszText || item->cchTextMax <= 0)
            return 0;
        // Working on a copy leaves the caller's mask and iItem alone. The copy shares pszText, so
        // the text still lands in the caller's buffer.
        LVITEMW read = *item;
        read.mask = LVIF_TEXT;
        read.iItem = index;
        // Emptied first, so that a row out of range leaves an empty string behind and not the
        // buffer's old contents.
        item->pszText[0] = 0;
        if (!ReadItem(window, state, read))
            return 0;
        return static_cast<LRESULT>(std::char_traits<char16_t>::length(item->pszText));
    }
    case LVM_SETITEMTEXTW: {
        auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        if (!item)
            return FALSE;
        LVITEMW copy = *item;
        copy.mask = LVIF_TEXT;
        copy.iItem = index;
        return SetItem(window, state, &copy);
    }
    case LVM_SETITEMSTATE: {
        auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        // Here -1 addresses all rows. Any other index must be valid, because ChangeState uses it
        // without checking it against the count.
        if (!item || (index != -1 && !state.Valid(index)))
            return FALSE;
        ChangeState(window, state, index, item->state, item->stateMask);
        return TRUE;
    }
    case LVM_GETITEMSTATE:
        return state.Valid(index) ? (state.State(index) & static_cast<UINT>(lParam)) : 0;
    case LVM_GETNEXTITEM:
        return NextItem(state, index, static_cast<UINT>(LOWORD(lParam)));
    case LVM_GETSELECTEDCOUNT: {
        int n = 0;
        // The selection is counted by walking all the rows, so the cost of each call grows with
        // the length of the list.
        for (int i = 0; i < state.Count(); ++i)
            n += (state.State(i) & LVIS_SELECTED) ? 1 : 0;
        return n;
    }
    case LVM_GETSELECTIONMARK:
        return state.mark;
    case LVM_SETSELECTIONMARK: {
        int previous = state.mark;
        state.mark = static_cast<int>(lParam);
        return previous;
    }
    case LVM_FINDITEMW: {
        auto* find = reinterpret_cast<const LVFINDINFOW*>(lParam);
        // The search begins after the given row: -1 starts at row 0 and 4 starts at row 5.
        return find ? FindItem(window, state, index + 1, *find) : -1;
    }
    case LVM_SETCALLBACKMASK:
        state.callbackMask = static_cast<UINT>(wParam);
        return TRUE;
    case LVM_GETCALLBACKMASK:
        return state.callbackMask;
    default:
        return -1;
    }
}

LRESULT ViewMessage(HWND window, ListViewState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case LVM_INSERTCOLUMNW: {
        auto* column = reinterpret_cast<const LVCOLUMNW*>(lParam);
        if (!column || index < 0)
            return -1;
        index = std::min(index, ColumnCount(state));
        InsertColumn(state, index, *column);
        InvalidateRect(window, nullptr, FALSE);
        return index;
    }
    case LVM_DELETECOLUMN:
        // Invalidating only marks the window for a later WM_PAINT, so it may come before the
        // column is removed.
        InvalidateRect(window, nullptr, FALSE);
        return SendMessageW(state.header, HDM_DELETEITEM, wParam, 0);
    case LVM_GETCOLUMNW:
        return GetColumn(state, index, reinterpret_cast<LVCOLUMNW*>(lParam));
    case LVM_SETCOLUMNW:
        return SetColumn(state, index, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_GETCOLUMNWIDTH: {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        return GetColumn(state, index, &column) ? column.cx : 0;
    }
    case LVM_SETCOLUMNWIDTH: {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        // The cast to short keeps the sign of a 16-bit width: 0xFFFE becomes -2 and not 65534.
        column.cx = static_cast<int>(static_cast<short>(LOWORD(lParam)));
        return SetColumn(state, index, &column);
    }
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(state.header);
    case LVM_SETIMAGELIST: {
        HIMAGELIST* slot = index == LVSIL_SMALL   ? &state.smallImages
                           : index == LVSIL_STATE ? &state.stateImages
                                                  : &state.normalImages;
        // The replaced list is returned and not destroyed here, so releasing it is left to the
        // caller.
        HIMAGELIST previous = *slot;
        *slot = reinterpret_cast<HIMAGELIST>(lParam);
        // New small images may need another row height, so the stored one is dropped. An
        // owner-drawn list keeps the height it has.
        if (index == LVSIL_SMALL && !(user::StyleOf(window) & LVS_OWNERDRAWFIXED))
            state.rowHeight = 0;
        InvalidateRect(window, nullptr, FALSE);
        return reinterpret_cast<LRESULT>(previous);
    }
    case LVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(index == LVSIL_SMALL   ? state.smallImages
                                         : index == LVSIL_STATE ? state.stateImages
                                                                : state.normalImages);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        DWORD previous = state.exStyle;
        // A wParam of 0 means that all bits are replaced. Otherwise only the masked ones change:
        // from 0x21, a mask of 0x20 with a value of 0 leaves 0x01.
        DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
        state.exStyle = (state.exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        InvalidateRect(window, nullptr, FALSE);
        return previous;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return state.exStyle;
    case LVM_GETITEMRECT:
    case LVM_GETSUBITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || !state.Valid(index))
            return FALSE;
        // The rectangle carries input as well as output: left holds the LVIR_ code and, for
        // LVM_GETSUBITEMRECT, top holds the column. Both are read before the result overwrites
        // them.
        int code = rect->left;
        *rect = message == LVM_GETITEMRECT ? ItemRect(window, state, index, code)
                                           : SubItemRect(window, state, index, rect->top, code);
        return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        auto* hit = reinterpret_cast<LVHITTESTINFO*>(lParam);
        return hit ? HitTest(window, state, *hit) : -1;
    }
    case LVM_ENSUREVISIBLE:
        EnsureVisible(window, state, index);
        return state.Valid(index);
    case LVM_SCROLL:
        // The distance comes in pixels but the list scrolls by whole rows, and the division drops
        // the rest: with rows 20 high, 50 scrolls 2 rows, -50 scrolls -2 and 15 none. The max
        // keeps the divisor above 0.
        SetTop(window, state,
               state.top + static_cast<int>(lParam) / std::max(1, RowHeight(window, state)));
        return TRUE;
    case LVM_GETTOPINDEX:
        return state.top;
    case LVM_GETCOUNTPERPAGE:
        return RowsPerPage(window, state);
    case LVM_REDRAWITEMS:
    case LVM_UPDATE:
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
    case LVM_SETBKCOLOR:
    case LVM_SETTEXTCOLOR:
    case LVM_SETTEXTBKCOLOR: {
        COLORREF& slot = message == LVM_SETBKCOLOR     ? state.background
                         : message == LVM_SETTEXTCOLOR ? state.textColour
                                                       : state.textBackground;
        slot = static_cast<COLORREF>(lParam);
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
    }
    case LVM_GETBKCOLOR:
        // CLR_DEFAULT is stored as it is and turned into a system colour when asked for, so the
        // answer follows a change of the system colours.
        return state.background == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : state.background;
    case LVM_GETTEXTCOLOR:
        return state.textColour == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : state.textColour;
    case LVM_GETTEXTBKCOLOR:
        return state.textBackground;
    case LVM_GETSTRINGWIDTHW: {
        auto text = reinterpret_cast<LPCWSTR>(lParam);
        if (!text)
            return 0;
        HDC dc = CreateCompatibleDC(nullptr);
        // A new memory DC has the system's default font, so the control's own font must be
        // selected for the width to be right. The old one is put back before the DC is deleted.
        HGDIOBJ old = SelectObject(dc, user::ControlFont(window));
        SIZE size{};
        GetTextExtentPoint32W(dc, text, static_cast<int>(std::char_traits<char16_t>::length(text)),
                              &size);
        SelectObject(dc, old);
        DeleteDC(dc);
        return size.cx;
    }
    default:
        return ItemMessage(window, state, message, wParam, lParam);
    }
}

} // namespace

ListViewState* ListStateOf(HWND window) {
    return user::StateOrCreate<ListViewState>(window);
}

// Fills in the fields the mask names, from the stored row where it can and from the parent where
// it must. The fields to ask for are gathered in ask and sent in one notification at the end.
// Returns false, with the item untouched, for a row out of range or a negative subitem.
bool ReadItem(HWND window, ListViewState& state, LVITEMW& item) {
    if (!state.Valid(item.iItem) || item.iSubItem < 0)
        return false;
    UINT ask = 0;
    if (item.mask & LVIF_STATE) {
        item.state = state.State(item.iItem) & item.stateMask;
        // The parent is asked for state only if the caller wants at least one bit that
        // callbackMask leaves to the parent.
        if (state.ownerData && (state.callbackMask & item.stateMask))
            ask |= LVIF_STATE;
    }
    if (state.ownerData) {
        ask |= item.mask & (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_INDENT);
        // Emptied before asking, so a parent that does not answer yields an empty text.
        if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0)
            item.pszText[0] = 0;
        AskParent(window, state, item, ask);
        return true;
    }
    const ListRow& row = state.rows[static_cast<size_t>(item.iItem)];
    auto sub = static_cast<size_t>(item.iSubItem);
    if (item.mask & LVIF_TEXT) {
        // The two sizes are tested separately, as a row has entries only up to the highest subitem
        // set so far; a column beyond that reads as empty text.
        if (sub < row.textCallback.size() && row.textCallback[sub])
            ask |= LVIF_TEXT;
        else
            CopyText(sub < row.texts.size() ? row.texts[sub] : u"", item.pszText, item.cchTextMax);
    }
    if (item.mask & LVIF_IMAGE) {
        item.iImage = sub == 0 ? row.image : -1;
        if (sub == 0 && row.image == I_IMAGECALLBACK)
            ask |= LVIF_IMAGE;
    }
    if (item.mask & LVIF_PARAM)
        item.lParam = row.param;
    AskParent(window, state, item, ask);
    return true;
}

// Texts longer than 1023 characters are cut, as the buffer also holds the ending zero. An invalid
// row gives an empty string.
std::u16string ItemText(HWND window, ListViewState& state, int row, int column) {
    WCHAR buffer[1024];
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 1024;
    buffer[0] = 0;
    if (!ReadItem(window, state, item))
        return u"";
    return buffer;
}

// The header must be the first member of a larger notification structure, since the parent
// receives its address and casts it to the full type. Returns the parent's answer, or 0 without a
// parent.
LRESULT NotifyParent(HWND window, UINT code, NMHDR& header) {
    header.hwndFrom = window;
    header.idFrom = static_cast<UINT_PTR>(user::IdOf(window));
    header.code = code;
    HWND parent = GetParent(window);
    if (!parent)
        return 0;
    return SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

LRESULT NotifyItem(HWND window, UINT code, int row, int column, POINT point) {
    NMITEMACTIVATE notice{};
    notice.iItem = row;
    notice.iSubItem = column;
    notice.ptAction = point;
    return NotifyParent(window, code, notice.hdr);
}

// State changes from messages and from SelectOnly go through here. A row of -1 means all rows;
// other rows must be valid. Bits outside mask keep their values, and the window is repainted only
// if some row really changed.
void ChangeState(HWND window, ListViewState& state, int row, UINT bits, UINT mask) {
    const bool single = user::StyleOf(window) & LVS_SINGLESEL;
    auto apply = [&](int i, UINT newBits, UINT newMask) {
        UINT& current = state.State(i);
        UINT next = (current & ~newMask) | (newBits & newMask);
        // A row already in the wanted state causes no notice and no repaint, so setting the same
        // state twice is silent.
        if (next == current)
            return false;
        UINT old = current;
        current = next;
        // Owner-data lists send no notice for a single row, which spares a flood of messages when
        // a long list changes as a whole; the branch for all rows sends one instead.
        if (!state.ownerData) {
            NMLISTVIEW notice{};
            notice.iItem = i;
            notice.uNewState = next;
            notice.uOldState = old;
            notice.uChanged = LVIF_STATE;
            NotifyParent(window, LVN_ITEMCHANGED, notice.hdr);
        }
        return true;
    };
    bool changed = false;
    // Setting the focus (or, in a single-selection list, the selection) on one row takes it
    // from the others.
    UINT exclusive = bits & mask & (LVIS_FOCUSED | (single ? LVIS_SELECTED : 0));
    // In a single-selection list with row 2 selected and focused, setting both bits on row 5 first
    // clears row 2 (3 to 0) and then sets row 5 (0 to 3), so the parent hears of the loss before
    // the gain.
    if (exclusive && row >= 0) {
        for (int i = 0; i < state.Count(); ++i)
            if (i != row && (state.State(i) & exclusive))
                changed |= apply(i, 0, exclusive);
    }
    if (row >= 0) {
        changed |= apply(row, bits, mask);
    } else {
        // Setting the focus on all rows is dropped from the mask, while clearing it is let
        // through: bits 0x3 with mask 0x3 gives 0x2, but bits 0 with mask 0x1 stays 0x1.
        UINT allMask = mask & ~(LVIS_FOCUSED & bits); // one row at most holds the focus
        for (int i = 0; i < state.Count(); ++i)
            changed |= apply(i, bits, allMask);
        if (state.ownerData && changed) {
            NMLISTVIEW notice{};
            notice.iItem = -1;
            notice.uNewState = bits & mask;
            notice.uChanged = LVIF_STATE;
            NotifyParent(window, LVN_ITEMCHANGED, notice.hdr);
        }
    }
    if (changed)
        InvalidateRect(window, nullptr, FALSE);
}

// Clears the whole selection first, so an invalid row such as -1 simply deselects everything and
// leaves the focus and the mark where they were.
void SelectOnly(HWND window, ListViewState& state, int row) {
    ChangeState(window, state, -1, 0, LVIS_SELECTED);
    if (!state.Valid(row))
        return;
    ChangeState(window, state, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    state.mark = row;
    EnsureVisible(window, state, row);
}

// The order of the tests matters: a message goes to the first handler that takes it, from the
// common control code through the LVM range and list input to the switch.
LRESULT CALLBACK ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ListViewState* state = ListStateOf(window);
    LRESULT result = 0;
    // Taken before the common handling because the header must get the same font, after which the
    // rows are measured and the header laid out again.
    if (message == WM_SETFONT) {
        user::HandleCommonMessage(window, message, wParam, lParam, &result);
        if (state->header)
            SendMessageW(state->header, WM_SETFONT, wParam, lParam);
        Remeasure(window, *state);
        LayOutHeader(window, *state);
        return 0;
    }
    if (user::HandleCommonMessage(window, message, wParam, lParam, &result))
        return result;
    if (message >= LVM_FIRST && message < LVM_FIRST + 0x100)
        return ViewMessage(window, *state, message, wParam, lParam);
    if (HandleListInput(window, *state, message, wParam, lParam, &result))
        return result;
    switch (message) {
    case WM_CREATE:
        // The style is read once, here, before other code depends on it; a later change of
        // LVS_OWNERDATA does not switch the way rows are stored.
        state->ownerData = (user::StyleOf(window) & LVS_OWNERDATA) != 0;
        CreateHeader(window, *state);
        LayOutHeader(window, *state);
        Remeasure(window, *state);
        return 0;
    case WM_SIZE:
        LayOutHeader(window, *state);
        // A new height changes how many rows fit, so the top row is set again.
        SetTop(window, *state, state->top);
        return 0;
    case WM_PAINT:
        PaintList(window, *state);
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header && header->hwndFrom == state->header)
            return HeaderNotice(window, *state, lParam);
        return 0;
    }
    case WM_DRAWITEM:
        // The header's owner-drawn items are drawn by the list's parent.
        if (HWND parent = GetParent(window))
            return SendMessageW(parent, WM_DRAWITEM, wParam, lParam);
        return 0;
    case WM_STYLECHANGED:
        if (state->header)
            ShowWindow(state->header,
                       (user::StyleOf(window) & LVS_NOCOLUMNHEADER) ? SW_HIDE : SW_SHOWNA);
        LayOutHeader(window, *state);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void RegisterListControls() {
    // The flag lets this be called repeatedly and from several threads; the classes are registered
    // one time.
    static std::once_flag once;
    std::call_once(once, [] {
        const std::pair<LPCWSTR, WNDPROC> classes[] = {{WC_LISTVIEWW, ListViewProc},
                                                       {WC_HEADERW, HeaderProc}};
        for (const auto& [name, proc] : classes) {
            WNDCLASSW c{};
            c.style = CS_DBLCLKS;
            c.lpfnWndProc = proc;
            c.lpszClassName = name;
            user::RegisterSystemClass(c);
        }
    });
}

} // namespace hh::commctrl
