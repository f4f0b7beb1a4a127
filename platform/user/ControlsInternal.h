// What the standard controls share: their per-window state, notifications to the parent,
// colours from the parent's WM_CTLCOLOR... answer, fonts and the small drawing pieces (sunken
// frames, raised buttons, arrows). Internal to platform/user.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "platform/user/Painting.h"
#include "platform/user/WindowManager.h"

#include <memory>
#include <string>
#include <vector>

namespace hh::user {

// Every control keeps its state in the window's control slot, as one object derived from
// this. Only the controls' own window procedures look at it: other windows (dialogs) keep
// other records in that slot.
struct ControlState {
    virtual ~ControlState() = default;
    HFONT font = nullptr; // WM_SETFONT; null is the system font
};

template <typename T> T* StateOf(HWND window) {
    return dynamic_cast<T*>(static_cast<ControlState*>(GetWindowSlot(window, Slot::Control).get()));
}
template <typename T> T* CreateState(HWND window) {
    auto state = std::make_shared<T>();
    T* raw = state.get();
    SetWindowSlot(window, Slot::Control,
                  std::static_pointer_cast<void>(std::static_pointer_cast<ControlState>(state)));
    return raw;
}
// The control's state, made when it has none yet.
template <typename T> T* StateOrCreate(HWND window) {
    T* state = StateOf<T>(window);
    return state ? state : CreateState<T>(window);
}
ControlState* AnyStateOf(HWND window);

// Registers a class of the device's system process, seen by every process.
bool RegisterSystemClass(const WNDCLASSW& wndClass);

DWORD StyleOf(HWND window);
int IdOf(HWND window);
// Hands a stylus message to the sibling control that lies beneath a window that lets taps
// through (a group box, a static without SS_NOTIFY); nothing when there is none.
void PassToWindowBeneath(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// WM_COMMAND (id, code) with the control in lParam, sent to the parent.
void NotifyParent(HWND control, WORD code);

// Asks the parent for the colours of the control (WM_CTLCOLOR... with the DC); the answer's
// brush, or the system's default for the kind when the parent gives none.
HBRUSH ControlColours(HWND control, HDC dc, UINT ctlColorMessage);
// The DefWindowProc answers of WM_CTLCOLOR...: the system colours of each kind.
void RegisterDefaultColourHandlers();

// The font the control draws with.
HFONT ControlFont(HWND control);
// Height of one line of text of the font.
int LineHeight(HDC dc);
std::u16string WindowText(HWND window);
// Runs the standard message handling the controls share: WM_SETFONT/WM_GETFONT, and
// WM_ERASEBKGND (a control paints all of itself).
bool HandleCommonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

// Rectangle arithmetic; right and bottom edges are exclusive.
inline RECT Inflated(const RECT& r, int dx, int dy) {
    return RECT{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}
inline bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
inline POINT PointOf(LPARAM lParam) {
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}
inline RECT ClientRect(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r;
}
// The client area inside the control's border (WS_BORDER).
inline RECT InsideBorder(HWND window) {
    RECT r = ClientRect(window);
    if (StyleOf(window) & WS_BORDER)
        r = Inflated(r, -1, -1);
    return r;
}

// Drawing pieces.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
void DrawFrame(HDC dc, const RECT& rect, COLORREF colour);
// A push button face: raised, or sunken while pressed.
void DrawButtonFace(HDC dc, const RECT& rect, bool pressed, bool thickBlackFrame);
enum class Arrow { Up, Down, Left, Right };
void DrawArrow(HDC dc, const RECT& rect, Arrow direction, COLORREF colour);
void DrawFocusFrame(HDC dc, const RECT& rect);
// The track of a scroll bar: the parent's brush, or by default a colour between the face and
// the highlight, so that the track stands apart from the buttons.
void FillTrack(HDC dc, const RECT& rect, HBRUSH brush);

// An item of a list box or of a combo box's list.
struct ListItem {
    std::u16string text;
    ULONG_PTR data = 0;
};
// The items with the list box operations the two controls share.
struct ItemList {
    std::vector<ListItem> items;
    int current = -1;
    int top = 0;
    bool sorted = false;
    bool hasStrings = true;

    LRESULT Add(std::u16string text);
    LRESULT Insert(int index, std::u16string text);
    LRESULT Delete(int index);
    LRESULT Find(int start, const std::u16string& text, bool exact) const;
    bool Valid(int index) const { return index >= 0 && index < static_cast<int>(items.size()); }
    LRESULT GetText(int index, LPWSTR buffer) const;
    LRESULT GetTextLength(int index) const;
};

// The vertical scroll bar that multi-line edits, list boxes and tree views with WS_VSCROLL draw
// along their right edge: arrows step a line, the track beside the thumb a page, and the thumb
// follows the stylus. Positions count rows (or lines) from the first one shown.
inline constexpr int kScrollBarWidth = 13;
struct VerticalBarDrag {
    bool dragging = false;
    int grabOffset = 0; // where in the thumb the stylus holds it
};
RECT VerticalBarArea(const RECT& inner);
void PaintVerticalBar(HDC dc, const RECT& area, int top, int count, int visible);
// The first row to show after a press at p; a press on the thumb starts a drag.
int PressVerticalBar(const RECT& area, int top, int count, int visible, POINT p,
                     VerticalBarDrag& drag);
// The first row to show while the thumb is dragged to p.
int DragVerticalBar(const RECT& area, int count, int visible, POINT p, const VerticalBarDrag& drag);

// Draws one row of a list: the selection in the highlight colours.
void DrawListRow(HDC dc, const RECT& row, const std::u16string& text, bool selected,
                 COLORREF textColour, COLORREF background);

} // namespace hh::user
