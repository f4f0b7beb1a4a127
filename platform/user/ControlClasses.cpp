// The standard control classes, registered once for the device's system process so that every
// process sees them, and what the controls share: notifications, colours, fonts and the
// drawing pieces of their faces.
#include "platform/commctrl/CommCtrlInternal.h"
#include "platform/kernel/Runtime.h"
#include "platform/user/ControlsInternal.h"
#include "platform/user/IconsInternal.h"
#include "platform/user/WindowRecord.h"

#include <algorithm>
#include <mutex>

namespace hh::user {

LRESULT CALLBACK StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboListProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ScrollBarProc(HWND, UINT, WPARAM, LPARAM);
void RegisterMenuClasses();
} // namespace hh::user
namespace hh::commctrl {
void RegisterCommonControlClasses();
} // namespace hh::commctrl
namespace hh::user {

bool RegisterSystemClass(const WNDCLASSW& wndClass) {
    DWORD systemId = SystemProcess()->id;
    auto& table = TheWindowTable();
    std::lock_guard lock(table.mutex);
    for (auto& c : table.classes) {
        if (c->processId == systemId && SameClassName(c->name, wndClass.lpszClassName))
            return false;
    }
    auto c = std::make_shared<WindowClass>();
    c->name = wndClass.lpszClassName;
    c->processId = systemId;
    c->atom = table.nextAtom++;
    c->style = wndClass.style;
    c->proc = wndClass.lpfnWndProc;
    c->classExtraBytes = wndClass.cbClsExtra;
    c->windowExtraBytes = wndClass.cbWndExtra;
    c->instance = wndClass.hInstance;
    c->background = wndClass.hbrBackground;
    table.classes.push_back(c);
    return true;
}

void RegisterStandardControls() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct Entry {
            LPCWSTR name;
            WNDPROC proc;
            UINT style;
        };
        const Entry entries[] = {
            {WC_STATIC, StaticProc, 0},       {WC_BUTTON, ButtonProc, CS_DBLCLKS},
            {WC_EDIT, EditProc, CS_DBLCLKS},  {WC_LISTBOX, ListBoxProc, CS_DBLCLKS},
            {WC_COMBOBOX, ComboBoxProc, 0},   {u"ComboLBox", ComboListProc, 0},
            {WC_SCROLLBAR, ScrollBarProc, 0},
        };
        for (const auto& e : entries) {
            WNDCLASSW c{};
            c.style = e.style;
            c.lpfnWndProc = e.proc;
            c.lpszClassName = e.name;
            RegisterSystemClass(c);
        }
        RegisterMenuClasses();
        commctrl::RegisterCommonControlClasses();
        RegisterDefaultColourHandlers();
        RegisterIconHandlers();
        hh::commctrl::RegisterListControls();
    });
}

ControlState* AnyStateOf(HWND window) {
    return static_cast<ControlState*>(GetWindowSlot(window, Slot::Control).get());
}

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
}

int IdOf(HWND window) {
    return static_cast<int>(GetWindowLongW(window, GWL_ID));
}

void NotifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (!parent)
        return;
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IdOf(control)), code),
                 reinterpret_cast<LPARAM>(control));
}

void PassToWindowBeneath(HWND window, UINT message, WPARAM, LPARAM lParam) {
    HWND parent = GetParent(window);
    if (!parent)
        return;
    POINT p = PointOf(lParam);
    MapWindowPoints(window, parent, &p, 1);
    for (HWND below = GetWindow(window, GW_HWNDNEXT); below;
         below = GetWindow(below, GW_HWNDNEXT)) {
        if (!IsWindowVisible(below) || !IsWindowEnabled(below))
            continue;
        RECT r{};
        GetWindowRect(below, &r);
        POINT top{r.left, r.top};
        ScreenToClient(parent, &top);
        RECT inParent{top.x, top.y, top.x + (r.right - r.left), top.y + (r.bottom - r.top)};
        if (!Contains(inParent, p))
            continue;
        POINT inside{p.x - inParent.left, p.y - inParent.top};
        SendMessageW(below, message, MK_LBUTTON,
                     MAKELPARAM(static_cast<DWORD>(inside.x), static_cast<DWORD>(inside.y)));
        return;
    }
}

void FillTrack(HDC dc, const RECT& rect, HBRUSH brush) {
    if (brush != GetSysColorBrush(COLOR_SCROLLBAR)) {
        FillRect(dc, &rect, brush);
        return;
    }
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    FillSolid(dc, rect,
              RGB((GetRValue(face) + GetRValue(light)) / 2,
                  (GetGValue(face) + GetGValue(light)) / 2,
                  (GetBValue(face) + GetBValue(light)) / 2));
}

namespace {

struct DefaultColours {
    int text;
    int background;
};

DefaultColours DefaultsFor(UINT message) {
    switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return {COLOR_WINDOWTEXT, COLOR_WINDOW};
    case WM_CTLCOLORSCROLLBAR:
        return {COLOR_WINDOWTEXT, COLOR_SCROLLBAR};
    case WM_CTLCOLORSTATIC:
        return {COLOR_STATICTEXT, COLOR_STATIC};
    default:
        return {COLOR_BTNTEXT, COLOR_BTNFACE};
    }
}

