/*
 * Paints a report list row by row and, in multi-select mode, replaces the control's own handling
 * of a tap. DrawItem works out one pair of selected and focused flags, passes it to the virtual
 * colour methods so that all parts of a row agree, and sends each text through ShortenText.
 * OnLButtonDown and SelectItems only change item states in the list control; the colours follow
 * from those states at the next drawing.
 */
#include "ftp/client/ListViewEx.h"

#include "afx/MessageMap.h"
#include "ftp/engine/BitArray.h"
#include "platform/shell/Gesture.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CListViewEx, CListView)
ON_WM_DRAWITEM_REFLECT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

constexpr WCHAR kEllipsis[] = u"...";

int TextWidth(HDC dc, LPCWSTR text, int length) {
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text, length, &size);
    return size.cx;
}

void FillColour(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
}

UINT AlignmentOf(int format) {
    switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
        return DT_RIGHT;
    case LVCFMT_CENTER:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

} // namespace

// A caller can compare the returned pointer with text to learn whether the text was shortened, as
// DrawItem does to choose the alignment.
LPCWSTR CListViewEx::ShortenText(HDC dc, LPCWSTR text, int width, int extra) {
    static WCHAR shortened[kShortenBufferSize];
    const int length =
        static_cast<int>(std::min<size_t>(std::char_traits<WCHAR>::length(text), kMaxShortenText));
    if (TextWidth(dc, text, length) + extra <= width)
        return text;
    const int room = width - extra - TextWidth(dc, kEllipsis, 3);
    // The widths of leading parts grow with their length: the longest part that fits is
    // found by halving.
    int fits = 1;
    // The whole text has already failed to fit, so the search ends at length - 1. With 10
    // characters and room for 6, middle is 5 (fits), 7 (too wide), then 6 (fits), and fits ends as
    // 6. One character is the floor and is taken unmeasured.
    int low = 2, high = length - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        if (TextWidth(dc, text, middle) <= room) {
            fits = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    // At most 1023 characters are copied, so the dots and the terminator stay within the buffer.
    // For an empty text the one unit copied is its terminator, and the result still reads as
    // empty.
    std::copy_n(text, fits, shortened);
    // The fourth unit is the terminator of the dots.
    std::copy_n(kEllipsis, 4, shortened + fits);
    return shortened;
}

// Focus counts only together with selection, and a focused selected row has the same colour on odd
// and even rows.
COLORREF CListViewEx::GetRowBackColor(int row, BOOL selected, BOOL focused) {
    const bool odd = row % 2 == 1;
    if (selected && focused)
        return RGB(10, 10, 160);
    if (selected)
        return odd ? RGB(112, 112, 245) : RGB(132, 132, 255);
    return odd ? RGB(225, 225, 225) : RGB(255, 255, 255);
}

// Follows the same cases as GetRowBackColor in other shades; a new case belongs in both, or the
// sorted column will not match its row.
COLORREF CListViewEx::GetSortedColumnBackColor(int row, BOOL selected, BOOL focused) {
    const bool odd = row % 2 == 1;
    if (selected && focused)
        return RGB(5, 5, 120);
    if (selected)
        return odd ? RGB(100, 100, 230) : RGB(120, 120, 250);
    return odd ? RGB(200, 200, 200) : RGB(215, 215, 215);
}

COLORREF CListViewEx::GetRowTextColor(int, BOOL selected, BOOL) {
    return selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

void CListViewEx::DrawItem(LPDRAWITEMSTRUCT draw) {
    CListCtrl& list = GetListCtrl();
    HDC dc = draw->hDC;
    const int row = static_cast<int>(draw->itemID);
    WCHAR text[kMaxShortenText] = {};
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
    item.iItem = row;
    item.stateMask = 0xFFFF;
    item.pszText = text;
    item.cchTextMax = kMaxShortenText;
    list.GetItem(&item);

    const BOOL hasFocus = ::GetFocus() == m_hWnd;
    const BOOL showAlways = (GetStyle() & LVS_SHOWSELALWAYS) != 0;
    // Without the keyboard focus a plain selection is drawn only if the list has
    // LVS_SHOWSELALWAYS; a drop target is highlighted either way.
    const UINT shown =
        hasFocus || showAlways ? (LVIS_SELECTED | LVIS_DROPHILITED) : LVIS_DROPHILITED;
    const BOOL selected = (item.state & shown) != 0;
    const BOOL focused = (item.state & LVIS_FOCUSED) != 0 && hasFocus;
    const COLORREF back = GetRowBackColor(row, selected, focused);
    const COLORREF sorted = GetSortedColumnBackColor(row, selected, focused);
    ::SetTextColor(dc, GetRowTextColor(row, selected, focused));
    ::SetBkMode(dc, TRANSPARENT);

    CRect label;
    list.GetItemRect(row, &label, LVIR_LABEL);
    const COLORREF firstBack = m_sortedColumn == 0 ? sorted : back;
    FillColour(dc, label, firstBack);
    // The extra widths of the shortening are the margins around the text.
    RECT inner{label.left + 2, label.top, label.right - 2, label.bottom};
    ::DrawTextW(dc, ShortenText(dc, text, label.Width(), 4), -1, &inner,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

    // The cells are laid out by adding column widths to the label's right edge: from 100, widths
    // of 50 and 60 give cells 100 to 150 and 150 to 210.
    int right = label.right;
    LVCOLUMN column{};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    // GetColumn fails past the last column, which ends the loop. Column 0 is the label drawn
    // above.
    for (int index = 1; list.GetColumn(index, &column); ++index) {
        const RECT cell{right, label.top, right + column.cx, label.bottom};
        right = cell.right;
        FillColour(dc, cell, index == m_sortedColumn ? sorted : back);
        list.GetItemText(row, index, text, kMaxShortenText);
        // The 6 pixels on each side are the 12 passed to ShortenText as extra; the two must change
        // together.
        RECT box{cell.left + 6, cell.top, cell.right - 6, cell.bottom};
        LPCWSTR shownText = ShortenText(dc, text, column.cx, 12);
        // A shortened text starts at the cell's left edge so that its beginning shows.
        const UINT alignment = shownText == text ? AlignmentOf(column.fmt) : DT_LEFT;
        ::DrawTextW(dc, shownText, -1, &box, alignment | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }

    CRect icon;
    list.GetItemRect(row, &icon, LVIR_ICON);
    FillColour(dc, {icon.left - 4, icon.top, icon.right, icon.bottom}, firstBack);
    if (CImageList* images = list.GetImageList(LVSIL_SMALL)) {
        // The overlay bits of an item's state have the same position as those of the image list's
        // drawing style, so they are passed on unshifted.
        UINT style = ILD_TRANSPARENT | (item.state & LVIS_OVERLAYMASK);
        if (selected || (item.state & LVIS_CUT))
            style |= ILD_BLEND50;
        ::ImageList_DrawEx(images->GetSafeHandle(), item.iImage, dc, icon.left, icon.top, 16, 16,
                           back, firstBack, style);
    }
}

void CListViewEx::SelectItems(int mode) {
    CListCtrl& list = GetListCtrl();
    if (mode == SELECT_ALL) {
        // Index -1 applies the state to all items at once.
        list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    } else if (mode == SELECT_INVERT) {
        const int count = list.GetItemCount();
        for (int row = 0; row < count; ++row) {
            // The exclusive or flips just the selected bit, so inverting twice restores the
            // selection.
            const UINT state = list.GetItemState(row, LVIS_SELECTED) ^ LVIS_SELECTED;
            list.SetItemState(row, state, LVIS_SELECTED);
        }
    } else {
        list.SetItemState(-1, 0, LVIS_SELECTED);
    }
}

// Collects the new selection in a bit array first and then writes it to the rows, so that the
// tapped row and a Shift range go through the same final loop. Outside multi-select mode, or
// beside the rows, the control handles the tap itself.
void CListViewEx::OnLButtonDown(UINT, CPoint point) {
    if (!m_multiSelect) {
        Default();
        return;
    }
    CListCtrl& list = GetListCtrl();
    try {
        const int tapped = list.HitTest(point);
        if (tapped < 0) {
            Default();
            return;
        }
        const int count = list.GetItemCount();
        CBitArray selection(static_cast<UINT>(count));
        // The anchor is the row that is both focused and selected. A tap that deselects a row
        // leaves it focused but unselected, so a Shift tap after it finds no anchor and just
        // toggles its own row.
        int anchor = -1;
        for (int row = 0; row < count; ++row) {
            const UINT state = list.GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
            selection.SetBit(static_cast<UINT>(row), (state & LVIS_SELECTED) != 0);
            if (state == (LVIS_SELECTED | LVIS_FOCUSED))
                anchor = row;
        }
        if (::GetKeyState(VK_SHIFT) < 0 && anchor >= 0) {
            // Either end may be the lower one: anchor 5 and a tap on 2 add rows 2 to 5. Rows
            // selected outside the range stay selected.
            for (int row = std::min(anchor, tapped); row <= std::max(anchor, tapped); ++row)
                selection.SetBit(static_cast<UINT>(row), TRUE);
        } else {
            selection.SetBit(static_cast<UINT>(tapped), !selection.GetBit(tapped));
        }
        for (int row = 0; row < count; ++row) {
            const UINT state = selection.GetBit(static_cast<UINT>(row)) ? LVIS_SELECTED : 0;
            // The mask includes the focused bit, so this also takes the focus mark off the old row
            // before the tapped row receives it below.
            list.SetItemState(row, state, LVIS_SELECTED | LVIS_FOCUSED);
        }
        SetFocus();
        list.SetSelectionMark(tapped);
        list.SetItemState(tapped, LVIS_FOCUSED, LVIS_FOCUSED);
        UpdateWindow();
        // Holding the stylus still opens the context menu, as in the standard mode.
        SHRGINFO gesture{sizeof(SHRGINFO), m_hWnd, point, SHRG_NOTIFYPARENT};
        ::SHRecognizeGesture(&gesture);
    } catch (CException* e) {
        e->Delete();
    }
}
