// The toolbar and the command bar built on it: a row of buttons, each an image of the bar's
// bitmaps or a text. A tap on a button that is enabled presses it and, when the stylus lifts
// over it, sends WM_COMMAND with its id to the parent; while the stylus is held the button's
// tooltip shows above it. A command bar also holds the buttons of a menu bar: a tap on one of
// them opens its popup above the bar. The popup's messages and the commands chosen arrive at
// the bar, which hands them to its parent. The bar keeps copies of the texts programs give it.
#include "platform/commctrl/CommonControlsInternal.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Kernel.h"
#include "platform/user/Menus.h"
#include "platform/user/WindowManager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace hh::commctrl {
namespace {

using namespace hh::user;

// Toolbar bitmaps use light gray for what the button face shows through.
constexpr COLORREF kImageBackground = RGB(192, 192, 192);
// The width a separator takes in the row; Paint draws nothing there.
constexpr int kSeparatorWidth = 6;
constexpr int kTextPadding = 5;

// The defaults matter for menu buttons, which AddMenuButtons fills only in part: they start out
// enabled. Buttons from a program's record get their state and style from the record.
struct Button {
    int image = 0;
    int command = 0;
    BYTE state = TBSTATE_ENABLED;
    BYTE style = TBSTYLE_BUTTON;
    DWORD_PTR data = 0;
    std::u16string text;
    int menuIndex = -1; // the popup of the bar's menu that the button opens
};

// One bitmap holding count images side by side, each as wide as the bar's bitmapSize. owned tells
// whether the bar loaded the bitmap itself and must delete it; a bitmap passed in as a handle
// stays the program's.
struct Strip {
    HBITMAP bitmap = nullptr;
    bool owned = false;
    int count = 0;
};

// Image numbers run on through strips in the order they were added, so strips are only appended.
// pressed is the index of the button held down, or -1. pressedInside tells whether the stylus is
// over that button now; it is reset together with pressed. tip is the tooltip window while one is
// up.
struct ToolbarState : ControlState {
    std::vector<Button> buttons;
    std::vector<Strip> strips;
    SIZE bitmapSize{16, 15};
    SIZE buttonSize{23, 22};
    std::vector<std::u16string> tips;
    HMENU menu = nullptr;
    bool ownsMenu = false;
    int pressed = -1;
    bool pressedInside = false;
    HWND tip = nullptr;
    ~ToolbarState() override {
        for (const auto& s : strips) {
            if (s.owned)
                DeleteObject(s.bitmap);
        }
        if (ownsMenu && menu)
            DestroyMenu(menu);
    }
};

// A test of one bit: a separator may carry other style bits as well.
bool IsSeparator(const Button& b) {
    return (b.style & TBSTYLE_SEP) != 0;
}

bool IsShown(const Button& b) {
    return !(b.state & TBSTATE_HIDDEN);
}

// A menu button counts as a text button even with an empty title; otherwise Paint would draw image
// 0 on it.
bool HasText(const Button& b) {
    return !b.text.empty() || b.menuIndex >= 0;
}

// The size a program sets is a minimum: the image with 2 pixels on each side must fit. The default
// 16 wide image leaves the button at 23; a 32 wide one makes it 36.
int ButtonWidth(const ToolbarState& state) {
    return std::max<int>(state.buttonSize.cx, state.bitmapSize.cx + 4);
}

int ButtonHeight(const ToolbarState& state) {
    return std::max<int>(state.buttonSize.cy, state.bitmapSize.cy + 4);
}

HFONT BarFont(HWND window) {
    return ControlFont(window);
}

// The rectangles of the buttons; hidden buttons get an empty one.
std::vector<RECT> Layout(HWND window, const ToolbarState& state) {
    RECT client = ClientRect(window);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, BarFont(window));
    // Buttons are as high as the larger of the button size and a line of text, but leave a row
    // free above and below within the bar. In a bar 26 high, buttons of 22 start at y 2.
    int height =
        std::min<int>(client.bottom - 2, std::max(ButtonHeight(state), LineHeight(dc) + 4));
    int top = std::max(1, static_cast<int>(client.bottom - height) / 2);
    std::vector<RECT> rects;
    int x = 2;
    // Each button gets a rectangle at its own index, hidden ones included, because Paint, ButtonAt
    // and TB_GETITEMRECT use one index for both lists. A hidden button does not move x, so the
    // next one takes its place.
    for (const auto& b : state.buttons) {
        if (!IsShown(b)) {
            rects.push_back(RECT{x, top, x, top});
            continue;
        }
        int width = ButtonWidth(state);
        // Tested before the text, so a separator that was given a text keeps its fixed width.
        if (IsSeparator(b)) {
            width = kSeparatorWidth;
        } else if (HasText(b)) {
            SIZE size{};
            GetTextExtentPoint32W(dc, b.text.c_str(), static_cast<int>(b.text.size()), &size);
            width = size.cx + 2 * kTextPadding;
        }
        rects.push_back(RECT{x, top, x + width, top + height});
        x += width;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return rects;
}

// The strip and the cell of image i.
bool FindImage(const ToolbarState& state, int image, HBITMAP* bitmap, int* cell) {
    // Each strip passed takes its count off the number. With strips of 3 and 4 images, image 5 is
    // not in the first, becomes 2 and is cell 2 of the second. A number past the last strip gives
    // false, and DrawImage then draws nothing.
    for (const auto& s : state.strips) {
        if (image < s.count) {
            *bitmap = s.bitmap;
            *cell = image;
            return true;
        }
        image -= s.count;
    }
    return false;
}

void DrawImage(HDC dc, const ToolbarState& state, int image, int x, int y, bool enabled) {
    HBITMAP bitmap = nullptr;
    int cell = 0;
    if (!FindImage(state, image, &bitmap, &cell))
        return;
    int w = state.bitmapSize.cx;
    int h = state.bitmapSize.cy;
    if (enabled) {
        TransparentImage(dc, x, y, w, h, bitmap, cell * w, 0, w, h, kImageBackground);
        return;
    }
    // Grayed: the dark parts of the picture in the shadow colour, the rest left out.
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            // Each pixel is read from the strip, where the image starts at cell * w. GetPixel
            // gives CLR_INVALID outside the bitmap, so a strip smaller than announced leaves those
            // pixels undrawn.
            COLORREF c = GetPixel(memory, cell * w + column, row);
            if (c == kImageBackground || c == CLR_INVALID)
                continue;
            // Dark means an average below 160 over the three channels. Mid gray (128 each, sum
            // 384) is drawn in the shadow colour; white (sum 765) is left out.
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 160)
                SetPixel(dc, x + column, y + row, shadow);
        }
    }
    // The strip's bitmap has to leave the memory DC before that goes: GDI lets a bitmap be in one
    // DC at a time, and the next painting selects it again.
    SelectObject(memory, old);
    DeleteDC(memory);
}

