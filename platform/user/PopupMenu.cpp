// Tracking a popup menu: one window per open level, drawn from the menu's items (owner-drawn
// items by the owner), with the stylus captured by the deepest level. A tap on an item
// chooses it, a tap on an item that opens a submenu opens that submenu beside it, and a tap
// outside every level cancels. The tracking runs its own message loop on the caller's thread.
#include "platform/kernel/Errors.h"
#include "platform/kernel/Kernel.h"
#include "platform/user/ControlsInternal.h"
#include "platform/user/MenusInternal.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace hh::user {
namespace {

constexpr int kCheckWidth = 14;
constexpr int kArrowWidth = 12;
constexpr int kSeparatorHeight = 7;
constexpr int kTextPadding = 4;

struct Row {
    MenuItemView item;
    RECT rect{}; // in the level window's client coordinates
};

struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr;
    std::vector<Row> rows;
    int highlighted = -1;
};

struct Tracker {
    HWND owner = nullptr;
    UINT flags = 0;
    std::vector<Level> levels;
    bool done = false;
    UINT chosen = 0;
    bool pressed = false;
};

struct PopupWindowState : ControlState {
    Tracker* tracker = nullptr;
    size_t level = 0;
};

bool Notifies(const Tracker& tracker) {
    return !(tracker.flags & TPM_NONOTIFY);
}

bool Selectable(const MenuItemView& item) {
    return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
}

HFONT MenuFont() {
    return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

std::u16string Before(const std::u16string& text, char16_t c) {
    size_t at = text.find(c);
    return at == std::u16string::npos ? text : text.substr(0, at);
}

std::u16string After(const std::u16string& text, char16_t c) {
    size_t at = text.find(c);
    return at == std::u16string::npos ? std::u16string() : text.substr(at + 1);
}

// Measures every row; owner-drawn rows are measured by the owner. Returns the window size.
SIZE Layout(Tracker& tracker, Level& level, const std::vector<MenuItemView>& items) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, MenuFont());
    int lineHeight = LineHeight(dc) + kTextPadding;
    int width = 40;
    std::vector<SIZE> sizes;
    for (const auto& item : items) {
        SIZE size{0, lineHeight};
        if (item.flags & MF_OWNERDRAW) {
            MEASUREITEMSTRUCT measure{};
            measure.CtlType = ODT_MENU;
            measure.itemID = item.id;
            measure.itemHeight = static_cast<UINT>(lineHeight);
            measure.itemData = item.data;
            SendMessageW(tracker.owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
            size =
                SIZE{static_cast<LONG>(measure.itemWidth), static_cast<LONG>(measure.itemHeight)};
        } else if (item.flags & MF_SEPARATOR) {
            size.cy = kSeparatorHeight;
        } else {
            std::u16string label = Before(item.text, u'\t');
            std::u16string accelerator = After(item.text, u'\t');
            SIZE text{};
            RECT calc{0, 0, 0, 0};
            DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &calc,
                      DT_CALCRECT | DT_SINGLELINE);
            text.cx = calc.right - calc.left;
            if (!accelerator.empty()) {
                SIZE acc{};
                GetTextExtentPoint32W(dc, accelerator.c_str(), static_cast<int>(accelerator.size()),
                                      &acc);
                text.cx += 12 + acc.cx;
            }
            size.cx = kCheckWidth + text.cx + kArrowWidth + kTextPadding;
        }
        width = std::max<int>(width, size.cx);
        sizes.push_back(size);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    int y = 1;
    level.rows.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        Row row;
        row.item = items[i];
        row.rect = RECT{1, y, 1 + width, y + sizes[i].cy};
        y += sizes[i].cy;
        level.rows.push_back(std::move(row));
    }
    return SIZE{width + 2, y + 1};
}

RECT ScreenRect() {
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    return screen;
}

// Keeps a window of the given size on the screen.
POINT KeepOnScreen(POINT p, SIZE size) {
    RECT screen = ScreenRect();
    p.x = std::clamp<LONG>(p.x, screen.left, std::max<LONG>(screen.left, screen.right - size.cx));
    p.y = std::clamp<LONG>(p.y, screen.top, std::max<LONG>(screen.top, screen.bottom - size.cy));
    return p;
}

