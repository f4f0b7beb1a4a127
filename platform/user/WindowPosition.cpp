// Where windows are: showing and hiding, position, size and z-order, coordinate mapping, hit
// testing and the enabled state. A window has no non-client area: its client rectangle is
// its whole window rectangle, borders and captions included (whoever paints them paints them
// inside the client area).
#include "platform/kernel/Errors.h"
#include "platform/kernel/Runtime.h"
#include "platform/user/PaintingInternal.h"
#include "platform/user/ThreadQueue.h"
#include "platform/user/WindowRecord.h"

#include <algorithm>

namespace hh {
namespace {

bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool Intersects(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

RECT ScreenRectLocked(WindowTable& table, const Window& w) {
    POINT origin = ClientOriginLocked(table, w);
    return {origin.x, origin.y, origin.x + (w.rect.right - w.rect.left),
            origin.y + (w.rect.bottom - w.rect.top)};
}

HWND HitChildLocked(WindowTable& table, const Window& parent, POINT screen, bool stopAtDisabled) {
    for (HWND h : parent.children) {
        auto c = FindLocked(table, h);
        if (!c || !(c->style & WS_VISIBLE) || !Contains(ScreenRectLocked(table, *c), screen))
            continue;
        if (stopAtDisabled && (c->style & WS_DISABLED))
            return parent.handle;
        return HitChildLocked(table, *c, screen, stopAtDisabled);
    }
    return parent.handle;
}

// The windows that were under a top-level window's old place show again.
void InvalidateBeneath(HWND window, const RECT& screen) {
    std::vector<HWND> uncovered;
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        for (HWND h : FindLocked(table, table.desktop)->children) {
            auto w = FindLocked(table, h);
            if (h != window && w && (w->style & WS_VISIBLE) &&
                Intersects(ScreenRectLocked(table, *w), screen))
                uncovered.push_back(h);
        }
    }
    for (HWND h : uncovered)
        InvalidateTree(h);
    user::InvalidateScreenArea(screen);
}

} // namespace

HWND HitTestLocked(WindowTable& table, POINT screen, bool stopAtDisabled) {
    for (HWND h : FindLocked(table, table.desktop)->children) {
        auto w = FindLocked(table, h);
        if (!w || !(w->style & WS_VISIBLE) || !Contains(ScreenRectLocked(table, *w), screen))
            continue;
        return HitChildLocked(table, *w, screen, stopAtDisabled);
    }
    return nullptr;
}

} // namespace hh

using namespace hh;

