// The wait cursor as a small topmost window in the middle of the screen, made on the thread
// that asks for it.
#include "platform/user/Cursor.h"

#include "platform/kernel/Errors.h"
#include "platform/kernel/Kernel.h"
#include "platform/user/ControlsInternal.h"

#include <mutex>
#include <utility>

namespace hh::user {
namespace {

constexpr LPCWSTR kBusyClass = u"BusyCursor";
constexpr int kBusySize = 32;

struct CursorState {
    std::mutex mutex;
    HCURSOR current = nullptr;
    HWND busy = nullptr;
};

CursorState& TheCursor() {
    static CursorState state;
    return state;
}

HCURSOR SystemCursor(LPCWSTR name) {
    return reinterpret_cast<HCURSOR>(const_cast<WCHAR*>(name));
}

// An hourglass: two triangles meeting in the middle, in a frame.
void PaintBusy(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc)
        return;
    RECT client = ClientRect(window);
    FillSolid(dc, client, GetSysColor(COLOR_WINDOW));
    DrawFrame(dc, client, GetSysColor(COLOR_WINDOWFRAME));
    COLORREF sand = GetSysColor(COLOR_HIGHLIGHT);
    FillSolid(dc, RECT{8, 5, 24, 7}, GetSysColor(COLOR_WINDOWFRAME));
    FillSolid(dc, RECT{8, 25, 24, 27}, GetSysColor(COLOR_WINDOWFRAME));
    for (int i = 0; i < 8; ++i) {
        FillSolid(dc, RECT{9 + i, 7 + i, 23 - i, 8 + i}, sand);
        FillSolid(dc, RECT{16 - i - 1, 17 + i, 16 + i + 1, 18 + i}, sand);
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK BusyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        PaintBusy(window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEACTIVATE:
        return 3; // MA_NOACTIVATE
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND ShowBusy() {
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSW c{};
        c.lpfnWndProc = BusyProc;
        c.lpszClassName = kBusyClass;
        RegisterSystemClass(c);
    });
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    HWND busy =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kBusyClass, u"",
                        WS_POPUP, (screen.right - kBusySize) / 2, (screen.bottom - kBusySize) / 2,
                        kBusySize, kBusySize, nullptr, nullptr, nullptr, nullptr);
    if (busy) {
        ShowWindow(busy, SW_SHOWNOACTIVATE);
        UpdateWindow(busy);
    }
    return busy;
}

} // namespace
} // namespace hh::user

using namespace hh::user;

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    if (!instance && (name == IDC_ARROW || name == IDC_WAIT))
        return SystemCursor(name);
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    auto& state = TheCursor();
    HWND gone = nullptr;
    bool wantBusy = cursor == SystemCursor(IDC_WAIT);
    HCURSOR previous = nullptr;
    {
        std::lock_guard lock(state.mutex);
        previous = std::exchange(state.current, cursor);
        if (!wantBusy)
            gone = std::exchange(state.busy, nullptr);
        else if (state.busy && IsWindow(state.busy))
            return previous;
    }
    if (gone && IsWindow(gone))
        DestroyWindow(gone);
    if (wantBusy) {
        HWND busy = ShowBusy();
        std::lock_guard lock(state.mutex);
        state.busy = busy;
    }
    return previous;
}

HCURSOR GetCursor() {
    auto& state = TheCursor();
    std::lock_guard lock(state.mutex);
    return state.current;
}
