// Message boxes: a modal dialog of the class "Dialog" built without a template's items. The
// box lays itself out from its text (word-wrapped at the screen's width less the margins),
// draws its own title strip and icon, and ends with the id of the button that closed it.
// Every box shown is reported to the device's listener when it opens and when it ends.
#include "platform/user/MessageBox.h"

#include "platform/kernel/Kernel.h"
#include "platform/kernel/Runtime.h"
#include "platform/user/ControlsInternal.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace hh::user {
namespace {

constexpr int kTaskbarHeight = 26;
constexpr int kScreenMargin = 4;
constexpr int kMargin = 8;
constexpr int kIconSize = 32;
constexpr int kButtonGap = 6;
constexpr int kMinButtonWidth = 50;
constexpr int kTextControlId = 0xFFFF;

struct Hooks {
    std::mutex mutex;
    std::function<void(const MessageBoxRecord&)> listener;
    std::function<int(const MessageBoxRecord&)> answerer;
};

Hooks& TheHooks() {
    static Hooks hooks;
    return hooks;
}

struct ButtonSpec {
    int id;
    const char16_t* label;
};

std::vector<ButtonSpec> ButtonsFor(UINT buttons) {
    switch (buttons) {
    case MB_OKCANCEL:
        return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, u"Abort"}, {IDRETRY, u"Retry"}, {IDIGNORE, u"Ignore"}};
    case MB_YESNOCANCEL:
        return {{IDYES, u"Yes"}, {IDNO, u"No"}, {IDCANCEL, u"Cancel"}};
    case MB_YESNO:
        return {{IDYES, u"Yes"}, {IDNO, u"No"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, u"Retry"}, {IDCANCEL, u"Cancel"}};
    default:
        return {{IDOK, u"OK"}};
    }
}

struct Box {
    MessageBoxRecord record;
    std::vector<ButtonSpec> buttons;
    int defaultIndex = 0;
    int captionHeight = 0;
};

bool HasButton(const Box& box, int id) {
    return std::any_of(box.buttons.begin(), box.buttons.end(),
                       [id](const ButtonSpec& b) { return b.id == id; });
}

int CaptionHeight(HDC dc) {
    return LineHeight(dc) + 6;
}

void Layout(HWND dialog, Box& box) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    int screenWidth = screen.right - screen.left;
    int screenHeight = screen.bottom - screen.top;
    int iconSpace = box.record.icon ? kIconSize + kMargin : 0;
    int maxWidth = screenWidth - 2 * kScreenMargin;
    int maxTextWidth = std::max(20, maxWidth - 2 * kMargin - iconSpace);

    RECT text{0, 0, maxTextWidth, 0};
    DrawTextW(dc, box.record.text.c_str(), static_cast<int>(box.record.text.size()), &text,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    int textWidth = std::min<int>(text.right - text.left, maxTextWidth);
    int textHeight = text.bottom - text.top;

    int buttonWidth = kMinButtonWidth;
    for (const auto& b : box.buttons) {
        SIZE size{};
        GetTextExtentPoint32W(dc, b.label,
                              static_cast<int>(std::char_traits<char16_t>::length(b.label)), &size);
        buttonWidth = std::max<int>(buttonWidth, size.cx + 16);
    }
    int lineHeight = LineHeight(dc);
    int buttonHeight = lineHeight + 8;
    int buttonCount = static_cast<int>(box.buttons.size());
    int rowWidth = buttonCount * buttonWidth + (buttonCount - 1) * kButtonGap;
    SIZE caption{};
    GetTextExtentPoint32W(dc, box.record.caption.c_str(),
                          static_cast<int>(box.record.caption.size()), &caption);
    box.captionHeight = CaptionHeight(dc);
    SelectObject(dc, old);
    DeleteDC(dc);

    int width = std::max({2 * kMargin + iconSpace + textWidth, 2 * kMargin + rowWidth,
                          static_cast<int>(caption.cx) + 2 * kMargin});
    width = std::min(width, maxWidth);
    int contentHeight = std::max(textHeight, box.record.icon ? kIconSize : 0);
    int height = box.captionHeight + kMargin + contentHeight + kMargin + buttonHeight + kMargin;
    int workHeight = screenHeight - kTaskbarHeight;
    height = std::min(height, workHeight);
    int x = screen.left + (screenWidth - width) / 2;
    int y = screen.top + kTaskbarHeight + std::max(0, (workHeight - height) / 2);
    MoveWindow(dialog, x, y, width, height, FALSE);

    int textTop = box.captionHeight + kMargin + std::max(0, (contentHeight - textHeight) / 2);
    HWND label = CreateWindowExW(
        0, WC_STATIC, box.record.text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
        kMargin + iconSpace, textTop, textWidth, textHeight, dialog,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kTextControlId)), nullptr, nullptr);
    (void)label;
    int buttonTop = height - kMargin - buttonHeight;
    int left = (width - rowWidth) / 2;
    for (int i = 0; i < buttonCount; ++i) {
        const ButtonSpec& b = box.buttons[static_cast<size_t>(i)];
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                      (i == box.defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        CreateWindowExW(0, WC_BUTTON, b.label, style, left + i * (buttonWidth + kButtonGap),
                        buttonTop, buttonWidth, buttonHeight, dialog,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(b.id)), nullptr, nullptr);
    }
}

