// The list view and the stylus and keys. A tap selects the row under it (Ctrl adds or takes
// away a row, Shift selects from the selection mark, in a list of multiple selection) and
// then waits for a held tap, which tells the parent GN_CONTEXTMENU; otherwise the lift tells
// NM_CLICK with the row tapped (-1 off the rows). A typed letter looks for the next row that
// starts with it, the parent answering for an owner-data list.
#include "platform/commctrl/ListViewState.h"
#include "platform/shell/Gesture.h"

#include <algorithm>

namespace hh::commctrl {
namespace {

// Folds only A to Z; accented and other letters compare exactly.
char16_t Fold(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// A partial match is a match at the start of the text, not anywhere inside it. The length check
// comes first, so the loop never reads past the end of text.
bool Matches(const std::u16string& text, const std::u16string& wanted, bool partial) {
    if (wanted.size() > text.size() || (!partial && wanted.size() != text.size()))
        return false;
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (Fold(text[i]) != Fold(wanted[i]))
            return false;
    }
    return true;
}

// Row -1 is a tap off the rows: it clears the selection unless Ctrl is held. A range wins over a
// toggle when both keys are down. A range without a valid mark falls through to the toggle or the
// plain selection, and so does everything but the clearing in a single-selection list, which ends
// in SelectOnly.
void Select(HWND window, ListViewState& state, int row, bool add, bool range) {
    const bool multiple = !(user::StyleOf(window) & LVS_SINGLESEL);
    if (row < 0) {
        if (!add)
            ChangeState(window, state, -1, 0, LVIS_SELECTED);
        return;
    }
    if (multiple && range && state.Valid(state.mark)) {
        int from = std::min(state.mark, row), to = std::max(state.mark, row);
        // The old selection goes first, so a shorter second range leaves no rows over from a
        // longer one. The mark is not set in this branch: with the mark at 3, Shift on 7 asks for
        // 3 to 7, and Shift on 1 after it for 1 to 3.
        ChangeState(window, state, -1, 0, LVIS_SELECTED);
        for (int i = from; i <= to; ++i)
            ChangeState(window, state, i, LVIS_SELECTED, LVIS_SELECTED);
        ChangeState(window, state, row, LVIS_FOCUSED, LVIS_FOCUSED);
        EnsureVisible(window, state, row);
        return;
    }
    if (multiple && add) {
        // Flips only the selected bit: a selected row gives 0, an unselected one LVIS_SELECTED.
        // The focus is set in either case, so a row that was just taken away still has it.
        UINT toggled = (state.State(row) & LVIS_SELECTED) ^ LVIS_SELECTED;
        ChangeState(window, state, row, toggled | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        state.mark = row;
        EnsureVisible(window, state, row);
        return;
    }
    SelectOnly(window, state, row);
}

void Tap(HWND window, ListViewState& state, LPARAM lParam, bool doubleTap) {
    SetFocus(window);
    LVHITTESTINFO hit{};
    hit.pt = user::PointOf(lParam);
    int row = HitTest(window, state, hit);
    Select(window, state, row, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0);
    // A double tap returns before pressed is set, so the lift after it sends no NM_CLICK.
    if (doubleTap) {
        NotifyItem(window, NM_DBLCLK, row, hit.iSubItem, hit.pt);
        return;
    }
    // Set before the gesture is recognised, so that the lift finds a press to complete if no
    // context menu comes of it.
    state.pressed = true;
    state.pressedRow = row;
    SetCapture(window);
    // Paints the new selection now, because SHRecognizeGesture holds up the message loop while it
    // waits for the stylus to be held or lifted.
    UpdateWindow(window);
    SHRGINFO gesture{sizeof(SHRGINFO), window, hit.pt, SHRG_NOTIFYPARENT};
    if (SHRecognizeGesture(&gesture) == GN_CONTEXTMENU) {
        // The parent had its context menu; the lift that follows is no click.
        state.pressed = false;
        if (GetCapture() == window)
            ReleaseCapture();
    }
}

// Only a press begun by Tap counts. The row reported is the one pressed, even if the stylus has
// moved to another, while the point is where it was lifted. pressed is cleared before
// ReleaseCapture, which sends WM_CAPTURECHANGED back into HandleListInput.
void Lift(HWND window, ListViewState& state, LPARAM lParam) {
    if (!state.pressed)
        return;
    state.pressed = false;
    if (GetCapture() == window)
        ReleaseCapture();
    NotifyItem(window, NM_CLICK, state.pressedRow, 0, user::PointOf(lParam));
}

// The parent hears of the key first; the focus and count are read afterwards, so changes it makes
// to the list while handling the notice are taken into account. The notice's result is not used.
void Key(HWND window, ListViewState& state, WPARAM key) {
    NMLVKEYDOWN notice{};
    notice.wVKey = static_cast<WORD>(key);
    NotifyParent(window, LVN_KEYDOWN, notice.hdr);
    int focus = -1;
    for (int i = 0; i < state.Count() && focus < 0; ++i)
        if (state.State(i) & LVIS_FOCUSED)
            focus = i;
    int page = RowsPerPage(window, state);
    int last = state.Count() - 1;
    int next = focus;
    switch (key) {
    case VK_UP:
        next = std::max(0, focus - 1);
        break;
    // With no focused row, focus is -1, so Down goes to row 0.
    case VK_DOWN:
        next = std::min(last, focus + 1);
        break;
    case VK_PRIOR:
        next = std::max(0, focus - page);
        break;
    case VK_NEXT:
        next = std::min(last, focus + page);
        break;
    case VK_HOME:
        next = 0;
        break;
    case VK_END:
        next = last;
        break;
    default:
        return;
    }
    // A key that leads nowhere, such as Down on the last row, leaves the selection alone. Ctrl is
    // not looked at, so a move selects its target; Shift extends from the mark.
    if (next >= 0 && next != focus)
        Select(window, state, next, false, GetKeyState(VK_SHIFT) < 0);
}

void Letter(HWND window, ListViewState& state, WCHAR c) {
    if (c < 0x20)
        return;
    int focus = -1;
    for (int i = 0; i < state.Count() && focus < 0; ++i)
        if (state.State(i) & LVIS_FOCUSED)
            focus = i;
    const WCHAR text[2] = {c, 0};
    LVFINDINFOW find{};
    find.flags = LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP;
    find.psz = text;
    // The search starts after the focused row and wraps, so typing the same letter again steps
    // through the rows that start with it. With 5 rows and the focus on row 4, it starts at 5,
    // finds nothing there and goes on from 0; the focused row itself comes last.
    int found = FindItem(window, state, focus + 1, find);
    if (state.Valid(found))
        SelectOnly(window, state, found);
}

} // namespace

// Returns a row index or -1. The start row is itself included in the search, and with LVFI_WRAP
// the rows before it follow, so no row is tried twice. LVFI_PARAM takes precedence over text.
int FindItem(HWND window, ListViewState& state, int start, const LVFINDINFOW& find) {
    if (state.ownerData) {
        NMLVFINDITEMW notice{};
        notice.iStart = start;
        notice.lvfi = find;
        auto found = static_cast<int>(NotifyParent(window, LVN_ODFINDITEMW, notice.hdr));
        // The parent's answer is checked, so callers don't get an index outside the list.
        return state.Valid(found) ? found : -1;
    }
    int count = state.Count();
    if (count == 0)
        return -1;
    start = std::clamp(start, 0, count);
    const std::u16string wanted = (find.flags & LVFI_STRING) && find.psz ? find.psz : u"";
    auto hits = [&](int i) {
        if (find.flags & LVFI_PARAM)
            return state.rows[static_cast<size_t>(i)].param == find.lParam;
        return Matches(ItemText(window, state, i, 0), wanted, (find.flags & LVFI_PARTIAL) != 0);
    };
    for (int i = start; i < count; ++i)
        if (hits(i))
            return i;
    if (find.flags & LVFI_WRAP) {
        for (int i = 0; i < start; ++i)
            if (hits(i))
                return i;
    }
    return -1;
}

bool HandleListInput(HWND window, ListViewState& state, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT* result) {
    *result = 0;
    // The scroll bar comes first: a tap on it must not select the row beside it, and the lift that
    // ends a thumb drag must not reach Lift.
    if (ScrollBarInput(window, state, message, lParam))
        return true;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        Tap(window, state, lParam, message == WM_LBUTTONDBLCLK);
        return true;
    case WM_LBUTTONUP:
        Lift(window, state, lParam);
        return true;
    case WM_CAPTURECHANGED:
        // Losing the capture cancels the press, so a later lift is no click.
        state.pressed = false;
        return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        state.focused = message == WM_SETFOCUS;
        // The selection's colours and the focus frame depend on the focus, so the rows must be
        // drawn again.
        InvalidateRect(window, nullptr, FALSE);
        NMHDR notice{};
        NotifyParent(window, state.focused ? NM_SETFOCUS : NM_KILLFOCUS, notice);
        return true;
    }
    case WM_KEYDOWN:
        Key(window, state, wParam);
        return true;
    case WM_CHAR:
        Letter(window, state, static_cast<WCHAR>(wParam));
        return true;
    case WM_GETDLGCODE:
        *result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return true;
    default:
        return false;
    }
}

} // namespace hh::commctrl
