// The input panel's window (a keyboard) and the input-panel button. The panel's state is the
// shell's (platform/shell); the window waits out a pending lowering on the device clock and
// the button raises or lowers the panel.
#include "device/shell/ShellWindows.h"
#include "platform/shell/ShellInternal.h"

#include <array>
#include <string_view>

namespace hh {
namespace {

constexpr UINT_PTR kLowerTimer = 1;
constexpr int kKeyRows = 4;

void WaitToLower(HWND panel) {
    KillTimer(panel, kLowerTimer);
    if (std::uint64_t left = shell::LowerInputPanelIfDue())
        SetTimer(panel, kLowerTimer, static_cast<UINT>(left), nullptr);
}

void PaintKeyboard(HWND panel) {
    static constexpr std::array<std::u16string_view, kKeyRows - 1> rows = {
        u"qwertyuiop", u"asdfghjkl", u"zxcvbnm"};
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(panel, &ps);
    RECT client;
    GetClientRect(panel, &client);
    int rowHeight = client.bottom / kKeyRows;
    int keyWidth = client.right / static_cast<int>(rows[0].size());
    HBRUSH frame = GetSysColorBrush(COLOR_BTNSHADOW);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (int row = 0; row < kKeyRows - 1; ++row) {
        // Each row is centred under the one above.
        int count = static_cast<int>(rows[row].size());
        int left = (client.right - count * keyWidth) / 2;
        for (int i = 0; i < count; ++i) {
            RECT key{left + i * keyWidth, row * rowHeight, left + (i + 1) * keyWidth,
                     (row + 1) * rowHeight};
            FrameRect(dc, &key, frame);
            DrawTextW(dc, &rows[row][i], 1, &key,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    RECT space{2 * keyWidth, (kKeyRows - 1) * rowHeight, client.right - 2 * keyWidth,
               client.bottom};
    FrameRect(dc, &space, frame);
    EndPaint(panel, &ps);
}

LRESULT CALLBACK InputPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SHELL_LOWER_LATER:
    case WM_TIMER:
        WaitToLower(panel);
        return 0;
    case WM_PAINT:
        PaintKeyboard(panel);
        return 0;
    default:
        return DefWindowProcW(panel, message, wParam, lParam);
    }
}

// A small keyboard: a frame with two rows of keys and a space bar.
void PaintButton(HWND button) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(button, &ps);
    RECT client;
    GetClientRect(button, &client);
    HBRUSH ink = GetSysColorBrush(COLOR_BTNTEXT);
    RECT board{client.right / 2 - 8, client.bottom / 2 - 5, client.right / 2 + 8,
               client.bottom / 2 + 6};
    FrameRect(dc, &board, ink);
    for (int row = 0; row < 2; ++row)
        for (int x = board.left + 2; x + 2 <= board.right - 2; x += 3) {
            RECT key{x, board.top + 2 + row * 3, x + 2, board.top + 4 + row * 3};
            FillRect(dc, &key, ink);
        }
    RECT space{board.left + 4, board.bottom - 3, board.right - 4, board.bottom - 2};
    FillRect(dc, &space, ink);
    EndPaint(button, &ps);
}

void TogglePanel(HWND button) {
    SIPINFO info{};
    info.cbSize = sizeof(info);
    if (!SipGetInfo(&info))
        return;
    SHSipPreference(button, (info.fdwFlags & SIPF_ON) ? SIP_FORCEDOWN : SIP_UP);
}

LRESULT CALLBACK InputPanelButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONUP:
        TogglePanel(button);
        return 0;
    case WM_COMMAND:
        // Programs send this command with an lParam of their own that means nothing here.
        if (LOWORD(wParam) == kInputPanelButtonLower)
            SHSipPreference(button, SIP_FORCEDOWN);
        return 0;
    case WM_PAINT:
        PaintButton(button);
        return 0;
    default:
        return DefWindowProcW(button, message, wParam, lParam);
    }
}

} // namespace

void RegisterInputPanelClasses() {
    RegisterShellClass(kInputPanelClass, InputPanelProc, COLOR_BTNFACE);
    RegisterShellClass(kInputPanelButtonClass, InputPanelButtonProc, COLOR_BTNFACE);
}

} // namespace hh