void Paint(HWND window, ToolbarState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc)
        return;
    RECT client = ClientRect(window);
    FillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
    FillSolid(dc, RECT{0, 0, client.right, 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
    // A disabled bar shows all its buttons grayed, whatever their own state bits say.
    bool barEnabled = !(StyleOf(window) & WS_DISABLED);
    std::vector<RECT> rects = Layout(window, state);
    HGDIOBJ oldFont = SelectObject(dc, BarFont(window));
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < state.buttons.size(); ++i) {
        const Button& b = state.buttons[i];
        const RECT& r = rects[i];
        if (!IsShown(b) || IsSeparator(b))
            continue;
        bool enabled = barEnabled && (b.state & TBSTATE_ENABLED);
        // A button looks pressed while the stylus holds it and is over it, or as long as the
        // program keeps its pressed or checked bit set.
        bool down = (static_cast<int>(i) == state.pressed && state.pressedInside) ||
                    (b.state & (TBSTATE_PRESSED | TBSTATE_CHECKED));
        if (down) {
            FillSolid(dc, r,
                      GetSysColor((b.state & TBSTATE_CHECKED) && !state.pressedInside
                                      ? COLOR_3DLIGHT
                                      : COLOR_BTNFACE));
            // Shadow at the top and left with highlight at the bottom and right makes the button
            // look sunk; the label or image also moves by one pixel.
            FillSolid(dc, RECT{r.left, r.top, r.right, r.top + 1}, GetSysColor(COLOR_BTNSHADOW));
            FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, GetSysColor(COLOR_BTNSHADOW));
            FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom},
                      GetSysColor(COLOR_BTNHIGHLIGHT));
            FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom},
                      GetSysColor(COLOR_BTNHIGHLIGHT));
        }
        int shift = down ? 1 : 0;
        if (HasText(b)) {
            SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
            RECT label{r.left + shift, r.top + shift, r.right + shift, r.bottom + shift};
            DrawTextW(dc, b.text.c_str(), static_cast<int>(b.text.size()), &label,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            // A button with a text shows only the text; its image is not drawn.
            continue;
        }
        int x = r.left + (r.right - r.left - state.bitmapSize.cx) / 2 + shift;
        int y = r.top + (r.bottom - r.top - state.bitmapSize.cy) / 2 + shift;
        DrawImage(dc, state, b.image, x, y, enabled);
    }
    SelectObject(dc, oldFont);
    EndPaint(window, &paint);
}

// Finds a button by command id for the messages that name one. Separators are passed over, since
// their id may equal that of a real button. With equal ids the first button wins; -1 means none.
int IndexOfCommand(const ToolbarState& state, int command) {
    for (size_t i = 0; i < state.buttons.size(); ++i) {
        if (state.buttons[i].command == command && !IsSeparator(state.buttons[i]))
            return static_cast<int>(i);
    }
    return -1;
}