void FillEllipse(HDC dc, RECT r, COLORREF fill, COLORREF edge) {
    HBRUSH brush = CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, 1, edge);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Ellipse(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void FillPolygon(HDC dc, const POINT* points, int count, COLORREF fill, COLORREF edge) {
    HBRUSH brush = CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, 1, edge);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Polygon(dc, points, count);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void DrawGlyph(HDC dc, RECT r, const char16_t* glyph, COLORREF colour) {
    LOGFONTW font{};
    font.lfHeight = -22;
    font.lfWeight = FW_BOLD;
    font.lfQuality = NONANTIALIASED_QUALITY;
    const char16_t face[] = u"Tahoma";
    std::copy(std::begin(face), std::end(face), font.lfFaceName);
    HFONT bold = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(dc, bold);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextW(dc, glyph, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(bold);
}

// The four pictures: a blue disc with an "i", a yellow triangle with a "!", a white balloon
// with a blue "?", a red disc with a white cross.
void DrawIcon(HDC dc, UINT icon, int x, int y) {
    RECT r{x, y, x + kIconSize, y + kIconSize};
    switch (icon) {
    case MB_ICONINFORMATION:
        FillEllipse(dc, r, RGB(0, 0, 255), RGB(0, 0, 128));
        DrawGlyph(dc, r, u"i", RGB(255, 255, 255));
        return;
    case MB_ICONEXCLAMATION: {
        POINT triangle[3] = {{x + kIconSize / 2, y + 1},
                             {x + kIconSize - 1, y + kIconSize - 2},
                             {x, y + kIconSize - 2}};
        FillPolygon(dc, triangle, 3, RGB(255, 255, 0), RGB(0, 0, 0));
        DrawGlyph(dc, RECT{r.left, r.top + 5, r.right, r.bottom}, u"!", RGB(0, 0, 0));
        return;
    }
    case MB_ICONQUESTION: {
        FillEllipse(dc, RECT{r.left, r.top, r.right, r.bottom - 5}, RGB(255, 255, 255),
                    RGB(0, 0, 0));
        POINT tail[3] = {
            {x + 8, y + kIconSize - 8}, {x + 16, y + kIconSize - 7}, {x + 6, y + kIconSize - 1}};
        FillPolygon(dc, tail, 3, RGB(255, 255, 255), RGB(0, 0, 0));
        DrawGlyph(dc, RECT{r.left, r.top, r.right, r.bottom - 5}, u"?", RGB(0, 0, 255));
        return;
    }
    case MB_ICONSTOP: {
        FillEllipse(dc, r, RGB(255, 0, 0), RGB(128, 0, 0));
        // A cross of two thick diagonal bars.
        int a = 9;
        int b = kIconSize - 9;
        int t = 3;
        POINT one[4] = {
            {x + a - t, y + a}, {x + a, y + a - t}, {x + b + t, y + b}, {x + b, y + b + t}};
        POINT two[4] = {
            {x + b, y + a - t}, {x + b + t, y + a}, {x + a, y + b + t}, {x + a - t, y + b}};
        FillPolygon(dc, one, 4, RGB(255, 255, 255), RGB(255, 255, 255));
        FillPolygon(dc, two, 4, RGB(255, 255, 255), RGB(255, 255, 255));
        return;
    }
    default:
        return;
    }
}

void Paint(HWND dialog, const Box& box) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    if (!dc)
        return;
    RECT client = ClientRect(dialog);
    HBRUSH brush = ControlColours(dialog, dc, WM_CTLCOLORMSGBOX);
    FillRect(dc, &client, brush);
    RECT caption{client.left, client.top, client.right, client.top + box.captionHeight};
    FillSolid(dc, caption, GetSysColor(COLOR_ACTIVECAPTION));
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    RECT title{caption.left + kMargin / 2, caption.top, caption.right - kMargin / 2,
               caption.bottom};
    DrawTextW(dc, box.record.caption.c_str(), static_cast<int>(box.record.caption.size()), &title,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, old);
    DrawFrame(dc, client, GetSysColor(COLOR_WINDOWFRAME));
    if (box.record.icon)
        DrawIcon(dc, box.record.icon, kMargin, box.captionHeight + kMargin);
    EndPaint(dialog, &paint);
}

INT_PTR CALLBACK MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* box = reinterpret_cast<Box*>(GetWindowLongW(dialog, DWL_USER));
    switch (message) {
    case WM_INITDIALOG: {
        box = reinterpret_cast<Box*>(lParam);
        SetWindowLongW(dialog, DWL_USER, lParam);
        Layout(dialog, *box);
        int defId = box->buttons[static_cast<size_t>(box->defaultIndex)].id;
        SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(defId), 0);
        SetFocus(GetDlgItem(dialog, defId));
        return FALSE;
    }
    case WM_PAINT:
        if (!box)
            return FALSE;
        Paint(dialog, *box);
        return TRUE;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        // Closing (WM_CLOSE arrives as IDCANCEL) ends only a box that has Cancel.
        if (box && HasButton(*box, id))
            EndDialog(dialog, id);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void Report(const MessageBoxRecord& record) {
    std::function<void(const MessageBoxRecord&)> listener;
    {
        std::lock_guard lock(TheHooks().mutex);
        listener = TheHooks().listener;
    }
    if (listener)
        listener(record);
}

int ScriptedAnswer(const MessageBoxRecord& record) {
    std::function<int(const MessageBoxRecord&)> answerer;
    {
        std::lock_guard lock(TheHooks().mutex);
        answerer = TheHooks().answerer;
    }
    return answerer ? answerer(record) : 0;
}

HWND TopLevelOf(HWND window) {
    while (window && (StyleOf(window) & WS_CHILD))
        window = GetParent(window);
    return window;
}

} // namespace

