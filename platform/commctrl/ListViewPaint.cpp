// Painting the list view: each row from the top index down, drawn by the parent (owner-drawn
// rows: WM_DRAWITEM) or here: the small icon, column 0's label and the subitems under their
// columns, the selection in the highlight colours (the face colour without the focus, when the
// selection shows always), the focused row framed.
#include "platform/commctrl/ListViewState.h"

#include <algorithm>

namespace hh::commctrl {
namespace {

constexpr int kLabelMargin = 2;
constexpr int kCellMargin = 6;

COLORREF Background(const ListViewState& state) {
    return state.background == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : state.background;
}

COLORREF TextColour(const ListViewState& state) {
    return state.textColour == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : state.textColour;
}

// The item starts zeroed, so if the header doesn't fill in the format the column comes out
// left-aligned.
UINT Alignment(const ListViewState& state, int column) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(state.header, HDM_GETITEMW, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&item));
    switch (item.fmt & HDF_JUSTIFYMASK) {
    case HDF_RIGHT:
        return DT_RIGHT;
    case HDF_CENTER:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

// Takes the rectangle by value because DrawTextW gets a pointer to it. Callers have already taken
// off their margins, which can turn a narrow cell inside out: 8 wide less 6 on each side leaves
// right before left, and nothing is drawn. DT_NOPREFIX keeps an ampersand in the text visible.
void DrawCellText(HDC dc, const std::u16string& text, RECT r, UINT alignment) {
    if (r.right <= r.left || text.empty())
        return;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              alignment | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void DrawOwnerRow(HWND window, ListViewState& state, HDC dc, int row, const RECT& bounds) {
    UINT bits = state.State(row);
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_LISTVIEW;
    draw.CtlID = static_cast<UINT>(user::IdOf(window));
    draw.itemID = static_cast<UINT>(row);
    draw.itemAction = ODA_DRAWENTIRE;
    // Selection is reported whether or not the list has the focus, so the parent decides how an
    // unfocused selection looks; the focus bit is given only while the list has it.
    draw.itemState = ((bits & LVIS_SELECTED) ? ODS_SELECTED : 0) |
                     ((bits & LVIS_FOCUSED) && state.focused ? ODS_FOCUS : 0);
    draw.hwndItem = window;
    draw.hDC = dc;
    draw.rcItem = bounds;
    // An owner-data list gets 0 here; only other lists have their param read from rows.
    draw.itemData =
        state.ownerData ? 0 : static_cast<ULONG_PTR>(state.rows[static_cast<size_t>(row)].param);
    // The parent draws on the list's own DC, so whatever fonts, colours or clipping it leaves
    // selected are undone before the next row.
    int saved = SaveDC(dc);
    if (HWND parent = GetParent(window))
        SendMessageW(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
    RestoreDC(dc, saved);
}

void DrawRow(HWND window, ListViewState& state, HDC dc, int row, const RECT& bounds,
             const std::vector<UINT>& alignments) {
    WCHAR buffer[1024];
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
    item.iItem = row;
    item.stateMask = 0xFFFFFFFF;
    item.pszText = buffer;
    item.cchTextMax = 1024;
    // Makes the label empty should ReadItem write no text into the buffer.
    buffer[0] = 0;
    ReadItem(window, state, item);
    // Without the focus, a selected row is drawn as selected only under LVS_SHOWSELALWAYS. The
    // item's state itself is untouched.
    const bool selected = (item.state & LVIS_SELECTED) &&
                          (state.focused || (user::StyleOf(window) & LVS_SHOWSELALWAYS));
    // Looks at the extended style alone, unlike FullRow in the geometry: owner-drawn rows go to
    // DrawOwnerRow and don't get here.
    const bool fullRow = (state.exStyle & LVS_EX_FULLROWSELECT) != 0;
    RECT icon = ItemRect(window, state, row, LVIR_ICON);
    RECT label = ItemRect(window, state, row, LVIR_LABEL);
    RECT marked = ItemRect(window, state, row, LVIR_SELECTBOUNDS);
    COLORREF highlight = GetSysColor(state.focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    COLORREF highlightText = GetSysColor(state.focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    // The fill comes before the icon and text, which are both drawn transparently over it.
    if (selected)
        user::FillSolid(dc, fullRow ? bounds : label, highlight);
    if (state.smallImages && item.iImage >= 0) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(state.smallImages, &cx, &cy);
        // The overlay index sits in the same bits of the item state as in the image list's draw
        // style, so it is passed on without a shift.
        UINT style = ILD_TRANSPARENT | (item.state & LVIS_OVERLAYMASK);
        if ((selected && state.focused) || (item.state & LVIS_CUT))
            style |= ILD_BLEND50;
        // Centred in the row's height: a 16 high icon in a row of 20 starts 2 down. The width is
        // limited to the icon rectangle, which ItemRect has already cut to column 0.
        ImageList_DrawEx(state.smallImages, item.iImage, dc, icon.left,
                         icon.top + (icon.bottom - icon.top - cy) / 2,
                         std::min(cx, static_cast<int>(icon.right - icon.left)), cy, CLR_NONE,
                         CLR_DEFAULT, style);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, selected ? highlightText : TextColour(state));
    DrawCellText(
        dc, buffer,
        RECT{label.left + kLabelMargin, label.top, label.right - kLabelMargin, label.bottom},
        DT_LEFT);
    // Without full-row selection the highlight lies only behind the label, so the other columns go
    // back to the normal text colour; highlight text there would stand on the plain background.
    if (!fullRow)
        SetTextColor(dc, TextColour(state));
    // Starts at 1 because column 0 is the label drawn above. alignments holds one entry a column,
    // so its size is the column count.
    for (size_t c = 1; c < alignments.size(); ++c) {
        RECT cell = ColumnRect(window, state, static_cast<int>(c), row);
        DrawCellText(dc, ItemText(window, state, row, static_cast<int>(c)),
                     RECT{cell.left + kCellMargin, cell.top, cell.right - kCellMargin, cell.bottom},
                     alignments[c]);
    }
    if ((item.state & LVIS_FOCUSED) && state.focused)
        user::DrawFocusFrame(dc, marked);
}

} // namespace

void PaintList(HWND window, ListViewState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc)
        return;
    RECT client = user::ClientRect(window);
    RECT inner = InnerArea(window);
    COLORREF background = Background(state);
    if (user::StyleOf(window) & WS_BORDER)
        user::DrawFrame(dc, client, GetSysColor(COLOR_WINDOWFRAME));
    HGDIOBJ oldFont = SelectObject(dc, user::ControlFont(window));
    const bool ownerDrawn = (user::StyleOf(window) & LVS_OWNERDRAWFIXED) != 0;
    // Read from the header once per paint, instead of sending it a message for each cell.
    std::vector<UINT> alignments;
    for (int c = 0; c < ColumnCount(state); ++c)
        alignments.push_back(Alignment(state, c));
    // Keeps the background fills off the scroll bar's strip. ItemRect's bounds follow the columns
    // instead, so they may be narrower than this area or run under the bar.
    inner.right -= ScrollBarWidth(window, state);
    int y = RowsTop(window, state);
    const int height = RowHeight(window, state);
    // Goes on while a row starts above the bottom edge, so a partly visible last row is drawn too,
    // with its fill cut at the edge. y must advance by the same height ItemRect uses, or the fills
    // and the contents drift apart.
    for (int row = state.top; row < state.Count() && y < inner.bottom; ++row, y += height) {
        RECT bounds = ItemRect(window, state, row, LVIR_BOUNDS);
        RECT whole{inner.left, y, inner.right, std::min<LONG>(y + height, inner.bottom)};
        user::FillSolid(dc, whole, background);
        if (ownerDrawn)
            DrawOwnerRow(window, state, dc, row, bounds);
        else
            DrawRow(window, state, dc, row, bounds, alignments);
    }
    // Fills what lies below the last row; with no rows, that is the whole area under the header.
    if (y < inner.bottom)
        user::FillSolid(dc, RECT{inner.left, y, inner.right, inner.bottom}, background);
    // Painted after the rows, so it covers cell contents that reach past inner.right.
    PaintScrollBar(window, state, dc);
    // The control's font must be out of the DC before EndPaint gives it back.
    SelectObject(dc, oldFont);
    EndPaint(window, &paint);
}

} // namespace hh::commctrl