// Hidden buttons and separators cannot be hit, but disabled ones can: Press makes that test
// itself.
int ButtonAt(HWND window, const ToolbarState& state, POINT p) {
    std::vector<RECT> rects = Layout(window, state);
    for (size_t i = 0; i < rects.size(); ++i) {
        const Button& b = state.buttons[i];
        if (IsShown(b) && !IsSeparator(b) && Contains(rects[i], p))
            return static_cast<int>(i);
    }
    return -1;
}

// The tooltip of button i: the texts count the buttons that are not separators.
const std::u16string* TipOf(const ToolbarState& state, int index) {
    // With buttons A, separator, B, C the index of C is 3; A and B come before it, so it gets text
    // 2. Hidden buttons and menu buttons count too. A button beyond the given texts has no
    // tooltip.
    size_t k = 0;
    for (int i = 0; i < index; ++i) {
        if (!IsSeparator(state.buttons[static_cast<size_t>(i)]))
            ++k;
    }
    return k < state.tips.size() ? &state.tips[k] : nullptr;
}

void HideTip(ToolbarState& state) {
    // The tip may already be gone, as a popup is destroyed along with its owner; its handle is
    // therefore tested before use.
    if (state.tip && IsWindow(state.tip))
        DestroyWindow(state.tip);
    state.tip = nullptr;
}

void ShowTip(HWND window, ToolbarState& state, int index, const RECT& button) {
    // At most one tip exists. The old one goes first, even when the new button has no text to
    // show.
    HideTip(state);
    const std::u16string* text = TipOf(state, index);
    if (!text || text->empty())
        return;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, BarFont(window));
    SIZE size{};
    GetTextExtentPoint32W(dc, text->c_str(), static_cast<int>(text->size()), &size);
    int height = LineHeight(dc) + 4;
    SelectObject(dc, old);
    DeleteDC(dc);
    // The added 8 pixels, like the 4 in the height, leave room for the frame that ToolTipProc
    // draws around the text.
    int width = size.cx + 8;
    POINT p{button.left, button.top};
    ClientToScreen(window, &p);
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    // Kept on the screen: on one 240 wide, a tip of 60 for a button at 200 moves left to 180. The
    // inner max is for a tip wider than the screen, since std::clamp needs its upper bound not
    // below the lower one.
    p.x = std::clamp<LONG>(p.x, 0, std::max<LONG>(0, screen.right - width));
    // Two pixels above the button, or at the top of the screen when there is no room.
    p.y = std::max<LONG>(0, p.y - height - 2);
    // A popup is owned by a top-level window, so the search climbs from the bar past every child
    // window.
    HWND owner = window;
    while (owner && (StyleOf(owner) & WS_CHILD))
        owner = GetParent(owner);
    state.tip = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                                TOOLTIPS_CLASSW, text->c_str(), WS_POPUP, p.x, p.y, width, height,
                                owner, nullptr, nullptr, nullptr);
    if (state.tip) {
        // The tip must draw with the font its size was measured in.
        SendMessageW(state.tip, WM_SETFONT, reinterpret_cast<WPARAM>(BarFont(window)), FALSE);
        // Shown without activation, so the program's window keeps the focus while the button is
        // held. UpdateWindow paints the tip at once and not when the queue next runs empty.
        ShowWindow(state.tip, SW_SHOWNOACTIVATE);
        UpdateWindow(state.tip);
    }
}

void OpenMenu(HWND window, ToolbarState& state, int index, const RECT& button) {
    HMENU popup = GetSubMenu(state.menu, state.buttons[static_cast<size_t>(index)].menuIndex);
    if (!popup)
        return;
    state.pressed = index;
    state.pressedInside = true;
    InvalidateRect(window, nullptr, FALSE);
    // The button has to look pressed before the menu opens: TrackPopupMenuEx does not return until
    // the menu closes.
    UpdateWindow(window);
    // The popup's bottom edge is put at the top of the bar (y 0), not at the top of the button, so
    // it covers no part of the bar. The bar is the menu's owner, which is why the menu's messages
    // reach ToolbarProc.
    POINT p{button.left, 0};
    ClientToScreen(window, &p);
    TrackPopupMenuEx(popup, TPM_LEFTALIGN | TPM_BOTTOMALIGN, p.x, p.y, window, nullptr);
    // Handlers run while the menu is open and may destroy the bar; its state must not be touched
    // after that.
    if (!IsWindow(window))
        return;
    state.pressed = -1;
    state.pressedInside = false;
    InvalidateRect(window, nullptr, FALSE);
}