LRESULT DefaultColourHandler(HWND, UINT message, WPARAM wParam, LPARAM) {
    auto dc = reinterpret_cast<HDC>(wParam);
    DefaultColours colours = DefaultsFor(message);
    SetTextColor(dc, GetSysColor(colours.text));
    SetBkColor(dc, GetSysColor(colours.background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(colours.background));
}

} // namespace

void RegisterDefaultColourHandlers() {
    for (UINT message : {WM_CTLCOLORMSGBOX, WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORBTN,
                         WM_CTLCOLORSCROLLBAR, WM_CTLCOLORSTATIC})
        SetDefaultHandler(message, DefaultColourHandler);
}

HBRUSH ControlColours(HWND control, HDC dc, UINT ctlColorMessage) {
    HWND parent = GetParent(control);
    DefaultColours colours = DefaultsFor(ctlColorMessage);
    SetTextColor(dc, GetSysColor(colours.text));
    SetBkColor(dc, GetSysColor(colours.background));
    HBRUSH brush = nullptr;
    if (parent) {
        brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, ctlColorMessage,
                                                      reinterpret_cast<WPARAM>(dc),
                                                      reinterpret_cast<LPARAM>(control)));
    }
    return brush ? brush : GetSysColorBrush(colours.background);
}

HFONT ControlFont(HWND control) {
    ControlState* state = AnyStateOf(control);
    if (state && state->font)
        return state->font;
    return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

int LineHeight(HDC dc) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

std::u16string WindowText(HWND window) {
    int length = GetWindowTextLengthW(window);
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

bool HandleCommonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_SETFONT:
        if (ControlState* state = AnyStateOf(window))
            state->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(window, nullptr, TRUE);
        *result = 0;
        return true;
    case WM_GETFONT: {
        ControlState* state = AnyStateOf(window);
        *result = reinterpret_cast<LRESULT>(state ? state->font : nullptr);
        return true;
    }
    case WM_ERASEBKGND:
        *result = 1;
        return true;
    case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        *result = 0;
        return true;
    default:
        return false;
    }
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void DrawFrame(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

void DrawButtonFace(HDC dc, const RECT& rect, bool pressed, bool thickBlackFrame) {
    RECT r = rect;
    FillSolid(dc, r, GetSysColor(COLOR_BTNFACE));
    DrawFrame(dc, r, GetSysColor(COLOR_WINDOWFRAME));
    r = Inflated(r, -1, -1);
    if (thickBlackFrame) {
        DrawFrame(dc, r, GetSysColor(COLOR_WINDOWFRAME));
        r = Inflated(r, -1, -1);
    }
    if (r.right - r.left < 2 || r.bottom - r.top < 2)
        return;
    COLORREF light = GetSysColor(pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    COLORREF dark = GetSysColor(pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    if (pressed) {
        FillSolid(dc, RECT{r.left, r.top, r.right, r.top + 1}, light);
        FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, light);
        return;
    }
    FillSolid(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, light);
    FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, light);
    FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, dark);
    FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, dark);
}

void DrawArrow(HDC dc, const RECT& rect, Arrow direction, COLORREF colour) {
    // A filled triangle drawn row by row, so that it is symmetric at every size.
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    int size = std::max(2, std::min(width, height) / 3);
    int cx = rect.left + width / 2;
    int cy = rect.top + height / 2;
    for (int i = 0; i < size; ++i) {
        switch (direction) {
        case Arrow::Down:
            FillSolid(
                dc,
                RECT{cx - size + 1 + i, cy - size / 2 + i, cx + size - i, cy - size / 2 + i + 1},
                colour);
            break;
        case Arrow::Up:
            FillSolid(dc, RECT{cx - i, cy - size / 2 + i, cx + i + 1, cy - size / 2 + i + 1},
                      colour);
            break;
        case Arrow::Right:
            FillSolid(
                dc,
                RECT{cx - size / 2 + i, cy - size + 1 + i, cx - size / 2 + i + 1, cy + size - i},
                colour);
            break;
        case Arrow::Left:
            FillSolid(dc, RECT{cx - size / 2 + i, cy - i, cx - size / 2 + i + 1, cy + i + 1},
                      colour);
            break;
        }
    }
}

void DrawFocusFrame(HDC dc, const RECT& rect) {
    // A dotted frame: every other pixel inverted, so that it shows on any background.
    for (int x = rect.left; x < rect.right; x += 2) {
        RECT a{x, rect.top, x + 1, rect.top + 1};
        RECT b{x, rect.bottom - 1, x + 1, rect.bottom};
        InvertRect(dc, &a);
        InvertRect(dc, &b);
    }
    for (int y = rect.top + 2; y < rect.bottom - 1; y += 2) {
        RECT a{rect.left, y, rect.left + 1, y + 1};
        RECT b{rect.right - 1, y, rect.right, y + 1};
        InvertRect(dc, &a);
        InvertRect(dc, &b);
    }
}

void DrawListRow(HDC dc, const RECT& row, const std::u16string& text, bool selected,
                 COLORREF textColour, COLORREF background) {
    FillSolid(dc, row, selected ? GetSysColor(COLOR_HIGHLIGHT) : background);
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColour);
    SetBkMode(dc, TRANSPARENT);
    RECT r{row.left + 2, row.top, row.right - 1, row.bottom};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

} // namespace hh::user