POINT Aligned(UINT flags, int x, int y, SIZE size) {
    POINT p{x, y};
    if (flags & TPM_RIGHTALIGN)
        p.x = x - size.cx;
    else if (flags & TPM_CENTERALIGN)
        p.x = x - size.cx / 2;
    if (flags & TPM_BOTTOMALIGN)
        p.y = y - size.cy;
    else if (flags & TPM_VCENTERALIGN)
        p.y = y - size.cy / 2;
    return KeepOnScreen(p, size);
}

HWND GetAncestorTopLevel(HWND window) {
    while (window && (StyleOf(window) & WS_CHILD))
        window = GetParent(window);
    return window;
}

void CloseLevelsAfter(Tracker& tracker, size_t keep) {
    while (tracker.levels.size() > keep + 1) {
        HWND window = tracker.levels.back().window;
        tracker.levels.pop_back();
        if (IsWindow(window))
            DestroyWindow(window);
    }
    if (!tracker.levels.empty() && IsWindow(tracker.levels.back().window))
        SetCapture(tracker.levels.back().window);
}

// Opens a level for menu, placed by `place` once its size is known; false when it has no
// items.
bool OpenLevel(Tracker& tracker, HMENU menu, int indexInParent,
               const std::function<POINT(SIZE)>& place) {
    if (Notifies(tracker))
        SendMessageW(tracker.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                     MAKELPARAM(static_cast<DWORD>(indexInParent), FALSE));
    auto items = MenuItemsOf(menu);
    if (!items || items->empty())
        return false;
    Level level;
    level.menu = menu;
    SIZE size = Layout(tracker, level, *items);
    POINT p = place(size);
    HWND owner = tracker.owner ? GetAncestorTopLevel(tracker.owner) : nullptr;
    HWND window =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kPopupMenuClass, u"",
                        WS_POPUP, p.x, p.y, size.cx, size.cy, owner, nullptr, nullptr, nullptr);
    if (!window)
        return false;
    auto* state = CreateState<PopupWindowState>(window);
    state->tracker = &tracker;
    state->level = tracker.levels.size();
    level.window = window;
    tracker.levels.push_back(std::move(level));
    ShowWindow(window, SW_SHOWNOACTIVATE);
    SetCapture(window);
    return true;
}

// A submenu opens to the right of its row, or to the left of its parent when the screen
// ends.
POINT BesideRow(const RECT& parent, const RECT& row, SIZE size) {
    RECT screen = ScreenRect();
    POINT p{parent.right - 2, row.top - 1};
    if (p.x + size.cx > screen.right)
        p.x = parent.left - size.cx + 2;
    return KeepOnScreen(p, size);
}

void Highlight(Tracker& tracker, size_t levelIndex, int row) {
    Level& level = tracker.levels[levelIndex];
    if (level.highlighted == row)
        return;
    level.highlighted = row;
    InvalidateRect(level.window, nullptr, FALSE);
}

struct Hit {
    int level = -1;
    int row = -1;
};

Hit HitTest(const Tracker& tracker, POINT screen) {
    for (size_t i = tracker.levels.size(); i-- > 0;) {
        const Level& level = tracker.levels[i];
        RECT r{};
        GetWindowRect(level.window, &r);
        if (!Contains(r, screen))
            continue;
        POINT client{screen.x - r.left, screen.y - r.top};
        for (size_t j = 0; j < level.rows.size(); ++j) {
            if (Contains(level.rows[j].rect, client))
                return Hit{static_cast<int>(i), static_cast<int>(j)};
        }
        return Hit{static_cast<int>(i), -1};
    }
    return Hit{};
}

void Finish(Tracker& tracker, UINT chosen) {
    tracker.done = true;
    tracker.chosen = chosen;
}

