// The window table: every window of every thread, their tree and z-order, and the calls that
// walk it (parents, siblings, enumeration, lookup by class and caption).
#include "platform/kernel/Errors.h"
#include "platform/kernel/Runtime.h"
#include "platform/user/PaintingInternal.h"
#include "platform/user/ThreadQueue.h"
#include "platform/user/WindowRecord.h"

#include <algorithm>

namespace hh {

// The table is never destroyed, so that threads still ending at process exit find it.
static WindowTable* CreateWindowTable() {
    auto* t = new WindowTable;
    auto desktopClass = std::make_shared<WindowClass>();
    desktopClass->name = u"DesktopExplorerWindow";
    desktopClass->proc = DefWindowProcW;
    auto desktop = std::make_shared<Window>();
    desktop->handle = reinterpret_cast<HWND>(t->nextHandle);
    t->nextHandle += 4;
    desktop->windowClass = desktopClass;
    desktop->proc = DefWindowProcW;
    desktop->style = WS_VISIBLE;
    desktop->rect = {0, 0, t->screenWidth, t->screenHeight};
    t->desktop = desktop->handle;
    t->windows.emplace(desktop->handle, desktop);
    return t;
}

WindowTable& TheWindowTable() {
    static WindowTable* table = CreateWindowTable();
    return *table;
}

std::shared_ptr<Window> FindLocked(WindowTable& table, HWND window) {
    auto it = table.windows.find(window);
    return it == table.windows.end() ? nullptr : it->second;
}

Window* FindRawLocked(WindowTable& table, HWND window) {
    auto it = table.windows.find(window);
    return it == table.windows.end() ? nullptr : it->second.get();
}

std::shared_ptr<Window> LookupWindow(HWND window) {
    if (!window)
        return nullptr;
    auto& table = TheWindowTable();
    std::shared_lock lock(table.mutex);
    return FindLocked(table, window);
}

POINT ClientOriginLocked(WindowTable& table, const Window& window) {
    POINT origin{window.rect.left, window.rect.top};
    HWND parent = window.parent;
    while (parent && parent != table.desktop) {
        auto p = FindLocked(table, parent);
        if (!p)
            break;
        origin.x += p->rect.left;
        origin.y += p->rect.top;
        parent = p->parent;
    }
    return origin;
}

bool IsVisibleLocked(WindowTable& table, const Window& window) {
    const Window* w = &window;
    std::shared_ptr<Window> holder;
    while (w && w->handle != table.desktop) {
        if (!(w->style & WS_VISIBLE))
            return false;
        holder = FindLocked(table, w->parent);
        w = holder.get();
    }
    return w != nullptr;
}

HWND TopLevelOfLocked(WindowTable& table, HWND window) {
    auto w = FindLocked(table, window);
    while (w && w->parent != table.desktop) {
        if (!w->parent)
            return nullptr;
        w = FindLocked(table, w->parent);
    }
    return w && w->handle != table.desktop ? w->handle : nullptr;
}

bool IsDescendantLocked(WindowTable& table, HWND ancestor, HWND window) {
    auto w = FindLocked(table, window);
    while (w && w->parent) {
        if (w->parent == ancestor)
            return true;
        w = FindLocked(table, w->parent);
    }
    return false;
}

void UnlinkLocked(WindowTable& table, Window& window) {
    auto parent = FindLocked(table, window.parent);
    if (!parent)
        return;
    std::erase(parent->children, window.handle);
}

void PlaceInZOrderLocked(WindowTable& table, Window& window, HWND insertAfter) {
    auto parent = FindLocked(table, window.parent);
    if (!parent)
        return;
    auto& siblings = parent->children;
    std::erase(siblings, window.handle);
    bool layered = parent->handle == table.desktop;
    auto isTopmost = [&](HWND h) {
        auto s = FindLocked(table, h);
        return s && (s->exStyle & WS_EX_TOPMOST);
    };
    // The layer of a top-level window: topmost windows come before all others.
    size_t layerBegin = 0;
    size_t layerEnd = siblings.size();
    if (layered) {
        size_t topmostCount = 0;
        while (topmostCount < siblings.size() && isTopmost(siblings[topmostCount]))
            ++topmostCount;
        if (window.exStyle & WS_EX_TOPMOST)
            layerEnd = topmostCount;
        else
            layerBegin = topmostCount;
    }
    size_t at = layerBegin;
    if (insertAfter == HWND_BOTTOM) {
        at = layerEnd;
    } else if (insertAfter != HWND_TOP) {
        auto it = std::find(siblings.begin(), siblings.end(), insertAfter);
        if (it != siblings.end())
            at = std::clamp<size_t>(static_cast<size_t>(it - siblings.begin()) + 1, layerBegin,
                                    layerEnd);
    }
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), window.handle);
}

