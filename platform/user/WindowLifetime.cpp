// Creating and destroying windows. A window is destroyed on its own thread: WM_DESTROY goes
// to the window, then to each child (whichever thread made it), so that a child that moves
// itself elsewhere while it handles its WM_DESTROY survives.
#include "platform/kernel/Errors.h"
#include "platform/kernel/Runtime.h"
#include "platform/user/Controls.h"
#include "platform/user/PaintingInternal.h"
#include "platform/user/ThreadQueue.h"
#include "platform/user/WindowRecord.h"

#include <algorithm>
#include <atomic>

namespace hh {
namespace {

std::atomic<user::CreationHook>& TheCreationHook() {
    static std::atomic<user::CreationHook> hook{nullptr};
    return hook;
}

thread_local bool tearingDown = false;

// Takes a window's record out of the table, with its timers and pending paint. The slots of
// other layers are released after the lock is left, since their destructors may call back.
void RemoveRecord(HWND window) {
    std::shared_ptr<Window> doomed;
    bool topLevel = false;
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        doomed = FindLocked(table, window);
        if (!doomed)
            return;
        topLevel = doomed->parent == table.desktop;
        UnlinkLocked(table, *doomed);
        table.windows.erase(window);
        if (topLevel)
            table.topLevelChanges.fetch_add(1, std::memory_order_release);
        table.removals.fetch_add(1, std::memory_order_release);
        if (table.focus == window)
            table.focus = nullptr;
        if (table.active == window)
            table.active = nullptr;
        if (table.capture == window)
            table.capture = nullptr;
    }
    if (doomed->queue) {
        std::lock_guard lock(doomed->queue->mutex);
        RemoveWindowTimers(*doomed->queue, window);
        std::erase(doomed->queue->paintPending, window);
    }
    if (topLevel)
        TellTopLevelChanged();
}

// Removes a window and everything below it without a message: for windows whose thread can
// no longer be asked.
void ForceRemoveTree(HWND window) {
    std::vector<HWND> children;
    if (auto w = LookupWindow(window)) {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        children = w->children;
    }
    for (HWND child : children)
        ForceRemoveTree(child);
    RemoveRecord(window);
}

void DestroyTree(HWND window, HWND expectedParent);

// Destroys a child on its own thread; a child whose thread has ended goes without a message.
void DestroyChild(HWND child, HWND parent) {
    auto c = LookupWindow(child);
    if (!c)
        return;
    if (c->threadId == CurrentThread().id || !c->queue) {
        DestroyTree(child, parent);
        return;
    }
    LRESULT ignored = 0;
    bool ran = RunOnThread(
        c->queue,
        [child, parent] {
            DestroyTree(child, parent);
            return LRESULT{0};
        },
        &ignored, InTeardown() ? 2000 : INFINITE_WAIT);
    if (!ran) {
        auto still = LookupWindow(child);
        if (still && still->parent == parent)
            ForceRemoveTree(child);
    }
}

// WM_DESTROY to window, then its children, then the record goes. With expectedParent set, a
// window no longer under that parent (it moved away, possibly during its own WM_DESTROY)
// survives.
void DestroyTree(HWND window, HWND expectedParent) {
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        auto w = FindLocked(table, window);
        if (!w || (expectedParent && w->parent != expectedParent))
            return;
        w->destroying = true;
    }
    try {
        CallCurrentProc(window, WM_DESTROY, 0, 0);
    } catch (const ProcessEnded&) {
        ForceRemoveTree(window);
        if (!InTeardown())
            throw;
        return;
    }
    std::vector<HWND> children;
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        auto w = FindLocked(table, window);
        if (!w)
            return;
        if (expectedParent && w->parent != expectedParent) {
            w->destroying = false;
            return;
        }
        children = w->children;
    }
    for (HWND child : children)
        DestroyChild(child, window);
    // Children that arrived while the others were destroyed go without a message.
    std::vector<HWND> leftovers;
    if (auto w = LookupWindow(window)) {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        leftovers = w->children;
    }
    for (HWND child : leftovers)
        ForceRemoveTree(child);
    RemoveRecord(window);
}