void OnDown(Tracker& tracker, POINT screen) {
    Hit hit = HitTest(tracker, screen);
    if (hit.level < 0) {
        Finish(tracker, 0);
        return;
    }
    auto levelIndex = static_cast<size_t>(hit.level);
    tracker.pressed = true;
    Highlight(tracker, levelIndex, hit.row);
    if (hit.row < 0)
        return;
    Level& level = tracker.levels[levelIndex];
    const Row& row = level.rows[static_cast<size_t>(hit.row)];
    bool opensSubMenu = row.item.subMenu && Selectable(row.item);
    bool alreadyOpen = tracker.levels.size() > levelIndex + 1 &&
                       tracker.levels[levelIndex + 1].menu == row.item.subMenu;
    if (alreadyOpen)
        return;
    CloseLevelsAfter(tracker, levelIndex);
    if (!opensSubMenu)
        return;
    RECT r{};
    GetWindowRect(level.window, &r);
    RECT beside{r.left + row.rect.left, r.top + row.rect.top, r.left + row.rect.right,
                r.top + row.rect.bottom};
    HMENU sub = row.item.subMenu;
    OpenLevel(tracker, sub, hit.row, [&](SIZE size) { return BesideRow(r, beside, size); });
}

void OnMove(Tracker& tracker, POINT screen) {
    if (!tracker.pressed)
        return;
    Hit hit = HitTest(tracker, screen);
    if (hit.level >= 0)
        Highlight(tracker, static_cast<size_t>(hit.level), hit.row);
}

void OnUp(Tracker& tracker, POINT screen) {
    if (!tracker.pressed)
        return;
    tracker.pressed = false;
    Hit hit = HitTest(tracker, screen);
    if (hit.level < 0 || hit.row < 0)
        return;
    const Row& row =
        tracker.levels[static_cast<size_t>(hit.level)].rows[static_cast<size_t>(hit.row)];
    if (row.item.subMenu || !Selectable(row.item))
        return;
    Finish(tracker, row.item.id);
}

void DrawCheck(HDC dc, const RECT& row, COLORREF colour) {
    int x0 = row.left + 3;
    int y0 = (row.top + row.bottom) / 2 - 1;
    for (int i = 0; i < 3; ++i)
        FillSolid(dc, RECT{x0 + i, y0 + i, x0 + i + 1, y0 + i + 2}, colour);
    for (int i = 0; i < 5; ++i)
        FillSolid(dc, RECT{x0 + 3 + i, y0 + 1 - i, x0 + 4 + i, y0 + 3 - i}, colour);
}

