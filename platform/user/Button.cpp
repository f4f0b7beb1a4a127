// The button control: push and default push buttons, check boxes, radio buttons (the
// automatic kinds keep their own state and their group's), group boxes and owner-drawn
// buttons. A tap is a press inside and a release inside, with the stylus captured between;
// it sends BN_CLICKED to the parent.
#include "platform/user/ControlsInternal.h"
#include "platform/user/Painting.h"

namespace hh::user {
namespace {

constexpr int kBoxSize = 13;

struct ButtonState : ControlState {
    UINT check = BST_UNCHECKED;
    bool pushed = false;   // drawn pressed (BM_SETSTATE or the stylus inside)
    bool tracking = false; // the stylus went down on the button and is not up yet
    bool focused = false;
};

DWORD TypeOf(DWORD style) {
    return style & BS_TYPEMASK;
}

bool IsPush(DWORD type) {
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}
bool IsCheck(DWORD type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
           type == BS_AUTO3STATE;
}
bool IsRadio(DWORD type) {
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

UINT HorizontalFormat(DWORD style, UINT fallback) {
    switch (style & BS_CENTER) {
    case BS_LEFT:
        return DT_LEFT;
    case BS_RIGHT:
        return DT_RIGHT;
    case BS_CENTER:
        return DT_CENTER;
    default:
        return fallback;
    }
}

void DrawCaption(HWND window, HDC dc, RECT area, UINT format, bool enabled) {
    std::u16string text = WindowText(window);
    SetBkMode(dc, TRANSPARENT);
    if (!enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
}

void DrawCheckBox(HDC dc, RECT box, UINT check, bool pushed) {
    FillSolid(dc, box, GetSysColor(pushed ? COLOR_BTNFACE : COLOR_WINDOW));
    DrawFrame(dc, box, GetSysColor(COLOR_WINDOWFRAME));
    if (check == BST_UNCHECKED)
        return;
    COLORREF mark = GetSysColor(check == BST_INDETERMINATE ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    // A tick: down from the left to the bottom third, then up to the right corner, two pixels
    // thick.
    int x0 = box.left + 3;
    int y0 = box.top + 5;
    for (int i = 0; i < 3; ++i)
        FillSolid(dc, RECT{x0 + i, y0 + i, x0 + i + 1, y0 + i + 3}, mark);
    for (int i = 0; i < 4; ++i)
        FillSolid(dc, RECT{x0 + 3 + i, y0 + 1 - i, x0 + 4 + i, y0 + 4 - i}, mark);
}

void DrawRadio(HDC dc, RECT box, bool checked, bool pushed) {
    HBRUSH fill = CreateSolidBrush(GetSysColor(pushed ? COLOR_BTNFACE : COLOR_WINDOW));
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    if (checked) {
        HBRUSH dot = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
        SelectObject(dc, dot);
        Ellipse(dc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
        SelectObject(dc, fill);
        DeleteObject(dot);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(fill);
    DeleteObject(pen);
}

void PaintOwnerDrawn(HWND window, HDC dc, const ButtonState& state) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(IdOf(window));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (state.pushed ? ODS_SELECTED : 0) | (state.focused ? ODS_FOCUS : 0) |
                     ((StyleOf(window) & WS_DISABLED) ? ODS_DISABLED : 0);
    item.hwndItem = window;
    item.hDC = dc;
    item.rcItem = ClientRect(window);
    SendMessageW(GetParent(window), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void Paint(HWND window, ButtonState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc)
        return;
    RECT client = ClientRect(window);
    DWORD style = StyleOf(window);
    DWORD type = TypeOf(style);
    bool enabled = !(style & WS_DISABLED);
    HGDIOBJ oldFont = SelectObject(dc, ControlFont(window));
    if (type == BS_OWNERDRAW) {
        PaintOwnerDrawn(window, dc, state);
        SelectObject(dc, oldFont);
        EndPaint(window, &paint);
        return;
    }
    HBRUSH brush = ControlColours(
        window, dc, type == BS_GROUPBOX || IsPush(type) ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
    bool pushLike = IsPush(type) || ((style & BS_PUSHLIKE) && (IsCheck(type) || IsRadio(type)));
    if (pushLike) {
        bool down = state.pushed || (!IsPush(type) && state.check == BST_CHECKED);
        DrawButtonFace(dc, client, down, type == BS_DEFPUSHBUTTON);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        RECT text = client;
        if (down)
            text = RECT{client.left + 1, client.top + 1, client.right + 1, client.bottom + 1};
        UINT format = HorizontalFormat(style, DT_CENTER) |
                      ((style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
        DrawCaption(window, dc, text, format, enabled);
        if (state.focused)
            DrawFocusFrame(dc, Inflated(client, -3, -3));
    } else if (type == BS_GROUPBOX) {
        // Only the frame and the label: the controls inside the group show through.
        int line = LineHeight(dc);
        RECT frame{client.left, client.top + line / 2, client.right, client.bottom};
        DrawFrame(dc, frame, GetSysColor(COLOR_BTNSHADOW));
        std::u16string text = WindowText(window);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        if (!text.empty()) {
            RECT label{client.left + 6, client.top, client.left + 10 + size.cx, client.top + line};
            FillRect(dc, &label, brush);
            label.left += 2;
            DrawCaption(window, dc, label, DT_LEFT | DT_SINGLELINE | DT_TOP, enabled);
        }
    } else {
        FillRect(dc, &client, brush);
        int top = (client.bottom - kBoxSize) / 2;
        bool leftText = (style & BS_LEFTTEXT) != 0;
        RECT box{leftText ? client.right - kBoxSize : client.left, top,
                 leftText ? client.right : client.left + kBoxSize, top + kBoxSize};
        if (IsRadio(type))
            DrawRadio(dc, box, state.check == BST_CHECKED, state.pushed);
        else
            DrawCheckBox(dc, box, state.check, state.pushed);
        RECT text = leftText ? RECT{client.left, client.top, box.left - 4, client.bottom}
                             : RECT{box.right + 4, client.top, client.right, client.bottom};
        UINT format = HorizontalFormat(style, DT_LEFT) |
                      ((style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
        DrawCaption(window, dc, text, format, enabled);
        if (state.focused) {
            std::u16string caption = WindowText(window);
            SIZE size{};
            GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
            int height = LineHeight(dc);
            int y = (client.bottom - height) / 2;
            DrawFocusFrame(dc, RECT{text.left - 2, y - 1,
                                    std::min<LONG>(text.left + size.cx + 2, client.right),
                                    std::min<LONG>(y + height + 1, client.bottom)});
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(window, &paint);
}

void SetCheck(HWND window, ButtonState& state, UINT check) {
    if (state.check == check)
        return;
    state.check = check;
    InvalidateRect(window, nullptr, FALSE);
}

// The siblings of an automatic radio button's group: from the nearest sibling before it
// that starts a group (WS_GROUP) up to the next one that does.
void CheckInGroup(HWND window) {
    HWND first = window;
    while (!(StyleOf(first) & WS_GROUP)) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (!previous)
            break;
        first = previous;
    }
    for (HWND sibling = first; sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling != first && (StyleOf(sibling) & WS_GROUP))
            break;
        if (sibling == window)
            continue;
        DWORD type = TypeOf(StyleOf(sibling));
        auto* other = StateOf<ButtonState>(sibling);
        if (other && type == BS_AUTORADIOBUTTON)
            SetCheck(sibling, *other, BST_UNCHECKED);
    }
}

// What a click does before the parent hears of it.
void Click(HWND window, ButtonState& state) {
    DWORD type = TypeOf(StyleOf(window));
    if (type == BS_AUTOCHECKBOX)
        SetCheck(window, state, state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    if (type == BS_AUTO3STATE)
        SetCheck(window, state, (state.check + 1) % 3);
    if (type == BS_AUTORADIOBUTTON) {
        SetCheck(window, state, BST_CHECKED);
        CheckInGroup(window);
    }
    NotifyParent(window, BN_CLICKED);
}

void SetPushed(HWND window, ButtonState& state, bool pushed) {
    if (state.pushed == pushed)
        return;
    state.pushed = pushed;
    InvalidateRect(window, nullptr, FALSE);
}

UINT DialogCode(DWORD type) {
    if (type == BS_DEFPUSHBUTTON)
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW)
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (IsRadio(type))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (type == BS_GROUPBOX)
        return DLGC_STATIC;
    return DLGC_BUTTON;
}

} // namespace

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = StateOrCreate<ButtonState>(window);
    LRESULT result = 0;
    if (HandleCommonMessage(window, message, wParam, lParam, &result))
        return result;
    DWORD type = TypeOf(StyleOf(window));
    // A group box lets taps through to the controls it holds.
    if (type == BS_GROUPBOX && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
        PassToWindowBeneath(window, message, wParam, lParam);
        return 0;
    }
    switch (message) {
    case WM_CREATE:
        // A group box lies in front of the controls it holds and must not hide them.
        if (type == BS_GROUPBOX)
            SetWindowLongW(window, GWL_EXSTYLE,
                           GetWindowLongW(window, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
        return 0;
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case WM_SETTEXT:
        result = DefWindowProcW(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return result;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(window);
        SetCapture(window);
        state->tracking = true;
        SetPushed(window, *state, true);
        return 0;
    case WM_MOUSEMOVE:
        if (state->tracking)
            SetPushed(window, *state, Contains(ClientRect(window), PointOf(lParam)));
        return 0;
    case WM_LBUTTONUP: {
        if (!state->tracking)
            return 0;
        state->tracking = false;
        bool inside = Contains(ClientRect(window), PointOf(lParam));
        SetPushed(window, *state, false);
        if (GetCapture() == window)
            ReleaseCapture();
        if (inside)
            Click(window, *state);
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (state->tracking) {
            state->tracking = false;
            SetPushed(window, *state, false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && type != BS_GROUPBOX)
            SetPushed(window, *state, true);
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && state->pushed) {
            SetPushed(window, *state, false);
            Click(window, *state);
        }
        return 0;
    case WM_SETFOCUS:
        state->focused = true;
        InvalidateRect(window, nullptr, FALSE);
        if (StyleOf(window) & BS_NOTIFY)
            NotifyParent(window, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        state->pushed = false;
        InvalidateRect(window, nullptr, FALSE);
        if (StyleOf(window) & BS_NOTIFY)
            NotifyParent(window, BN_KILLFOCUS);
        return 0;
    case BM_GETCHECK:
        return state->check;
    case BM_SETCHECK: {
        UINT check = static_cast<UINT>(wParam);
        if (IsRadio(type))
            check = check ? BST_CHECKED : BST_UNCHECKED;
        else if (check > BST_INDETERMINATE ||
                 (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE))
            check = BST_CHECKED;
        SetCheck(window, *state, check);
        return 0;
    }
    case BM_GETSTATE:
        return state->check | (state->pushed ? BST_PUSHED : 0) | (state->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        SetPushed(window, *state, wParam != 0);
        return 0;
    case BM_CLICK:
        if (type != BS_GROUPBOX)
            Click(window, *state);
        return 0;
    case BM_SETSTYLE: {
        DWORD style = StyleOf(window);
        SetWindowLongW(window, GWL_STYLE,
                       static_cast<LONG_PTR>((style & ~BS_TYPEMASK) | (wParam & BS_TYPEMASK)));
        if (LOWORD(lParam))
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    }
    case WM_GETDLGCODE:
        return DialogCode(type);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace hh::user