LRESULT CallCurrentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Every message dispatched comes here: a thread remembers the procedure it last called
    // until some window is removed or has its procedure changed, and calls it again without
    // the table lock.
    struct LastProc {
        HWND window = nullptr;
        WNDPROC proc = nullptr;
        std::uint64_t removals = 0;
        std::uint64_t procChanges = 0;
    };
    thread_local LastProc last;
    auto& table = TheWindowTable();
    std::uint64_t removals = table.removals.load(std::memory_order_acquire);
    std::uint64_t procChanges = table.procChanges.load(std::memory_order_acquire);
    WNDPROC proc = nullptr;
    if (window && last.window == window && last.removals == removals &&
        last.procChanges == procChanges) {
        proc = last.proc;
    } else {
        std::shared_lock lock(table.mutex);
        auto* w = FindRawLocked(table, window);
        if (!w)
            return 0;
        proc = w->proc;
        last = {window, proc, removals, procChanges};
    }
    return proc ? proc(window, message, wParam, lParam) : 0;
}

size_t WindowCount() {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    return table.windows.size() - 1; // the desktop does not count
}

size_t ThreadWindowCount(DWORD threadId) {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    return static_cast<size_t>(
        std::count_if(table.windows.begin(), table.windows.end(), [&](const auto& entry) {
            return entry.second->handle != table.desktop && entry.second->threadId == threadId;
        }));
}

void SetScreenSize(int width, int height) {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    table.screenWidth = width;
    table.screenHeight = height;
    table.workArea = {0, 0, width, height};
    if (auto desktop = FindLocked(table, table.desktop))
        desktop->rect = {0, 0, width, height};
}

// Every window below parent, each before its own children, children in z-order.
static void CollectDescendantsLocked(WindowTable& table, const Window& parent,
                                     std::vector<HWND>& out) {
    for (HWND child : parent.children) {
        out.push_back(child);
        if (auto c = FindLocked(table, child))
            CollectDescendantsLocked(table, *c, out);
    }
}

std::vector<HWND> DescendantsOf(HWND parent) {
    std::vector<HWND> result;
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    if (auto p = FindLocked(table, parent))
        CollectDescendantsLocked(table, *p, result);
    return result;
}

// The top-level windows that other programs may find, front first.
std::vector<HWND> TopLevelWindows() {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    std::vector<HWND> listed;
    for (HWND h : FindLocked(table, table.desktop)->children) {
        const Window* w = FindRawLocked(table, h);
        if (w && w->listed)
            listed.push_back(h);
    }
    return listed;
}

void ListWindow(HWND window) {
    auto& table = TheWindowTable();
    bool appeared = false;
    {
        std::lock_guard lock(table.mutex);
        Window* w = FindRawLocked(table, window);
        if (w && !w->listed) {
            w->listed = true;
            // For other programs the window comes only now: their waits for it must wake.
            appeared = w->parent == table.desktop;
            if (appeared)
                table.topLevelChanges.fetch_add(1, std::memory_order_release);
        }
    }
    if (appeared)
        TellTopLevelChanged();
}

} // namespace hh

using namespace hh;

BOOL IsWindow(HWND window) {
    return LookupWindow(window) ? TRUE : FALSE;
}

HWND GetDesktopWindow() {
    return TheWindowTable().desktop;
}