void Press(HWND window, ToolbarState& state, POINT p) {
    int index = ButtonAt(window, state, p);
    if (index < 0)
        return;
    const Button& b = state.buttons[static_cast<size_t>(index)];
    if (!(b.state & TBSTATE_ENABLED))
        return;
    RECT rect = Layout(window, state)[static_cast<size_t>(index)];
    // Menu buttons act when the stylus goes down, the others when it lifts. Without a menu in the
    // bar the button behaves like an ordinary one.
    if (b.menuIndex >= 0 && state.menu) {
        OpenMenu(window, state, index, rect);
        return;
    }
    state.pressed = index;
    state.pressedInside = true;
    // With the capture the bar gets the moves and the lift even when the stylus leaves it; without
    // it the button could stay pressed.
    SetCapture(window);
    InvalidateRect(window, nullptr, FALSE);
    ShowTip(window, state, index, rect);
}

// Ends a press. lifted is true for the stylus going up, which may carry out the command, and false
// when the capture was lost, which only drops the press.
void Release(HWND window, ToolbarState& state, POINT p, bool lifted) {
    if (state.pressed < 0)
        return;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED and so enters this method
    // again: that inner call finds no pressed button and returns. Otherwise it would end the press
    // a second time.
    int index = std::exchange(state.pressed, -1);
    state.pressedInside = false;
    HideTip(state);
    if (GetCapture() == window)
        ReleaseCapture();
    InvalidateRect(window, nullptr, FALSE);
    // Sliding off the button before lifting cancels the command.
    if (!lifted || ButtonAt(window, state, p) != index)
        return;
    Button& b = state.buttons[static_cast<size_t>(index)];
    // Toggled before the command goes out, so a parent that asks TB_ISBUTTONCHECKED in its handler
    // gets the new state.
    if (b.style & TBSTYLE_CHECK)
        b.state ^= TBSTATE_CHECKED;
    // This is the last step on purpose to keep: the parent's handler may delete buttons or destroy
    // the bar, so neither b nor state may be used after it.
    if (HWND parent = GetParent(window))
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(b.command), BN_CLICKED),
                     reinterpret_cast<LPARAM>(window));
}

// A small iString leaves the text empty, and the button then shows its image.
Button FromRecord(const TBBUTTON& record) {
    Button b;
    b.image = record.iBitmap;
    b.command = record.idCommand;
    b.state = record.fsState;
    b.style = record.fsStyle;
    b.data = record.dwData;
    // A string pointer (not a small index into strings the bar holds) is copied.
    if (record.iString > 0xFFFF)
        b.text = reinterpret_cast<LPCWSTR>(record.iString);
    return b;
}

BOOL InsertButtons(HWND window, ToolbarState& state, int at, UINT count, LPCTBBUTTON records) {
    if (!records)
        return FALSE;
    // A position out of range goes to the nearest end: -1 inserts in front, 99 appends.
    at = std::clamp(at, 0, static_cast<int>(state.buttons.size()));
    // The growing offset keeps the records in their order; inserting each one at `at` would turn
    // them round.
    for (UINT i = 0; i < count; ++i)
        state.buttons.insert(state.buttons.begin() + at + static_cast<int>(i),
                             FromRecord(records[i]));
    InvalidateRect(window, nullptr, FALSE);
    return TRUE;
}

LRESULT AddBitmap(HWND window, ToolbarState& state, int count, const TBADDBITMAP* add) {
    if (!add)
        return -1;
    Strip strip;
    // With a module the bitmap is loaded here and belongs to the bar. Without one nID is itself a
    // bitmap handle, which the bar uses but does not delete.
    if (add->hInst) {
        // An integer id or a name, as the resource calls take them.
        strip.bitmap = LoadBitmapW(add->hInst, reinterpret_cast<LPCWSTR>(add->nID));
        strip.owned = true;
    } else {
        strip.bitmap = reinterpret_cast<HBITMAP>(add->nID);
    }
    if (!strip.bitmap)
        return -1;
    strip.count = count;
    // Returns the number of the first new image, which programs add to their own numbers: after
    // strips of 3 and 4 images it is 7. The sum must be taken before the new strip is appended.
    int first = 0;
    for (const auto& s : state.strips)
        first += s.count;
    state.strips.push_back(strip);
    InvalidateRect(window, nullptr, FALSE);
    return first;
}

// Changes only the fields named in dwMask. State and style replace the whole byte, so the program
// has to pass each bit it wants to keep.
LRESULT SetButtonInfo(HWND window, ToolbarState& state, int command, const TBBUTTONINFOW* info) {
    int index = IndexOfCommand(state, command);
    if (index < 0 || !info)
        return FALSE;
    Button& b = state.buttons[static_cast<size_t>(index)];
    if ((info->dwMask & TBIF_TEXT) && info->pszText)
        b.text = info->pszText; // a copy: the program's buffer may go
    if (info->dwMask & TBIF_IMAGE)
        b.image = info->iImage;
    if (info->dwMask & TBIF_STATE)
        b.state = info->fsState;
    if (info->dwMask & TBIF_STYLE)
        b.style = info->fsStyle;
    // From here on the button answers only to its new id.
    if (info->dwMask & TBIF_COMMAND)
        b.command = info->idCommand;
    if (info->dwMask & TBIF_LPARAM)
        b.data = info->lParam;
    InvalidateRect(window, nullptr, FALSE);
    return TRUE;
}