// Gives up the input state the window holds: capture, focus, activation and its place on
// the screen.
void LeaveInputState(HWND window) {
    HWND focusInside = nullptr;
    bool wasActive = false;
    bool wasVisible = false;
    bool topLevel = false;
    HWND parent = nullptr;
    RECT screen{};
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        auto w = FindLocked(table, window);
        if (!w)
            return;
        POINT origin = ClientOriginLocked(table, *w);
        screen = {origin.x, origin.y, origin.x + (w->rect.right - w->rect.left),
                  origin.y + (w->rect.bottom - w->rect.top)};
        auto inside = [&](HWND h) {
            return h && (h == window || IsDescendantLocked(table, window, h));
        };
        if (inside(table.capture))
            table.capture = nullptr;
        if (inside(table.focus))
            focusInside = table.focus;
        wasActive = table.active == window;
        wasVisible = IsVisibleLocked(table, *w);
        topLevel = w->parent == table.desktop;
        parent = w->parent;
        if (topLevel)
            w->style &= ~WS_VISIBLE;
    }
    if (wasActive)
        ActivateAnotherThan(window);
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        if (table.focus && table.focus == focusInside)
            table.focus = nullptr;
        else
            focusInside = nullptr;
    }
    if (focusInside)
        SendNotifyMessageW(focusInside, WM_KILLFOCUS, 0, 0);
    if (wasVisible && !topLevel)
        InvalidateTree(parent);
    // The screen it covered shows what lies below.
    if (wasVisible && topLevel)
        user::InvalidateScreenArea(screen);
    else if (wasVisible)
        user::RefreshWindowDCs();
}

} // namespace

void user::SetCreationHook(CreationHook hook) {
    TheCreationHook().store(hook);
}

bool InTeardown() {
    return tearingDown;
}

void DestroyOnOwnThread(HWND window) {
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        auto w = FindLocked(table, window);
        // A window already being destroyed (its WM_DESTROY handler destroying it again) is
        // left to the destruction under way.
        if (!w || w->destroying)
            return;
        w->destroying = true;
    }
    std::vector<HWND> owned;
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        for (HWND h : FindLocked(table, table.desktop)->children) {
            auto w = FindLocked(table, h);
            if (w && w->owner == window)
                owned.push_back(h);
        }
    }
    for (HWND h : owned)
        DestroyWindow(h);
    LeaveInputState(window);
    DestroyTree(window, nullptr);
}

void DestroyThreadWindows() {
    bool outer = !tearingDown;
    tearingDown = true;
    DWORD me = CurrentThread().id;
    // Each pass takes one window of this thread whose parent is not (the desktop or another
    // thread's window): the root of one of this thread's trees.
    for (size_t guard = 0; guard < 100000; ++guard) {
        HWND root = nullptr;
        {
            auto& table = TheWindowTable();
            std::lock_guard lock(table.mutex);
            for (auto& [handle, w] : table.windows) {
                if (w->threadId != me || handle == table.desktop)
                    continue;
                auto parent = FindLocked(table, w->parent);
                if (!parent || parent->threadId != me || parent->handle == table.desktop) {
                    root = handle;
                    break;
                }
            }
        }
        if (!root)
            break;
        auto w = LookupWindow(root);
        if (w && w->destroying)
            ForceRemoveTree(root);
        else
            DestroyOnOwnThread(root);
        if (IsWindow(root))
            ForceRemoveTree(root);
    }
    if (outer)
        tearingDown = false;
}

void DestroyAllWindows() {
    bool outer = !tearingDown;
    tearingDown = true;
    DWORD me = CurrentThread().id;
    for (HWND h : [] {
             auto& table = TheWindowTable();
             std::lock_guard lock(table.mutex);
             return FindLocked(table, table.desktop)->children;
         }()) {
        auto w = LookupWindow(h);
        if (!w)
            continue;
        if (w->threadId == me || !w->queue) {
            DestroyOnOwnThread(h);
            continue;
        }
        LRESULT ignored = 0;
        RunOnThread(
            w->queue,
            [h] {
                DestroyOnOwnThread(h);
                return LRESULT{0};
            },
            &ignored, 1000);
    }
    // Whatever did not go on its own thread goes now without a message.
    std::vector<HWND> rest;
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        rest = FindLocked(table, table.desktop)->children;
    }
    for (HWND h : rest)
        ForceRemoveTree(h);
    if (outer)
        tearingDown = false;
}

} // namespace hh

