// What a window holds: its text, its window longs and extra bytes, its procedure, and the
// default handling of messages that DefWindowProcW gives.
#include "platform/kernel/Errors.h"
#include "platform/kernel/Runtime.h"
#include "platform/user/ThreadQueue.h"
#include "platform/user/WindowRecord.h"

#include <utility>

#include <algorithm>
#include <array>
#include <atomic>

namespace hh {
namespace {

inline constexpr WPARAM SC_CLOSE = 0xF060;

// Handlers that other layers register for default behaviour; set at start-up, read often.
std::array<std::atomic<user::DefaultHandler>, 0x400>& DefaultHandlers() {
    static std::array<std::atomic<user::DefaultHandler>, 0x400> handlers{};
    return handlers;
}

} // namespace

user::DefaultHandler user::SetDefaultHandler(UINT message, DefaultHandler handler) {
    if (message >= DefaultHandlers().size())
        return nullptr;
    return DefaultHandlers()[message].exchange(handler);
}

std::shared_ptr<void> user::GetWindowSlot(HWND window, Slot slot) {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    auto w = FindLocked(table, window);
    return w ? w->slots[static_cast<int>(slot)] : nullptr;
}

void user::SetWindowSlot(HWND window, Slot slot, std::shared_ptr<void> value) {
    std::shared_ptr<void> old;
    auto& table = TheWindowTable();
    std::unique_lock lock(table.mutex);
    auto w = FindLocked(table, window);
    if (!w)
        return;
    old = std::exchange(w->slots[static_cast<int>(slot)], std::move(value));
    lock.unlock(); // the old value's destructor may call back into the window manager
}

} // namespace hh

using namespace hh;

int GetWindowTextW(HWND window, LPWSTR text, int maxCount) {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (!text || maxCount <= 0)
        return 0;
    text[0] = 0;
    return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                         reinterpret_cast<LPARAM>(text)));
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextLengthW(HWND window) {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

LONG_PTR GetWindowLongW(HWND window, int index) {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    auto w = FindLocked(table, window);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (index) {
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(w->parent == table.desktop ? w->owner : w->parent);
    case GWL_ID:
        return static_cast<LONG_PTR>(w->id);
    case GWL_STYLE:
        return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWL_USERDATA:
        return w->userData;
    default:
        break;
    }
    if (index < 0 || index + static_cast<int>(sizeof(LONG)) > w->windowClass->windowExtraBytes) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    auto it = w->extra.find(index);
    return it == w->extra.end() ? 0 : it->second;
}

LONG_PTR SetWindowLongW(HWND window, int index, LONG_PTR value) {
    bool topmostChanged = false;
    LONG_PTR old = 0;
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        auto w = FindLocked(table, window);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        switch (index) {
        case GWL_WNDPROC:
            old = reinterpret_cast<LONG_PTR>(w->proc);
            w->proc = reinterpret_cast<WNDPROC>(value);
            table.procChanges.fetch_add(1, std::memory_order_release);
            return old;
        case GWL_ID:
            old = static_cast<LONG_PTR>(w->id);
            w->id = static_cast<UINT_PTR>(value);
            return old;
        case GWL_STYLE:
            old = static_cast<LONG_PTR>(static_cast<LONG>(w->style));
            w->style = static_cast<DWORD>(value);
            return old;
        case GWL_EXSTYLE:
            old = static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
            topmostChanged = ((w->exStyle ^ static_cast<DWORD>(value)) & WS_EX_TOPMOST) != 0;
            w->exStyle = static_cast<DWORD>(value);
            // A window that joins or leaves the topmost layer moves to the front of its layer.
            if (topmostChanged && w->parent == table.desktop)
                PlaceInZOrderLocked(table, *w, HWND_TOP);
            return old;
        case GWL_USERDATA:
            old = w->userData;
            w->userData = value;
            return old;
        case GWL_HINSTANCE:
            old = reinterpret_cast<LONG_PTR>(w->instance);
            w->instance = reinterpret_cast<HINSTANCE>(value);
            return old;
        default:
            break;
        }
        if (index < 0 ||
            index + static_cast<int>(sizeof(LONG)) > w->windowClass->windowExtraBytes) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        old = std::exchange(w->extra[index], value);
    }
    return old;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!proc)
        return 0;
    return proc(window, message, wParam, lParam);
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message < DefaultHandlers().size()) {
        if (auto handler = DefaultHandlers()[message].load())
            return handler(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_SETTEXT: {
        bool foreground = false;
        {
            auto& table = TheWindowTable();
            std::lock_guard lock(table.mutex);
            auto w = FindLocked(table, window);
            if (!w)
                return FALSE;
            auto text = reinterpret_cast<LPCWSTR>(lParam);
            w->text = text ? text : u"";
            foreground = table.active == window;
        }
        // The shell shows the foreground window's caption in its taskbar.
        if (foreground)
            TellForegroundCaptionChanged(window);
        return TRUE;
    }
    case WM_GETTEXT: {
        auto buffer = reinterpret_cast<LPWSTR>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        auto w = LookupWindow(window);
        if (!w) {
            buffer[0] = 0;
            return 0;
        }
        std::u16string text;
        {
            std::lock_guard lock(TheWindowTable().mutex);
            text = w->text;
        }
        size_t count = std::min<size_t>(text.size(), wParam - 1);
        std::copy_n(text.begin(), count, buffer);
        buffer[count] = 0;
        return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH: {
        auto w = LookupWindow(window);
        if (!w)
            return 0;
        std::lock_guard lock(TheWindowTable().mutex);
        return static_cast<LRESULT>(w->text.size());
    }
    case WM_PAINT:
        // Without a painting layer, a paint request is answered by forgetting it.
        user::ClearNeedsPaint(window);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            SetFocus(window);
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == window)
            ReleaseCapture();
        return 0;
    case WM_HELP:
        // Help travels up to the first window that wants it.
        if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)
            return SendMessageW(GetParent(window), WM_HELP, wParam, lParam);
        return 0;
    case WM_WINDOWPOSCHANGED: {
        // The window learns its new place and size as WM_MOVE and WM_SIZE.
        auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!pos)
            return 0;
        RECT rect{};
        GetClientRect(window, &rect);
        if (!(pos->flags & SWP_NOMOVE))
            SendMessageW(window, WM_MOVE, 0,
                         MAKELPARAM(static_cast<DWORD>(pos->x), static_cast<DWORD>(pos->y)));
        if (!(pos->flags & SWP_NOSIZE))
            SendMessageW(
                window, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<DWORD>(rect.right), static_cast<DWORD>(rect.bottom)));
        return 0;
    }
    default:
        return 0;
    }
}