void PaintRow(const Tracker& tracker, const Level& level, size_t index, HDC dc) {
    const Row& row = level.rows[index];
    bool highlighted = static_cast<int>(index) == level.highlighted;
    const MenuItemView& item = row.item;
    if (item.flags & MF_OWNERDRAW) {
        bool selected = highlighted && Selectable(item);
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemID = item.id;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = (selected ? ODS_SELECTED : 0) |
                         ((item.flags & MF_CHECKED) ? ODS_CHECKED : 0) |
                         ((item.flags & MF_GRAYED) ? ODS_GRAYED : 0) |
                         ((item.flags & MF_DISABLED) ? ODS_DISABLED : 0);
        draw.hwndItem = reinterpret_cast<HWND>(level.menu);
        draw.hDC = dc;
        draw.rcItem = row.rect;
        draw.itemData = item.data;
        // The owner draws in the colours of the item's state, as a plain item would be drawn.
        int saved = SaveDC(dc);
        SetTextColor(dc, GetSysColor((item.flags & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT
                                     : selected                               ? COLOR_HIGHLIGHTTEXT
                                                                              : COLOR_MENUTEXT));
        SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
        SendMessageW(tracker.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
        RestoreDC(dc, saved);
        return;
    }
    if (item.flags & MF_SEPARATOR) {
        FillSolid(dc, row.rect, GetSysColor(COLOR_MENU));
        int y = (row.rect.top + row.rect.bottom) / 2;
        FillSolid(dc, RECT{row.rect.left + 1, y, row.rect.right - 1, y + 1},
                  GetSysColor(COLOR_BTNSHADOW));
        return;
    }
    bool selected = highlighted && Selectable(item);
    FillSolid(dc, row.rect, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    COLORREF text = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    if (item.flags & (MF_GRAYED | MF_DISABLED))
        text = GetSysColor(COLOR_GRAYTEXT);
    SetTextColor(dc, text);
    SetBkMode(dc, TRANSPARENT);
    if (item.flags & MF_CHECKED)
        DrawCheck(dc, row.rect, text);
    RECT label{row.rect.left + kCheckWidth, row.rect.top, row.rect.right - kArrowWidth,
               row.rect.bottom};
    std::u16string caption = Before(item.text, u'\t');
    std::u16string accelerator = After(item.text, u'\t');
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &label,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (!accelerator.empty())
        DrawTextW(dc, accelerator.c_str(), static_cast<int>(accelerator.size()), &label,
                  DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    if (item.subMenu) {
        RECT arrow{row.rect.right - kArrowWidth, row.rect.top, row.rect.right, row.rect.bottom};
        DrawArrow(dc, arrow, Arrow::Right, text);
    }
}

void Paint(HWND window, PopupWindowState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc)
        return;
    RECT client = ClientRect(window);
    FillSolid(dc, client, GetSysColor(COLOR_MENU));
    DrawFrame(dc, client, GetSysColor(COLOR_WINDOWFRAME));
    if (state.tracker && state.level < state.tracker->levels.size()) {
        const Level& level = state.tracker->levels[state.level];
        HGDIOBJ old = SelectObject(dc, MenuFont());
        for (size_t i = 0; i < level.rows.size(); ++i)
            PaintRow(*state.tracker, level, i, dc);
        SelectObject(dc, old);
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK PopupMenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = StateOf<PopupWindowState>(window);
    if (!state || !state->tracker)
        return message == WM_ERASEBKGND ? 1 : DefWindowProcW(window, message, wParam, lParam);
    Tracker& tracker = *state->tracker;
    auto screen = [&] {
        POINT p = PointOf(lParam);
        ClientToScreen(window, &p);
        return p;
    };
    switch (message) {
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnDown(tracker, screen());
        return 0;
    case WM_MOUSEMOVE:
        OnMove(tracker, screen());
        return 0;
    case WM_LBUTTONUP:
        OnUp(tracker, screen());
        return 0;
    case WM_MOUSEACTIVATE:
        return 3; // MA_NOACTIVATE
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Closes every level when the tracking ends, also when the process ends under it.
struct TrackerCleanup {
    Tracker& tracker;
    ~TrackerCleanup() {
        for (size_t i = tracker.levels.size(); i-- > 0;) {
            HWND window = tracker.levels[i].window;
            if (auto* state = StateOf<PopupWindowState>(window))
                state->tracker = nullptr;
            if (GetCapture() == window)
                ReleaseCapture();
            if (IsWindow(window))
                DestroyWindow(window);
        }
        tracker.levels.clear();
    }
};

bool LevelsIntact(const Tracker& tracker) {
    for (const auto& level : tracker.levels) {
        if (!IsWindow(level.window))
            return false;
    }
    return !tracker.levels.empty() && GetCapture() == tracker.levels.back().window;
}

UINT Track(HMENU menu, UINT flags, int x, int y, HWND owner) {
    Tracker tracker;
    tracker.owner = owner;
    tracker.flags = flags;
    TrackerCleanup cleanup{tracker};
    if (!OpenLevel(tracker, menu, 0, [&](SIZE size) { return Aligned(flags, x, y, size); }))
        return 0;
    while (!tracker.done) {
        MSG msg;
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (!got) {
            // WM_QUIT ends the menu and is left for the caller's own loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            Finish(tracker, 0);
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            Finish(tracker, 0);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        if (!tracker.done && !LevelsIntact(tracker))
            Finish(tracker, 0);
    }
    return tracker.chosen;
}

} // namespace

void RegisterMenuClasses() {
    WNDCLASSW c{};
    c.lpfnWndProc = PopupMenuProc;
    c.lpszClassName = kPopupMenuClass;
    RegisterSystemClass(c);
}

} // namespace hh::user

using namespace hh::user;

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS) {
    if (!IsMenu(menu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    if (!IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    RegisterStandardControls();
    UINT chosen = Track(menu, flags, x, y, owner);
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    // The command arrives after the menu has gone, as the owner's next message.
    if (chosen && !(flags & TPM_NONOTIFY))
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}