using namespace hh;

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    EnsureUserInitialized();
    user::RegisterStandardControls();
    auto queue = CurrentQueuePtr();
    auto& thread = CurrentThread();
    HWND handle = nullptr;
    RECT rect{};
    {
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        auto windowClass = FindClassLocked(table, className, thread.process->id);
        if (!windowClass) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        auto w = std::make_shared<Window>();
        if (style & WS_CHILD) {
            if (!parent || !FindLocked(table, parent)) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return nullptr;
            }
            w->parent = parent;
            w->id = reinterpret_cast<UINT_PTR>(menu);
        } else {
            // A top-level window's "parent" is its owner, which is always a top-level window.
            if (parent && parent != table.desktop && !FindLocked(table, parent)) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return nullptr;
            }
            w->parent = table.desktop;
            w->owner =
                parent && parent != table.desktop ? TopLevelOfLocked(table, parent) : nullptr;
        }
        // Default placement: a top-level window at the work area's top left corner and over the
        // rest of it (below the shell's taskbar), a child window at its parent's top left.
        bool topLevel = !(style & WS_CHILD);
        if (x == CW_USEDEFAULT) {
            x = topLevel ? table.workArea.left : 0;
            y = topLevel ? table.workArea.top : 0;
        }
        if (width == CW_USEDEFAULT) {
            width = topLevel ? table.workArea.right - x : 0;
            height = topLevel ? table.workArea.bottom - y : 0;
        }
        rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
        handle = reinterpret_cast<HWND>(table.nextHandle);
        table.nextHandle += 4;
        w->handle = handle;
        w->windowClass = windowClass;
        w->threadId = thread.id;
        w->processId = thread.process->id;
        w->queue = queue;
        w->proc = windowClass->proc;
        w->style = style & ~WS_VISIBLE; // shown below, after WM_CREATE
        w->exStyle = exStyle;
        w->rect = rect;
        w->text = windowName ? windowName : u"";
        w->listed = !windowClass->listedWhenBuilt;
        w->instance = instance;
        table.windows.emplace(handle, w);
        // Children keep their creation order (the first created is first in GW_CHILD order);
        // a new top-level window comes to the front of its layer.
        PlaceInZOrderLocked(table, *w, topLevel ? HWND_TOP : HWND_BOTTOM);
        if (topLevel)
            table.topLevelChanges.fetch_add(1, std::memory_order_release);
    }
    if (!(style & WS_CHILD))
        TellTopLevelChanged();
    CREATESTRUCTW create{};
    create.lpCreateParams = param;
    create.hInstance = instance;
    create.hMenu = menu;
    create.hwndParent = parent;
    create.cx = rect.right - rect.left;
    create.cy = rect.bottom - rect.top;
    create.x = rect.left;
    create.y = rect.top;
    create.style = static_cast<LONG>(style);
    create.lpszName = windowName;
    create.lpszClass = className;
    create.dwExStyle = exStyle;
    if (user::CreationHook hook = TheCreationHook().load())
        hook(handle);
    LRESULT created = CallCurrentProc(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
    if (created == -1) {
        DestroyWindow(handle);
        SetLastError(ERROR_CANCELLED);
        return nullptr;
    }
    if (!IsWindow(handle))
        return nullptr;
    CallCurrentProc(handle, WM_SIZE, SIZE_RESTORED,
                    MAKELPARAM(static_cast<DWORD>(rect.right - rect.left),
                               static_cast<DWORD>(rect.bottom - rect.top)));
    CallCurrentProc(handle, WM_MOVE, 0,
                    MAKELPARAM(static_cast<DWORD>(rect.left), static_cast<DWORD>(rect.top)));
    if ((style & WS_VISIBLE) && IsWindow(handle))
        ShowWindow(handle, (exStyle & WS_EX_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    return IsWindow(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND window) {
    auto w = LookupWindow(window);
    if (!w || window == GetDesktopWindow()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (w->threadId == CurrentThread().id || !w->queue) {
        DestroyOnOwnThread(window);
        return TRUE;
    }
    // Another thread's window is destroyed on that thread; when that thread has ended, the
    // window goes without a message.
    LRESULT ignored = 0;
    if (!RunOnThread(
            w->queue,
            [window] {
                DestroyOnOwnThread(window);
                return LRESULT{0};
            },
            &ignored))
        ForceRemoveTree(window);
    return TRUE;
}