BOOL IsWindowVisible(HWND window) {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    auto w = FindLocked(table, window);
    return w && IsVisibleLocked(table, *w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND window) {
    return (static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND window, int command) {
    bool wasVisible = false;
    bool topLevel = false;
    HWND parent = nullptr;
    RECT screen{};
    DWORD exStyle = 0;
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        auto w = FindLocked(table, window);
        if (!w || window == table.desktop) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        wasVisible = (w->style & WS_VISIBLE) != 0;
        topLevel = w->parent == table.desktop;
        parent = w->parent;
        screen = ScreenRectLocked(table, *w);
        exStyle = w->exStyle;
    }
    bool show = command != SW_HIDE;
    if (show != wasVisible) {
        CallCurrentProc(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        auto w = FindLocked(table, window);
        if (!w)
            return wasVisible ? TRUE : FALSE;
        if (show)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~WS_VISIBLE;
    }
    if (!show) {
        if (wasVisible) {
            if (topLevel && GetActiveWindow() == window)
                ActivateAnotherThan(window);
            if (topLevel)
                InvalidateBeneath(window, screen);
            else
                InvalidateTree(parent);
            user::RefreshWindowDCs();
        }
        return wasVisible ? TRUE : FALSE;
    }
    if (!wasVisible) {
        InvalidateTree(window);
        user::RefreshWindowDCs();
    }
    bool activates = command != SW_SHOWNOACTIVATE && command != SW_SHOWNA &&
                     command != SW_SHOWMINNOACTIVE && !(exStyle & WS_EX_NOACTIVATE);
    if (topLevel && activates)
        ActivateTopLevel(window);
    return wasVisible ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    bool moved = false, sized = false, shown = false, hidden = false, reordered = false;
    bool topLevel = false, visibleNow = false;
    HWND parent = nullptr;
    RECT oldScreen{};
    RECT rect{};
    DWORD exStyle = 0;
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        auto w = FindLocked(table, window);
        if (!w || window == table.desktop) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        bool wasVisible = IsVisibleLocked(table, *w);
        oldScreen = ScreenRectLocked(table, *w);
        topLevel = w->parent == table.desktop;
        parent = w->parent;
        rect = w->rect;
        if (!(flags & SWP_NOMOVE)) {
            rect = {x, y, x + (rect.right - rect.left), y + (rect.bottom - rect.top)};
        }
        if (!(flags & SWP_NOSIZE)) {
            rect.right = rect.left + std::max(width, 0);
            rect.bottom = rect.top + std::max(height, 0);
        }
        moved = rect.left != w->rect.left || rect.top != w->rect.top;
        sized = (rect.right - rect.left) != (w->rect.right - w->rect.left) ||
                (rect.bottom - rect.top) != (w->rect.bottom - w->rect.top);
        w->rect = rect;
        if (!(flags & SWP_NOZORDER)) {
            auto parentRecord = FindLocked(table, w->parent);
            auto before = parentRecord ? parentRecord->children : std::vector<HWND>{};
            HWND place = insertAfter;
            if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
                if (topLevel) {
                    if (insertAfter == HWND_TOPMOST)
                        w->exStyle |= WS_EX_TOPMOST;
                    else
                        w->exStyle &= ~WS_EX_TOPMOST;
                }
                place = HWND_TOP;
            }
            if (place != window)
                PlaceInZOrderLocked(table, *w, place);
            reordered = parentRecord && before != parentRecord->children;
        }
        if ((flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
            w->style |= WS_VISIBLE;
            shown = true;
        }
        if ((flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE)) {
            w->style &= ~WS_VISIBLE;
            hidden = true;
        }
        visibleNow = IsVisibleLocked(table, *w);
        exStyle = w->exStyle;
        if (wasVisible && !visibleNow)
            hidden = true;
    }
    bool changed = moved || sized || shown || hidden || reordered;
    if (changed && !(flags & SWP_NOREDRAW)) {
        if (topLevel)
            InvalidateBeneath(window, oldScreen);
        else
            InvalidateTree(parent);
        if (visibleNow)
            InvalidateTree(window);
    }
    if (changed)
        user::RefreshWindowDCs();
    if (hidden && topLevel && GetActiveWindow() == window)
        ActivateAnotherThan(window);
    if (topLevel && visibleNow && !(flags & SWP_NOACTIVATE) && !(exStyle & WS_EX_NOACTIVATE))
        ActivateTopLevel(window);
    WINDOWPOS pos{window,
                  insertAfter,
                  rect.left,
                  rect.top,
                  rect.right - rect.left,
                  rect.bottom - rect.top,
                  flags | (moved ? 0u : SWP_NOMOVE) | (sized ? 0u : SWP_NOSIZE)};
    SendMessageW(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(window, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    auto w = FindLocked(table, window);
    if (!w || !rect) {
        SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = ScreenRectLocked(table, *w);
    return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    auto w = FindLocked(table, window);
    if (!w || !rect) {
        SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = {0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    return TRUE;
}

static bool OriginOf(HWND window, POINT* origin) {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    if (!window || window == table.desktop) {
        *origin = {0, 0};
        return true;
    }
    auto w = FindLocked(table, window);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    *origin = ClientOriginLocked(table, *w);
    return true;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
    POINT origin{};
    if (!point || !OriginOf(window, &origin))
        return FALSE;
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
    POINT origin{};
    if (!point || !OriginOf(window, &origin))
        return FALSE;
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    POINT a{}, b{};
    if (!OriginOf(from, &a) || !OriginOf(to, &b))
        return 0;
    LONG dx = a.x - b.x;
    LONG dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    SetLastError(0);
    return MAKELONG(static_cast<DWORD>(dx), static_cast<DWORD>(dy));
}

HWND WindowFromPoint(POINT point) {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    return HitTestLocked(table, point, true);
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    auto p = FindLocked(table, parent);
    if (!p)
        return nullptr;
    RECT client{0, 0, p->rect.right - p->rect.left, p->rect.bottom - p->rect.top};
    if (!Contains(client, point))
        return nullptr;
    for (HWND h : p->children) {
        auto c = FindLocked(table, h);
        if (c && Contains(c->rect, point))
            return h;
    }
    return parent;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    bool wasDisabled = false;
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        auto w = FindLocked(table, window);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        wasDisabled = (w->style & WS_DISABLED) != 0;
        if (wasDisabled == !enable)
            return wasDisabled ? TRUE : FALSE;
        if (enable)
            w->style &= ~WS_DISABLED;
        else
            w->style |= WS_DISABLED;
    }
    if (!enable) {
        SendMessageW(window, WM_CANCELMODE, 0, 0);
        HWND focus = GetFocus();
        if (focus && (focus == window || IsChild(window, focus)))
            SetFocus(nullptr);
    }
    SendMessageW(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
    auto w = LookupWindow(window);
    if (!w)
        return FALSE;
    std::lock_guard lock(TheWindowTable().mutex);
    return (w->style & WS_DISABLED) ? FALSE : TRUE;
}