void SetMessageBoxListener(std::function<void(const MessageBoxRecord&)> listener) {
    std::lock_guard lock(TheHooks().mutex);
    TheHooks().listener = std::move(listener);
}

void SetMessageBoxAnswerer(std::function<int(const MessageBoxRecord&)> answerer) {
    std::lock_guard lock(TheHooks().mutex);
    TheHooks().answerer = std::move(answerer);
}

} // namespace hh::user

using namespace hh::user;

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    RegisterStandardControls();
    Box box;
    box.record.caption = caption ? caption : u"Error";
    box.record.text = text ? text : u"";
    box.record.type = type;
    box.record.buttons = type & MB_TYPEMASK;
    if (box.record.buttons > MB_RETRYCANCEL)
        box.record.buttons = MB_OK;
    UINT icon = type & MB_ICONMASK;
    box.record.icon = (icon == MB_ICONINFORMATION || icon == MB_ICONEXCLAMATION ||
                       icon == MB_ICONQUESTION || icon == MB_ICONSTOP)
                          ? icon
                          : 0;
    box.buttons = ButtonsFor(box.record.buttons);
    int defaultIndex = static_cast<int>((type & MB_DEFMASK) >> 8);
    box.defaultIndex = defaultIndex < static_cast<int>(box.buttons.size()) ? defaultIndex : 0;

    HWND topOwner = owner && IsWindow(owner) ? TopLevelOf(owner) : nullptr;
    hh::DialogTemplate t;
    t.caption = box.record.caption;
    t.style = WS_POPUP | WS_BORDER | DS_MODALFRAME | DS_ABSALIGN;
    t.exStyle = (type & MB_TOPMOST) ? WS_EX_TOPMOST : 0;
    HWND dialog = CreateDialogIndirectParamW(nullptr, &t, topOwner, MessageBoxProc,
                                             reinterpret_cast<LPARAM>(&box));
    if (!dialog)
        return 0;
    box.record.window = dialog;
    // The window goes with the box, also when the process ends while the box is open. Then
    // destroying it may itself meet the end (a message to another program's window) while the
    // first ProcessEnded unwinds: the window is gone by then and the unwinding goes on.
    struct DialogGuard {
        HWND dialog;
        ~DialogGuard() {
            SetWindowLongW(dialog, DWL_USER, 0);
            try {
                if (IsWindow(dialog))
                    DestroyWindow(dialog);
            } catch (const hh::ProcessEnded&) {
            }
        }
    } guard{dialog};
    ShowWindow(dialog, SW_SHOW);
    if (type & MB_SETFOREGROUND)
        SetForegroundWindow(dialog);
    UpdateWindow(dialog);
    Report(box.record);
    if (int answer = ScriptedAnswer(box.record); answer != 0)
        EndDialog(dialog, answer);
    INT_PTR result = hh::RunModalDialog(dialog, topOwner, nullptr);
    box.record.answer = static_cast<int>(result);
    Report(box.record);
    return static_cast<int>(result);
}

BOOL MessageBeep(UINT) {
    return TRUE;
}