// Success is the button's index, which may be 0, and failure is -1; the result is not a BOOL.
LRESULT GetButtonInfo(const ToolbarState& state, int command, TBBUTTONINFOW* info) {
    int index = IndexOfCommand(state, command);
    if (index < 0 || !info)
        return -1;
    const Button& b = state.buttons[static_cast<size_t>(index)];
    if ((info->dwMask & TBIF_TEXT) && info->pszText && info->cchText > 0) {
        // cchText includes the terminator: a text longer than cchText - 1 is cut there and still
        // ends with a zero.
        size_t n = std::min(b.text.size(), static_cast<size_t>(info->cchText - 1));
        std::copy_n(b.text.begin(), n, info->pszText);
        info->pszText[n] = u'\0';
    }
    if (info->dwMask & TBIF_IMAGE)
        info->iImage = b.image;
    if (info->dwMask & TBIF_STATE)
        info->fsState = b.state;
    if (info->dwMask & TBIF_STYLE)
        info->fsStyle = b.style;
    if (info->dwMask & TBIF_COMMAND)
        info->idCommand = b.command;
    if (info->dwMask & TBIF_LPARAM)
        info->lParam = b.data;
    return index;
}

// Sets or clears a state bit of the button with the command; FALSE when there is none.
LRESULT ChangeState(HWND window, ToolbarState& state, int command, BYTE bit, bool on) {
    int index = IndexOfCommand(state, command);
    if (index < 0)
        return FALSE;
    Button& b = state.buttons[static_cast<size_t>(index)];
    // Other bits stay as they are: enabled (4) with checked (1) set gives 5, and clearing checked
    // gives 4 again. The casts are needed because the bit operations yield int.
    BYTE changed = on ? static_cast<BYTE>(b.state | bit) : static_cast<BYTE>(b.state & ~bit);
    // Programs often set a state again that already holds; then nothing is repainted, and the
    // result is still TRUE.
    if (changed != b.state) {
        b.state = changed;
        InvalidateRect(window, nullptr, FALSE);
    }
    return TRUE;
}

// A missing button and a cleared bit both give FALSE; TB_GETSTATE tells them apart with -1.
LRESULT StateBit(const ToolbarState& state, int command, BYTE bit) {
    int index = IndexOfCommand(state, command);
    if (index < 0)
        return FALSE;
    return (state.buttons[static_cast<size_t>(index)].state & bit) ? TRUE : FALSE;
}

// The messages a command bar hands on to its parent: those of its menus and its commands.
bool IsForParent(UINT message) {
    return message == WM_COMMAND || message == WM_NOTIFY || message == WM_INITMENUPOPUP ||
           message == WM_MEASUREITEM || message == WM_DRAWITEM;
}

// The way from the CommandBar_ functions, which run outside the window procedure, to the bar's
// state. Null when the window does not exist.
ToolbarState* BarState(HWND bar) {
    if (!IsWindow(bar))
        return nullptr;
    // Any message makes the state; WM_NULL has no other effect.
    SendMessageW(bar, WM_NULL, 0, 0);
    return StateOf<ToolbarState>(bar);
}

// Paint draws labels with DT_NOPREFIX, so the marks have to be taken out here: "&File" becomes
// "File". Of a doubled mark the first is kept and the second dropped: "A && B" becomes "A & B".
std::u16string WithoutPrefix(const std::u16string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size() && text[i + 1] != u'&')
            continue;
        out.push_back(text[i]);
    }
    return out;
}

// Adds one menu button per popup of the bar's menu, before `at`, with the given ids and
// titles (the popups' own captions where no title is given).
BOOL AddMenuButtons(HWND bar, ToolbarState& state, HMENU menu, int at,
                    const std::vector<std::pair<UINT, std::u16string>>& buttons) {
    if (!menu)
        return FALSE;
    // The bar takes the menu over, even one that came in as a handle, and destroys it when another
    // replaces it or when the state goes. Adding the same menu again must not destroy it, hence
    // the comparison.
    if (state.ownsMenu && state.menu && state.menu != menu)
        DestroyMenu(state.menu);
    state.menu = menu;
    state.ownsMenu = true;
    at = std::clamp(at, 0, static_cast<int>(state.buttons.size()));
    int popups = GetMenuItemCount(menu);
    // Button i opens popup i, so titles beyond the number of popups get no button: three titles
    // for two popups make two buttons.
    int count = buttons.empty() ? popups : std::min<int>(popups, static_cast<int>(buttons.size()));
    for (int i = 0; i < count; ++i) {
        Button b;
        b.menuIndex = i;
        b.style = TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE;
        if (buttons.empty()) {
            // With no ids given, the buttons are numbered from ID_COMMANDBAR_FIRSTMENU by their
            // place in the menu.
            b.command = static_cast<int>(ID_COMMANDBAR_FIRSTMENU) + i;
            WCHAR caption[256] = {};
            GetMenuStringW(menu, static_cast<UINT>(i), caption, 256, MF_BYPOSITION);
            b.text = WithoutPrefix(caption);
        } else {
            b.command = static_cast<int>(buttons[static_cast<size_t>(i)].first);
            b.text = buttons[static_cast<size_t>(i)].second;
        }
        state.buttons.insert(state.buttons.begin() + at + i, std::move(b));
    }
    InvalidateRect(bar, nullptr, FALSE);
    return TRUE;
}

} // namespace

