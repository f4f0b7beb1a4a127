// The static control: text aligned left, centred or right (word-wrapped), a bitmap, or a
// filled or framed rectangle. With SS_NOTIFY a tap sends STN_CLICKED to the parent; without
// it the static lets taps through to the control beneath it.
#include "platform/user/ControlsInternal.h"
#include "platform/user/Painting.h"

namespace hh::user {
namespace {

struct StaticState : ControlState {
    HANDLE image = nullptr;
    bool ownsImage = false; // loaded from the resources named by the control's text
    bool pressed = false;
};

// A bitmap static made with the text "#ID" (a dialog template's picture control) shows that
// bitmap of its module's resources and takes its size.
void LoadNamedBitmap(HWND window, const CREATESTRUCTW& create, StaticState& state) {
    if ((static_cast<DWORD>(create.style) & SS_TYPEMASK) != SS_BITMAP || !create.lpszName ||
        create.lpszName[0] != u'#')
        return;
    UINT id = 0;
    for (const WCHAR* c = create.lpszName + 1; *c >= u'0' && *c <= u'9'; ++c)
        id = id * 10 + static_cast<UINT>(*c - u'0');
    HBITMAP bitmap = LoadBitmapW(create.hInstance, MAKEINTRESOURCEW(id));
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info))
        return;
    state.image = bitmap;
    state.ownsImage = true;
    SetWindowPos(window, nullptr, 0, 0, info.bmWidth, info.bmHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT TextFormat(DWORD style) {
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        return DT_CENTER | DT_WORDBREAK;
    case SS_RIGHT:
        return DT_RIGHT | DT_WORDBREAK;
    case SS_LEFTNOWORDWRAP:
        return DT_LEFT;
    default:
        return DT_LEFT | DT_WORDBREAK;
    }
}

void PaintBitmap(HDC dc, const RECT& client, HBITMAP bitmap, DWORD style) {
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info))
        return;
    int x = 0;
    int y = 0;
    if (style & SS_CENTERIMAGE) {
        x = (client.right - info.bmWidth) / 2;
        y = (client.bottom - info.bmHeight) / 2;
    }
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

void Paint(HWND window, StaticState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc)
        return;
    RECT client = ClientRect(window);
    DWORD style = StyleOf(window);
    DWORD type = style & SS_TYPEMASK;
    HBRUSH brush = ControlColours(window, dc, WM_CTLCOLORSTATIC);
    switch (type) {
    case SS_BLACKRECT:
        FillSolid(dc, client, GetSysColor(COLOR_WINDOWFRAME));
        break;
    case SS_GRAYRECT:
        FillSolid(dc, client, GetSysColor(COLOR_BTNSHADOW));
        break;
    case SS_WHITERECT:
        FillSolid(dc, client, GetSysColor(COLOR_WINDOW));
        break;
    case SS_BLACKFRAME:
        FillRect(dc, &client, brush);
        DrawFrame(dc, client, GetSysColor(COLOR_WINDOWFRAME));
        break;
    case SS_BITMAP:
        FillRect(dc, &client, brush);
        PaintBitmap(dc, client, static_cast<HBITMAP>(state.image), style);
        break;
    case SS_ICON:
        FillRect(dc, &client, brush);
        break;
    default: {
        FillRect(dc, &client, brush);
        std::u16string text = WindowText(window);
        HGDIOBJ oldFont = SelectObject(dc, ControlFont(window));
        SetBkMode(dc, TRANSPARENT);
        if (style & WS_DISABLED)
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        UINT format = TextFormat(style) | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
        if (style & SS_CENTERIMAGE)
            format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, format);
        SelectObject(dc, oldFont);
        break;
    }
    }
    if (style & SS_SUNKEN)
        DrawFrame(dc, client, GetSysColor(COLOR_BTNSHADOW));
    EndPaint(window, &paint);
}

} // namespace

LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = StateOrCreate<StaticState>(window);
    LRESULT result = 0;
    if (message == WM_CREATE)
        LoadNamedBitmap(window, *reinterpret_cast<const CREATESTRUCTW*>(lParam), *state);
    if (message == WM_DESTROY && state->ownsImage) {
        DeleteObject(state->image);
        state->image = nullptr;
        state->ownsImage = false;
    }
    if (HandleCommonMessage(window, message, wParam, lParam, &result))
        return result;
    switch (message) {
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case WM_SETTEXT:
        result = DefWindowProcW(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return result;
    case STM_SETIMAGE: {
        if (wParam != IMAGE_BITMAP)
            return 0;
        HANDLE previous = state->image;
        state->image = reinterpret_cast<HANDLE>(lParam);
        state->ownsImage = false; // the previous image goes back to the caller
        InvalidateRect(window, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETIMAGE:
        return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(state->image) : 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!(StyleOf(window) & SS_NOTIFY)) {
            PassToWindowBeneath(window, message, wParam, lParam);
            return 0;
        }
        state->pressed = true;
        SetCapture(window);
        return 0;
    case WM_LBUTTONUP: {
        if (!(StyleOf(window) & SS_NOTIFY)) {
            PassToWindowBeneath(window, message, wParam, lParam);
            return 0;
        }
        if (!state->pressed)
            return 0;
        state->pressed = false;
        if (GetCapture() == window)
            ReleaseCapture();
        if (Contains(ClientRect(window), PointOf(lParam)))
            NotifyParent(window, STN_CLICKED);
        return 0;
    }
    case WM_CAPTURECHANGED:
        state->pressed = false;
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace hh::user