BOOL SystemParametersInfoW(UINT action, UINT, PVOID param, UINT) {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    auto* area = static_cast<RECT*>(param);
    switch (action) {
    case SPI_GETWORKAREA:
        if (area == nullptr)
            break;
        *area = table.workArea;
        return TRUE;
    case SPI_SETWORKAREA:
        // Null means the whole screen again.
        table.workArea =
            area != nullptr ? *area : RECT{0, 0, table.screenWidth, table.screenHeight};
        return TRUE;
    default:
        break;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

HWND GetParent(HWND window) {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    auto w = FindLocked(table, window);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (w->parent != table.desktop)
        return w->parent;
    return w->owner; // a top-level window's owner, as the platform reports it
}

BOOL IsChild(HWND parent, HWND window) {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    if (!parent || parent == table.desktop)
        return FALSE;
    return IsDescendantLocked(table, parent, window) ? TRUE : FALSE;
}

HWND SetParent(HWND child, HWND newParent) {
    HWND oldParent = nullptr;
    bool visible = false;
    bool wasVisibleTopLevel = false;
    RECT oldScreen{};
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        auto w = FindLocked(table, child);
        if (!w || child == table.desktop) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        if (!newParent)
            newParent = table.desktop;
        auto p = FindLocked(table, newParent);
        if (!p) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        // A window cannot become its own descendant.
        if (newParent == child || IsDescendantLocked(table, child, newParent)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        oldParent = w->parent;
        if (oldParent == newParent)
            return oldParent;
        wasVisibleTopLevel = oldParent == table.desktop && IsVisibleLocked(table, *w);
        POINT origin = ClientOriginLocked(table, *w);
        oldScreen = {origin.x, origin.y, origin.x + (w->rect.right - w->rect.left),
                     origin.y + (w->rect.bottom - w->rect.top)};
        UnlinkLocked(table, *w);
        w->parent = newParent;
        if (newParent != table.desktop)
            w->owner = nullptr;
        // The window arrives in front of its new siblings, keeping its client-relative place.
        PlaceInZOrderLocked(table, *w, HWND_TOP);
        visible = IsVisibleLocked(table, *w);
    }
    if (oldParent != GetDesktopWindow())
        InvalidateTree(oldParent);
    if (visible)
        InvalidateTree(child);
    if (wasVisibleTopLevel)
        user::InvalidateScreenArea(oldScreen);
    else
        user::RefreshWindowDCs();
    return oldParent;
}

HWND GetWindow(HWND window, UINT relation) {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    auto w = FindLocked(table, window);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (relation == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    if (relation == GW_OWNER)
        return w->owner;
    auto parent = FindLocked(table, w->parent);
    if (!parent)
        return nullptr;
    const auto& siblings = parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), window);
    if (it == siblings.end())
        return nullptr;
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        return it + 1 == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return it == siblings.begin() ? nullptr : *(it - 1);
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND GetDlgItem(HWND dialog, int id) {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    auto d = FindLocked(table, dialog);
    if (!d) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    for (HWND child : d->children) {
        auto c = FindLocked(table, child);
        if (c && c->id == static_cast<UINT_PTR>(static_cast<UINT>(id)))
            return child;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND window) {
    auto w = LookupWindow(window);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return static_cast<int>(w->id);
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM param) {
    if (!callback) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The list is taken first, so that the callback may create and destroy windows.
    for (HWND window : TopLevelWindows()) {
        if (IsWindow(window) && !callback(window, param))
            return FALSE;
    }
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM param) {
    if (!callback) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (HWND window : DescendantsOf(parent ? parent : GetDesktopWindow())) {
        if (IsWindow(window) && !callback(window, param))
            return FALSE;
    }
    return TRUE;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    for (HWND h : FindLocked(table, table.desktop)->children) {
        auto w = FindLocked(table, h);
        if (!w || !w->listed)
            continue;
        if (className && !ClassMatches(*w->windowClass, className))
            continue;
        // Captions compare exactly: a trailing space makes a different caption.
        if (windowName && w->text != windowName)
            continue;
        return h;
    }
    return nullptr;
}

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) {
    auto w = LookupWindow(window);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (processId)
        *processId = w->processId;
    return w->threadId;
}
