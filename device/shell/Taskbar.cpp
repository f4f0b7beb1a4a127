// The taskbar: the start button and the caption of the program in front on the left; at the
// right the notification icons and, while the window in front asks for it, the "ok" button.
// Taps on an icon post its callback from this procedure, so a program that subclassed the
// taskbar and passes messages on does not keep them from the icons' owners.
#include "device/shell/ShellWindows.h"
#include "platform/shell/ShellInternal.h"

#include <optional>
#include <utility>
#include <vector>

namespace hh {
namespace {

constexpr int kIconSize = 16;
constexpr int kIconGap = 2;
constexpr int kOkWidth = 24;
constexpr int kEdge = 2;

struct PlacedIcon {
    RECT rect;
    shell::NotifyIconView icon;
};

struct TaskbarLayout {
    RECT start{};
    RECT caption{};
    std::optional<RECT> ok;
    std::vector<PlacedIcon> icons;
};

TaskbarLayout LayOut(HWND taskbar, HWND front) {
    RECT client;
    GetClientRect(taskbar, &client);
    TaskbarLayout layout;
    layout.start = {kEdge, 3, kEdge + kTaskbarHeight - 6, client.bottom - 3};
    int right = client.right - kEdge;
    if (shell::OkButtonShownFor(front)) {
        layout.ok = RECT{right - kOkWidth, 3, right, client.bottom - 3};
        right -= kOkWidth + kIconGap;
    }
    int iconTop = (client.bottom - kIconSize) / 2;
    for (const auto& icon : shell::NotifyIcons()) {
        layout.icons.push_back({{right - kIconSize, iconTop, right, iconTop + kIconSize}, icon});
        right -= kIconSize + kIconGap;
    }
    layout.caption = {layout.start.right + 6, 0, right - 2, client.bottom};
    return layout;
}

bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// What the stylus went down on, so that its lift goes to the same target. Touched only on the
// shell's thread.
struct TaskbarPress {
    std::optional<shell::NotifyIconView> icon;
    bool ok = false;
};
TaskbarPress thePress;

// A tap target of the taskbar: a white frame around white text.
void DrawTaskbarButton(HDC dc, const RECT& rect, LPCWSTR text) {
    FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT inside = rect;
    DrawTextW(dc, text, -1, &inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

HWND FrontWindow(HWND taskbar) {
    HWND front = GetForegroundWindow();
    return front == taskbar ? nullptr : front;
}

void Paint(HWND taskbar) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(taskbar, &ps);
    HWND front = FrontWindow(taskbar);
    TaskbarLayout layout = LayOut(taskbar, front);
    FillRect(dc, &layout.start, GetSysColorBrush(COLOR_HIGHLIGHT));
    FrameRect(dc, &layout.start, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    WCHAR caption[64] = {};
    if (front)
        GetWindowTextW(front, caption, 64);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextW(dc, caption, -1, &layout.caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (layout.ok)
        DrawTaskbarButton(dc, *layout.ok, u"ok");
    for (const auto& placed : layout.icons)
        DrawIconEx(dc, placed.rect.left, placed.rect.top, placed.icon.icon, kIconSize, kIconSize, 0,
                   nullptr, DI_NORMAL);
    EndPaint(taskbar, &ps);
}

void PostIconCallback(const shell::NotifyIconView& icon, UINT stylusMessage) {
    if (icon.hasCallback)
        PostMessageW(icon.owner, icon.callback, icon.id, stylusMessage);
}

void StylusDown(HWND taskbar, POINT p) {
    thePress = {};
    TaskbarLayout layout = LayOut(taskbar, FrontWindow(taskbar));
    if (layout.ok && Contains(*layout.ok, p)) {
        thePress.ok = true;
        return;
    }
    for (const auto& placed : layout.icons) {
        if (Contains(placed.rect, p)) {
            thePress.icon = placed.icon;
            PostIconCallback(placed.icon, WM_LBUTTONDOWN);
            return;
        }
    }
}

void StylusUp(HWND taskbar, POINT p) {
    TaskbarPress press = std::exchange(thePress, {});
    if (press.icon) {
        // The owner may have changed the callback meanwhile (muted it while its menu was up).
        for (const auto& icon : shell::NotifyIcons())
            if (icon.owner == press.icon->owner && icon.id == press.icon->id)
                PostIconCallback(icon, WM_LBUTTONUP);
        return;
    }
    HWND front = FrontWindow(taskbar);
    TaskbarLayout layout = LayOut(taskbar, front);
    if (press.ok && layout.ok && Contains(*layout.ok, p))
        PostMessageW(front, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

POINT PointOf(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

LRESULT CALLBACK TaskbarProc(HWND taskbar, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        thePress = {};
        return 0;
    case WM_TASKBAR_FOREGROUND:
        // Programs that hook the taskbar act on this; the taskbar shows the new caption and
        // the new window's buttons.
        InvalidateRect(taskbar, nullptr, TRUE);
        return 0;
    case WM_PAINT:
        Paint(taskbar);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        StylusDown(taskbar, PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        StylusUp(taskbar, PointOf(lParam));
        return 0;
    default:
        return DefWindowProcW(taskbar, message, wParam, lParam);
    }
}

} // namespace

void RegisterTaskbarClass() {
    RegisterShellClass(kTaskbarClass, TaskbarProc, COLOR_ACTIVECAPTION);
}

} // namespace hh