LRESULT CALLBACK ToolbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = StateOrCreate<ToolbarState>(window);
    LRESULT result = 0;
    if (HandleCommonMessage(window, message, wParam, lParam, &result))
        return result;
    // These go on before wParam is read as a command or position below.
    if (IsForParent(message)) {
        HWND parent = GetParent(window);
        // A popup of the menu bar is told by its place in the menu bar.
        if (message == WM_INITMENUPOPUP && state->menu) {
            // The program knows its menu bar, not the bar's buttons, so the low word is set to the
            // popup's position: for File, Edit, Tools the popup of Edit gives 1. A deeper submenu
            // is not found here and keeps its lParam.
            int count = GetMenuItemCount(state->menu);
            for (int i = 0; i < count; ++i) {
                if (GetSubMenu(state->menu, i) == reinterpret_cast<HMENU>(wParam))
                    lParam = MAKELPARAM(static_cast<DWORD>(i), HIWORD(lParam));
            }
        }
        // The parent's answer goes back to the sender, which matters for menu items the parent
        // measures and draws.
        return parent ? SendMessageW(parent, message, wParam, lParam) : 0;
    }
    // What wParam means depends on the message: a command id for most, but a position for
    // TB_INSERTBUTTONW, TB_DELETEBUTTON, TB_GETBUTTON and TB_GETITEMRECT, and the number of images
    // for TB_ADDBITMAP.
    int command = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case WM_LBUTTONDOWN:
    // The second of two quick taps can arrive as a double click in place of a button-down; without
    // this case it would be lost.
    case WM_LBUTTONDBLCLK:
        Press(window, *state, PointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (state->pressed >= 0) {
            // While held, the button comes up when the stylus slides off it and goes down when it
            // returns. Repainting only on a change avoids flicker.
            bool inside = ButtonAt(window, *state, PointOf(lParam)) == state->pressed;
            if (inside != state->pressedInside) {
                state->pressedInside = inside;
                InvalidateRect(window, nullptr, FALSE);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        Release(window, *state, PointOf(lParam), true);
        return 0;
    case WM_CAPTURECHANGED:
        // Capture that goes to the bar itself is no loss; when another window takes it, the press
        // ends without a command.
        if (reinterpret_cast<HWND>(lParam) != window)
            Release(window, *state, POINT{}, false);
        return 0;
    case WM_DESTROY:
        // The tip is owned by a top-level window, not by the bar, and would outlive it.
        HideTip(*state);
        return 0;
    case TB_BUTTONSTRUCTSIZE:
    case TB_AUTOSIZE:
        // Neither message has work to do: records are read as TBBUTTON whatever size is announced,
        // and Layout computes the places anew at each use.
        return 0;
    case TB_ADDBITMAP:
        return AddBitmap(window, *state, command, reinterpret_cast<const TBADDBITMAP*>(lParam));
    case TB_ADDBUTTONSW:
        return InsertButtons(window, *state, static_cast<int>(state->buttons.size()),
                             static_cast<UINT>(wParam), reinterpret_cast<LPCTBBUTTON>(lParam));
    case TB_INSERTBUTTONW:
        return InsertButtons(window, *state, command, 1, reinterpret_cast<LPCTBBUTTON>(lParam));
    case TB_DELETEBUTTON: {
        if (command < 0 || command >= static_cast<int>(state->buttons.size()))
            return FALSE;
        state->buttons.erase(state->buttons.begin() + command);
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
    }
    case TB_BUTTONCOUNT:
        return static_cast<LRESULT>(state->buttons.size());
    case TB_GETBUTTON: {
        auto* out = reinterpret_cast<TBBUTTON*>(lParam);
        if (!out || command < 0 || command >= static_cast<int>(state->buttons.size()))
            return FALSE;
        // The last field, iString, is returned as 0; the text is to be had through
        // TB_GETBUTTONINFOW.
        const Button& b = state->buttons[static_cast<size_t>(command)];
        *out = TBBUTTON{b.image, b.command, b.state, b.style, b.data, 0};
        return TRUE;
    }
    case TB_COMMANDTOINDEX:
        return IndexOfCommand(*state, command);
    case TB_GETITEMRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (!out || command < 0 || command >= static_cast<int>(state->buttons.size()))
            return FALSE;
        *out = Layout(window, *state)[static_cast<size_t>(command)];
        return TRUE;
    }
    case TB_ENABLEBUTTON:
        // For these four messages the low word of lParam is the switch: nonzero sets the bit, zero
        // clears it.
        return ChangeState(window, *state, command, TBSTATE_ENABLED, LOWORD(lParam) != 0);
    case TB_CHECKBUTTON:
        return ChangeState(window, *state, command, TBSTATE_CHECKED, LOWORD(lParam) != 0);
    case TB_PRESSBUTTON:
        return ChangeState(window, *state, command, TBSTATE_PRESSED, LOWORD(lParam) != 0);
    case TB_HIDEBUTTON:
        return ChangeState(window, *state, command, TBSTATE_HIDDEN, LOWORD(lParam) != 0);
    case TB_ISBUTTONENABLED:
        return StateBit(*state, command, TBSTATE_ENABLED);
    case TB_ISBUTTONCHECKED:
        return StateBit(*state, command, TBSTATE_CHECKED);
    case TB_ISBUTTONHIDDEN:
        return StateBit(*state, command, TBSTATE_HIDDEN);
    case TB_GETSTATE: {
        int index = IndexOfCommand(*state, command);
        return index < 0 ? -1 : state->buttons[static_cast<size_t>(index)].state;
    }
    case TB_SETSTATE: {
        int index = IndexOfCommand(*state, command);
        if (index < 0)
            return FALSE;
        // Replaces all bits at once: a state of TBSTATE_CHECKED alone also disables the button.
        state->buttons[static_cast<size_t>(index)].state = static_cast<BYTE>(LOWORD(lParam));
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
    }
    case TB_SETBUTTONSIZE:
        state->buttonSize = SIZE{LOWORD(lParam), HIWORD(lParam)};
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
    case TB_SETBITMAPSIZE:
        // One size holds for all strips, those added earlier included, because DrawImage finds
        // each cell by this width.
        state->bitmapSize = SIZE{LOWORD(lParam), HIWORD(lParam)};
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
    case TB_SETBUTTONINFOW:
        return SetButtonInfo(window, *state, command,
                             reinterpret_cast<const TBBUTTONINFOW*>(lParam));
    case TB_GETBUTTONINFOW:
        return GetButtonInfo(*state, command, reinterpret_cast<TBBUTTONINFOW*>(lParam));
    case TB_SETTOOLTIPS: {
        // Copies: the program's strings need not outlive the call.
        auto* texts = reinterpret_cast<const LPCWSTR*>(lParam);
        // The new texts replace the old ones; a null array leaves none. A null entry becomes an
        // empty text, which shows no tip but keeps the later texts at their buttons.
        state->tips.clear();
        for (WPARAM i = 0; texts && i < wParam; ++i)
            state->tips.emplace_back(texts[i] ? texts[i] : u"");
        return TRUE;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK ToolTipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The tip keeps nothing of its own beyond the common state: its text is its window text, given
    // when ShowTip creates it.
    StateOrCreate<ControlState>(window);
    LRESULT result = 0;
    if (HandleCommonMessage(window, message, wParam, lParam, &result))
        return result;
    // A tap on the tip must not take the activation from the program's window.
    if (message == WM_MOUSEACTIVATE)
        return 3; // MA_NOACTIVATE
    if (message != WM_PAINT)
        return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc)
        return 0;
    RECT client = ClientRect(window);
    FillSolid(dc, client, GetSysColor(COLOR_INFOBK));
    DrawFrame(dc, client, GetSysColor(COLOR_WINDOWFRAME));
    std::u16string text = WindowText(window);
    HGDIOBJ old = SelectObject(dc, ControlFont(window));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    EndPaint(window, &paint);
    return 0;
}

} // namespace hh::commctrl

