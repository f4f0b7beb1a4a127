// A file pane's drawing, as its program does it: rows in the row and sorted-column colours,
// four cells, the icon blended on selected and cut rows, and the sorted column's title with
// its arrow. Shared by the pictures of the list tests and the list benchmark.
#pragma once

#include "platform/platform.h"

namespace testing_panes {

inline void Fill(HDC dc, RECT r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

struct PaneLook {
    HWND list = nullptr;
    HIMAGELIST images = nullptr;
    int sortColumn = 2;
    bool ascending = true;
};
inline PaneLook& Look() {
    static PaneLook look;
    return look;
}

struct RowColours {
    COLORREF back, sorted, text;
};

inline RowColours ColoursOf(int row, bool selected, bool focused) {
    bool odd = row % 2 == 1;
    if (selected && focused)
        return {RGB(10, 10, 160), RGB(5, 5, 120), RGB(255, 255, 255)};
    if (selected)
        return odd ? RowColours{RGB(112, 112, 245), RGB(100, 100, 230), RGB(255, 255, 255)}
                   : RowColours{RGB(132, 132, 255), RGB(120, 120, 250), RGB(255, 255, 255)};
    return odd ? RowColours{RGB(225, 225, 225), RGB(200, 200, 200), RGB(0, 0, 0)}
               : RowColours{RGB(255, 255, 255), RGB(215, 215, 215), RGB(0, 0, 0)};
}

inline void DrawPaneRow(const DRAWITEMSTRUCT& draw) {
    HWND list = draw.hwndItem;
    HDC dc = draw.hDC;
    int row = static_cast<int>(draw.itemID);
    WCHAR text[1024];
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
    item.iItem = row;
    item.stateMask = 0xFFFF;
    item.pszText = text;
    item.cchTextMax = 1024;
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    bool hasFocus = GetFocus() == list;
    bool showAlways = GetWindowLongW(list, GWL_STYLE) & LVS_SHOWSELALWAYS;
    bool selected = (item.state & (LVIS_SELECTED | LVIS_DROPHILITED)) && (hasFocus || showAlways);
    bool focused = (item.state & LVIS_FOCUSED) && hasFocus;
    RowColours c = ColoursOf(row, selected, focused);
    SetTextColor(dc, c.text);
    SetBkMode(dc, TRANSPARENT);
    const int sorted = Look().sortColumn;
    RECT label{LVIR_LABEL, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&label));
    COLORREF firstBack = sorted == 0 ? c.sorted : c.back;
    Fill(dc, label, firstBack);
    RECT inner{label.left + 2, label.top, label.right - 2, label.bottom};
    DrawTextW(dc, text, -1, &inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    int right = label.right;
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    for (int col = 1; SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(col),
                                   reinterpret_cast<LPARAM>(&column));
         ++col) {
        RECT cell{right, label.top, right + column.cx, label.bottom};
        right = cell.right;
        Fill(dc, cell, col == sorted ? c.sorted : c.back);
        LVITEMW sub{};
        sub.iSubItem = col;
        sub.pszText = text;
        sub.cchTextMax = 1024;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&sub));
        RECT box{cell.left + 6, cell.top, cell.right - 6, cell.bottom};
        UINT align = (column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT    ? DT_RIGHT
                     : (column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? DT_CENTER
                                                                          : DT_LEFT;
        DrawTextW(dc, text, -1, &box, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    RECT icon{LVIR_ICON, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&icon));
    Fill(dc, {icon.left - 4, icon.top, icon.right, icon.bottom}, firstBack);
    UINT style = ILD_TRANSPARENT | (item.state & LVIS_OVERLAYMASK);
    if (selected || (item.state & LVIS_CUT))
        style |= ILD_BLEND50;
    ImageList_DrawEx(Look().images, item.iImage, dc, icon.left, icon.top, 16, 16, c.back, firstBack,
                     style);
}

inline void Line(HDC dc, POINT a, POINT b, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, a.x, a.y, nullptr);
    LineTo(dc, b.x, b.y);
    SelectObject(dc, old);
    DeleteObject(pen);
}

inline void DrawPaneTitle(const DRAWITEMSTRUCT& draw) {
    HDC dc = draw.hDC;
    RECT r = draw.rcItem;
    SIZE blank{};
    GetTextExtentPoint32W(dc, u" ", 1, &blank);
    int w = blank.cx;
    Fill(dc, r, GetSysColor(COLOR_BTNFACE));
    bool sorted = static_cast<int>(draw.itemID) == Look().sortColumn;
    RECT text{r.left + 2 * w, r.top, r.right - 2 * w - (sorted ? 6 * w : 0), r.bottom};
    if (draw.itemState & ODS_SELECTED)
        text = RECT{text.left + 1, text.top + 2, text.right + 1, text.bottom + 2};
    WCHAR title[256];
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.pszText = title;
    item.cchTextMax = 256;
    SendMessageW(draw.hwndItem, HDM_GETITEMW, draw.itemID, reinterpret_cast<LPARAM>(&item));
    UINT align = (item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT    ? DT_RIGHT
                 : (item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                              : DT_LEFT;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    if (text.right > text.left)
        DrawTextW(dc, title, -1, &text, align | DT_SINGLELINE | DT_VCENTER);
    if (!sorted)
        return;
    int axis = r.right - 4 * w;
    int top = r.top + 2 * w, bottom = r.bottom - 2 * w;
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
    if (Look().ascending) {
        Line(dc, {axis, top}, {axis + w, bottom}, light);
        Line(dc, {axis + w, bottom}, {axis - w, bottom}, light);
        Line(dc, {axis - w, bottom}, {axis, top}, shadow);
    } else {
        Line(dc, {axis, bottom}, {axis + w, top}, light);
        Line(dc, {axis + w, top}, {axis - w, top}, shadow);
        Line(dc, {axis - w, top}, {axis, bottom}, shadow);
    }
}

inline void DrawPane(const DRAWITEMSTRUCT& draw) {
    if (draw.CtlType == ODT_HEADER)
        DrawPaneTitle(draw);
    else
        DrawPaneRow(draw);
}

} // namespace testing_panes
