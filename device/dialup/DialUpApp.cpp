// The dial-up program's status window: the entry's name, its state and a Hang Up button.
#include "device/dialup/DialUpApp.h"

#include "device/ProgramSupport.h"
#include "platform/ras/RasConnections.h"

namespace hh::dialup {
namespace {

constexpr int kStatusLeft = 20;
constexpr int kStatusTop = 110;
constexpr int kStatusWidth = 200;
constexpr int kStatusHeight = 84;

struct DialUp {
    HRASCONN connection = nullptr;
    std::u16string entryName;
};

DialUp* StateOf(HWND window) {
    return reinterpret_cast<DialUp*>(GetWindowLongW(window, GWL_USERDATA));
}

void PaintStatus(HWND window, const DialUp& state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    std::u16string text = u"Connected to " + state.entryName;
    RECT line{8, 8, client.right - 8, 26};
    DrawTextW(dc, text.c_str(), -1, &line, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    EndPaint(window, &ps);
}

LRESULT CALLBACK StatusProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DialUp* state = StateOf(window);
    switch (message) {
    case WM_CREATE:
        SetWindowLongW(
            window, GWL_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        return 0;
    case WM_PAINT:
        if (!state)
            break;
        PaintStatus(window, *state);
        return 0;
    case WM_COMMAND:
        if (state && LOWORD(wParam) == IDC_HANG_UP)
            RasHangUp(state->connection); // the hang-up comes back as WM_RAS_HUNG_UP
        return 0;
    case ras::WM_RAS_HUNG_UP:
        if (state && reinterpret_cast<HRASCONN>(wParam) == state->connection) {
            state->connection = nullptr;
            DestroyWindow(window);
        }
        return 0;
    case WM_CLOSE:
        return 0; // the window lasts as long as the connection
    case WM_DESTROY:
        // A program ended with its connection up (the device switched off) drops the line.
        if (state && state->connection) {
            RasHangUp(state->connection);
            state->connection = nullptr;
        }
        SetWindowLongW(window, GWL_USERDATA, 0);
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// When the program ends while its window still exists (the device is switched off and the
// thread unwinds out of its loop), the line is dropped and the window forgets the state first.
class HangUpOnExit {
public:
    HangUpOnExit(DialUp& state, HWND& window) : m_state(state), m_window(window) {}
    ~HangUpOnExit() {
        if (m_window && IsWindow(m_window))
            SetWindowLongW(m_window, GWL_USERDATA, 0);
        if (m_state.connection)
            RasHangUp(m_state.connection);
    }
    HangUpOnExit(const HangUpOnExit&) = delete;
    HangUpOnExit& operator=(const HangUpOnExit&) = delete;

private:
    DialUp& m_state;
    HWND& m_window;
};

} // namespace

int DialUpMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    DialCommand command;
    if (!ParseDialCommand(commandLine ? commandLine : u"", command)) {
        std::u16string text = u"The dial-up program cannot read its command line: ";
        text += commandLine ? commandLine : u"";
        MessageBoxW(nullptr, text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    DialUp state;
    if (!ras::FindEntry(command.entryName, state.entryName)) {
        std::u16string text = u"There is no dial-up entry named " + command.entryName + u".";
        MessageBoxW(nullptr, text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    WNDCLASSW wc{};
    wc.lpfnWndProc = StatusProc;
    wc.hInstance = instance;
    wc.lpszClassName = kStatusClass;
    RegisterClassW(&wc);
    HWND window = nullptr;
    HangUpOnExit hangUpOnExit(state, window);
    window =
        CreateWindowExW(0, kStatusClass, state.entryName.c_str(), WS_POPUP, kStatusLeft, kStatusTop,
                        kStatusWidth, kStatusHeight, nullptr, nullptr, instance, &state);
    if (!window)
        return 1;
    CreateWindowExW(0, WC_BUTTON, u"Hang Up", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                    kStatusWidth - 78, kStatusHeight - 30, 70, 22, window,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_HANG_UP)), instance, nullptr);
    bool alreadyUp = false;
    if (ras::Connect(state.entryName, window, state.connection, &alreadyUp) != 0 || alreadyUp) {
        // The entry went away meanwhile, or another copy of the program holds its line.
        state.connection = nullptr;
        DestroyWindow(window);
        return alreadyUp ? 0 : 1;
    }
    if (command.behind) {
        SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else {
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
    }
    return RunMainWindowLoop(window);
}

void RegisterDialUpProgram() {
    RegisterProgram({kDialUpImage, &DialUpMain, nullptr});
}

} // namespace hh::dialup
