#include "ftp/client/SortHeaderCtrl.h"

namespace {

void Line(HDC dc, POINT from, POINT to, COLORREF colour) {
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = ::SelectObject(dc, pen);
    ::MoveToEx(dc, from.x, from.y, nullptr);
    ::LineTo(dc, to.x, to.y);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
}

} // namespace

int CSortHeaderCtrl::SetSortColumn(int column, BOOL ascending) {
    const int previous = m_sortColumn;
    m_sortColumn = column;
    m_ascending = ascending;
    HDITEM item{};
    item.mask = HDI_FORMAT;
    if (GetItem(column, &item)) {
        item.fmt |= HDF_OWNERDRAW;
        SetItem(column, &item);
    }
    Invalidate();
    return previous;
}

void CSortHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT draw) {
    HDC dc = draw->hDC;
    const RECT r = draw->rcItem;
    // Every part below lies inside the item's rectangle.
    ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_BTNFACE));

    SIZE blank{};
    ::GetTextExtentPoint32W(dc, u" ", 1, &blank);
    const int w = blank.cx;
    const bool sorted = static_cast<int>(draw->itemID) == m_sortColumn;
    RECT text{r.left + 2 * w, r.top, r.right - 2 * w - (sorted ? 6 * w : 0), r.bottom};
    if (draw->itemState & ODS_SELECTED)
        text = RECT{text.left + 1, text.top + 2, text.right + 1, text.bottom + 2};
    WCHAR title[256] = {};
    HDITEM item{};
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.pszText = title;
    item.cchTextMax = 256;
    GetItem(static_cast<int>(draw->itemID), &item);
    const UINT alignment = (item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT    ? DT_RIGHT
                           : (item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                                        : DT_LEFT;
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    if (text.right > text.left)
        ::DrawTextW(dc, title, -1, &text, alignment | DT_SINGLELINE | DT_VCENTER);

    if (sorted) {
        const int axis = r.right - 4 * w;
        const int top = r.top + 2 * w;
        const int bottom = r.bottom - 2 * w;
        const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
        const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
        if (m_ascending) {
            Line(dc, {axis, top}, {axis + w, bottom}, light);
            Line(dc, {axis + w, bottom}, {axis - w, bottom}, light);
            Line(dc, {axis - w, bottom}, {axis, top}, shadow);
        } else {
            Line(dc, {axis, bottom}, {axis + w, top}, light);
            Line(dc, {axis + w, top}, {axis - w, top}, shadow);
            Line(dc, {axis - w, top}, {axis, bottom}, shadow);
        }
    }
}