using namespace hh::commctrl;

HWND CommandBar_Create(HINSTANCE instance, HWND parent, int id) {
    if (!IsWindow(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // The class has to exist before CreateWindowExW below can use it.
    RegisterCommonControlClasses();
    // Along the bottom of the parent, leaving the corner of the input-panel button free when
    // the parent reaches the screen's right edge.
    RECT client{};
    GetClientRect(parent, &client);
    // The right edge is compared in screen coordinates, since the parent may stand anywhere. A
    // parent 240 wide that ends at the edge of a 240 wide screen gets a bar of 240 -
    // kCommandBarHeight; one that ends earlier gets its full width.
    POINT corner{client.right, client.bottom};
    ClientToScreen(parent, &corner);
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    int width = client.right;
    if (corner.x >= screen.right)
        width = std::max(0, width - kCommandBarHeight);
    // For a child window the menu argument carries the control's id.
    HWND bar =
        CreateWindowExW(0, WC_COMMANDBARW, u"", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT, 0,
                        client.bottom - kCommandBarHeight, width, kCommandBarHeight, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (bar)
        SendMessageW(bar, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), FALSE);
    return bar;
}

BOOL CommandBar_InsertMenubarEx(HWND bar, HINSTANCE instance, LPCWSTR menuName, WORD button) {
    ToolbarState* state = BarState(bar);
    if (!state)
        return FALSE;
    // Without an instance, menuName is not a name but a menu handle, which is why IsMenu tests it
    // below. From then on the bar owns that menu, and the caller must not destroy it.
    HMENU menu = instance ? LoadMenuW(instance, menuName)
                          : reinterpret_cast<HMENU>(const_cast<WCHAR*>(menuName));
    if (!menu || !IsMenu(menu))
        return FALSE;
    return AddMenuButtons(bar, *state, menu, button, {});
}

BOOL CommandBar_InsertMenubar(HWND bar, HINSTANCE instance, WORD menuId, WORD button) {
    return CommandBar_InsertMenubarEx(bar, instance, MAKEINTRESOURCEW(menuId), button);
}

BOOL CommandBar_InsertMenuBarFromDescription(HWND bar, HINSTANCE instance, UINT descriptionId) {
    ToolbarState* state = BarState(bar);
    const hh::Resource* found = hh::FindModuleResource(instance, RT_COMMANDBAR, descriptionId);
    if (!state || !found || !found->object)
        return FALSE;
    // The description names the menu and, for each button, an id and a string for its title. The
    // first button opens the menu's first popup, and so on.
    auto* description = static_cast<const hh::CommandBarTemplate*>(found->object.get());
    HMENU menu = LoadMenuW(instance, MAKEINTRESOURCEW(description->menuId));
    if (!menu)
        return FALSE;
    std::vector<std::pair<UINT, std::u16string>> buttons;
    for (const auto& b : description->buttons) {
        // Cleared for each button, so a string that is not found gives an empty title, not the
        // title before it.
        WCHAR text[256] = {};
        LoadStringW(instance, b.stringId, text, 256);
        buttons.emplace_back(b.id, text);
    }
    // The buttons go after those already in the bar.
    return AddMenuButtons(bar, *state, menu, static_cast<int>(state->buttons.size()), buttons);
}

// The menu still belongs to the bar, so the caller must not destroy it. The second parameter is
// ignored. Null when there is no bar or no menu in it.
HMENU CommandBar_GetMenu(HWND bar, WORD) {
    ToolbarState* state = BarState(bar);
    return state ? state->menu : nullptr;
}

BOOL CommandBar_AddAdornments(HWND bar, DWORD, DWORD) {
    // The bar has no close or help buttons of its own to add: the shell's title bar has them.
    return IsWindow(bar);
}

int CommandBar_AddBitmap(HWND bar, HINSTANCE instance, int bitmapId, int count, int width,
                         int height) {
    // The size goes first, as the strip is cut into cells by it. It changes for the whole bar, and
    // stays changed even when adding the bitmap then fails with -1.
    SendMessageW(bar, TB_SETBITMAPSIZE, 0,
                 MAKELPARAM(static_cast<DWORD>(width), static_cast<DWORD>(height)));
    TBADDBITMAP add{instance, static_cast<UINT_PTR>(bitmapId)};
    return static_cast<int>(SendMessageW(bar, TB_ADDBITMAP, static_cast<WPARAM>(count),
                                         reinterpret_cast<LPARAM>(&add)));
}

BOOL CommandBar_AddButtons(HWND bar, UINT count, LPCTBBUTTON buttons) {
    return static_cast<BOOL>(
        SendMessageW(bar, TB_ADDBUTTONSW, count, reinterpret_cast<LPARAM>(buttons)));
}

// The result is that of ShowWindow: whether the bar was visible before, not whether the call
// succeeded.
BOOL CommandBar_Show(HWND bar, BOOL show) {
    return ShowWindow(bar, show ? SW_SHOW : SW_HIDE);
}

// Also false when the bar itself is shown but its parent is hidden.
BOOL CommandBar_IsVisible(HWND bar) {
    return IsWindowVisible(bar);
}

// Measured from the window as it is, hidden or not; 0 for a handle that is no window.
int CommandBar_Height(HWND bar) {
    RECT r{};
    if (!GetWindowRect(bar, &r))
        return 0;
    return r.bottom - r.top;
}

// The bar's WM_DESTROY takes down a tooltip that is still showing.
void CommandBar_Destroy(HWND bar) {
    DestroyWindow(bar);
}
