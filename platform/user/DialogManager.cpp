// Dialog windows: the class "Dialog" that every dialog (message boxes included) belongs to,
// creation from a template with dialog units turned into pixels, the dialog window
// procedure and the modal loop.
#include "platform/user/Dialog.h"

#include "platform/gdi/Gdi.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Runtime.h"
#include "platform/user/WindowRecord.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace hh {
namespace {

constexpr LPCWSTR kDialogClass = u"Dialog";
// The letters whose average width is a font's horizontal dialog base.
constexpr char16_t kBaseLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kBaseLetterCount = 52;
constexpr int kPointsPerInch = 72;

// The dialog manager's record of one dialog window.
struct DialogState {
    HFONT font = nullptr;
    bool ownsFont = false;
    int baseX = 0;
    int baseY = 0;
    std::atomic<UINT> defId{static_cast<UINT>(IDOK)};
    std::atomic<bool> ended{false};
    std::atomic<INT_PTR> result{0};
    // The owner that the modal loop disabled; whoever ends the dialog first enables it again.
    std::atomic<HWND> disabledOwner{nullptr};
    HWND savedFocus = nullptr;

    ~DialogState() {
        if (ownsFont && font)
            DeleteObject(font);
    }
};

struct PendingDialog {
    DLGPROC proc = nullptr;
    std::shared_ptr<DialogState> state;
};
// The dialog that CreateDialogIndirectParamW is making on this thread, picked up by the
// dialog window's WM_CREATE.
thread_local PendingDialog* pendingDialog = nullptr;

int Scale(int value, int numerator, int denominator) {
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

// The base units of a font: its average letter width (rounded) and its height.
void MeasureBaseUnits(HFONT font, int* baseX, int* baseY) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    SIZE size{};
    GetTextExtentPoint32W(dc, kBaseLetters, kBaseLetterCount, &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    DeleteDC(dc);
    *baseX = (size.cx + kBaseLetterCount / 2) / kBaseLetterCount;
    *baseY = metrics.tmHeight;
    if (*baseX <= 0)
        *baseX = 1;
    if (*baseY <= 0)
        *baseY = 1;
}

// Every dialog's record, by window. Dialog windows keep it here rather than in a window slot,
// so that the controls' slot means one thing on every window. A record goes with its
// window's WM_DESTROY; records of windows that went without one are dropped as new dialogs
// come.
struct DialogTable {
    std::mutex mutex;
    std::unordered_map<HWND, std::shared_ptr<DialogState>> states;
};

DialogTable& TheDialogTable() {
    static DialogTable table;
    return table;
}

std::shared_ptr<DialogState> StateOf(HWND dialog) {
    auto& table = TheDialogTable();
    std::lock_guard lock(table.mutex);
    auto it = table.states.find(dialog);
    return it == table.states.end() ? nullptr : it->second;
}

void AttachState(HWND dialog, std::shared_ptr<DialogState> state) {
    auto& table = TheDialogTable();
    std::lock_guard lock(table.mutex);
    std::erase_if(table.states, [](const auto& entry) { return !IsWindow(entry.first); });
    table.states[dialog] = std::move(state);
}

void DropState(HWND dialog) {
    std::shared_ptr<DialogState> state;
    auto& table = TheDialogTable();
    std::lock_guard lock(table.mutex);
    auto it = table.states.find(dialog);
    if (it == table.states.end())
        return;
    state = std::move(it->second);
    table.states.erase(it);
}

// The class is the system's, seen by every process.
void EnsureDialogClass() {
    static std::once_flag once;
    std::call_once(once, [] {
        EnsureUserInitialized();
        auto c = std::make_shared<WindowClass>();
        c->name = kDialogClass;
        c->processId = SystemProcess()->id;
        c->proc = DefDlgProcW;
        c->windowExtraBytes = DLGWINDOWEXTRA;
        c->background = GetSysColorBrush(COLOR_STATIC);
        // Another program that looks a dialog up by class and caption finds it complete: with
        // its controls and after its WM_INITDIALOG.
        c->listedWhenBuilt = true;
        auto& table = TheWindowTable();
        std::lock_guard lock(table.mutex);
        c->atom = table.nextAtom++;
        table.classes.push_back(c);
    });
}

HWND FirstTabStop(HWND dialog) {
    return GetNextDlgTabItem(dialog, nullptr, FALSE);
}

// A control with this id that is a push button (default or not).
bool IsPushButton(HWND control) {
    WCHAR name[16] = {};
    GetClassNameW(control, name, 16);
    if (!SameClassName(name, u"BUTTON"))
        return false;
    DWORD type = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Messages whose result is the dialog procedure's own return value, not DWL_MSGRESULT.
bool ReturnsDirectly(UINT message) {
    return message == WM_INITDIALOG ||
           (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ||
           message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM;
}

void RestoreFocus(HWND dialog, DialogState& state) {
    HWND target = state.savedFocus;
    if (!target || !IsWindow(target) || !IsChild(dialog, target))
        target = FirstTabStop(dialog);
    SetFocus(target ? target : dialog);
}

} // namespace

const DialogTemplate* FindDialogTemplate(HINSTANCE instance, LPCWSTR name) {
    HMODULE module = instance ? instance : GetModuleHandleW(nullptr);
    const Resource* resource = FindModuleResource(module, RT_DIALOG, name);
    if (!resource || !resource->object)
        return nullptr;
    return static_cast<const DialogTemplate*>(resource->object.get());
}

bool IsDialogEnded(HWND dialog, INT_PTR* result) {
    auto state = StateOf(dialog);
    if (!state || !state->ended.load())
        return false;
    if (result)
        *result = state->result.load();
    return true;
}

bool GetDialogUnits(HWND dialog, int* baseX, int* baseY) {
    auto state = StateOf(dialog);
    if (!state)
        return false;
    *baseX = state->baseX;
    *baseY = state->baseY;
    return true;
}

INT_PTR RunModalDialog(HWND dialog, HWND owner, const std::function<void()>& onIdle,
                       const std::function<bool(MSG&)>& preTranslate) {
    auto state = StateOf(dialog);
    if (!state)
        return -1;
    // The owner is disabled for the dialog's whole life and enabled again however the loop
    // ends, a process end unwinding through it included. EndDialog enables it before the
    // dialog disappears, so that the activation goes back to it.
    struct OwnerGuard {
        DialogState& state;
        ~OwnerGuard() {
            HWND owner = state.disabledOwner.exchange(nullptr);
            if (!owner)
                return;
            try {
                EnableWindow(owner, TRUE);
            } catch (const ProcessEnded&) {
            }
        }
    } guard{*state};
    if (owner && IsWindow(owner) && IsWindowEnabled(owner)) {
        EnableWindow(owner, FALSE);
        state->disabledOwner = owner;
    }
    if (!state->ended && !IsWindowVisible(dialog))
        ShowWindow(dialog, SW_SHOW);
    bool idleDone = false;
    while (!state->ended && IsWindow(dialog)) {
        CheckProcessAlive();
        MSG msg{};
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return -1;
            }
            idleDone = false;
            if (preTranslate && preTranslate(msg))
                continue;
            if (!IsDialogMessageW(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            continue;
        }
        if (!idleDone) {
            idleDone = true;
            if (onIdle) {
                onIdle();
                continue;
            }
        }
        WaitMessage();
    }
    return state->ended ? state->result.load() : -1;
}

} // namespace hh

using namespace hh;

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent,
                                DLGPROC proc, LPARAM initParam) {
    if (!dialogTemplate) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    EnsureDialogClass();
    const DialogTemplate& t = *dialogTemplate;
    auto state = std::make_shared<DialogState>();
    if (!t.fontFace.empty()) {
        LOGFONTW font{};
        HDC screen = CreateCompatibleDC(nullptr);
        font.lfHeight = -Scale(t.pointSize, GetDeviceCaps(screen, LOGPIXELSY), kPointsPerInch);
        DeleteDC(screen);
        font.lfWeight = FW_NORMAL;
        font.lfCharSet = DEFAULT_CHARSET;
        size_t count = std::min<size_t>(t.fontFace.size(), LF_FACESIZE - 1);
        std::copy_n(t.fontFace.begin(), count, font.lfFaceName);
        state->font = CreateFontIndirectW(&font);
        state->ownsFont = state->font != nullptr;
    }
    MeasureBaseUnits(state->font, &state->baseX, &state->baseY);
    for (const auto& item : t.items) {
        DWORD type = item.style & BS_TYPEMASK;
        if (SameClassName(item.className, u"BUTTON") && type == BS_DEFPUSHBUTTON) {
            state->defId = static_cast<UINT>(item.id);
            break;
        }
    }

    auto toX = [&](int du) { return Scale(du, state->baseX, 4); };
    auto toY = [&](int du) { return Scale(du, state->baseY, 8); };
    int x = toX(t.x);
    int y = toY(t.y);
    int width = toX(t.cx);
    int height = toY(t.cy);
    DWORD style = t.style & ~WS_VISIBLE;
    if (t.style & DS_CONTROL)
        style = (style & ~WS_POPUP) | WS_CHILD;
    if ((t.style & DS_CENTER) && !(style & WS_CHILD)) {
        RECT area{};
        HWND around = parent ? parent : GetDesktopWindow();
        GetWindowRect(around, &area);
        x = area.left + (area.right - area.left - width) / 2;
        y = area.top + (area.bottom - area.top - height) / 2;
    } else if (parent && !(style & WS_CHILD) && !(t.style & DS_ABSALIGN)) {
        // Positions of a top-level dialog count from its owner's client area.
        POINT origin{0, 0};
        ClientToScreen(parent, &origin);
        x += origin.x;
        y += origin.y;
    }

    PendingDialog pending{proc, state};
    PendingDialog* outer = std::exchange(pendingDialog, &pending);
    HWND dialog = CreateWindowExW(t.exStyle, kDialogClass, t.caption.c_str(), style, x, y, width,
                                  height, parent, nullptr, instance, nullptr);
    pendingDialog = outer;
    if (!dialog)
        return nullptr;

    if (state->font)
        SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
    for (const auto& item : t.items) {
        // A control whose class does not exist is left out; the rest of the dialog works.
        HWND control = CreateWindowExW(
            item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD,
            toX(item.x), toY(item.y), toX(item.cx), toY(item.cy), dialog,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, nullptr);
        if (control && state->font)
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
        if (!IsWindow(dialog))
            return nullptr;
    }

    HWND first = FirstTabStop(dialog);
    LRESULT focusDefault =
        SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    if (!IsWindow(dialog))
        return nullptr;
    if (focusDefault) {
        // The first tab stop as it is after the dialog's own initialisation.
        HWND target = FirstTabStop(dialog);
        state->savedFocus = target;
        SetFocus(target ? target : dialog);
    } else if (HWND focus = GetFocus(); focus && IsChild(dialog, focus)) {
        state->savedFocus = focus;
    }
    ListWindow(dialog);
    if ((t.style & WS_VISIBLE) && !state->ended)
        ShowWindow(dialog, SW_SHOW);
    return dialog;
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc,
                        LPARAM initParam) {
    const DialogTemplate* t = FindDialogTemplate(instance, templateName);
    if (!t) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return CreateDialogIndirectParamW(instance, t, parent, proc, initParam);
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent,
                                DLGPROC proc, LPARAM initParam) {
    // The owner of a modal dialog is always a top-level window.
    HWND owner = parent;
    while (owner && (GetWindowLongW(owner, GWL_STYLE) & WS_CHILD))
        owner = GetParent(owner);
    LPCDLGTEMPLATEW modalTemplate = dialogTemplate;
    DialogTemplate copy;
    if (dialogTemplate && (dialogTemplate->style & WS_VISIBLE)) {
        // The modal loop shows the dialog itself, once it is initialised.
        copy = *dialogTemplate;
        copy.style &= ~WS_VISIBLE;
        modalTemplate = &copy;
    }
    HWND dialog = CreateDialogIndirectParamW(instance, modalTemplate, owner, proc, initParam);
    if (!dialog)
        return -1;
    INT_PTR result = RunModalDialog(dialog, owner, nullptr);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc,
                        LPARAM initParam) {
    const DialogTemplate* t = FindDialogTemplate(instance, templateName);
    if (!t) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return -1;
    }
    return DialogBoxIndirectParamW(instance, t, parent, proc, initParam);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    auto state = StateOf(dialog);
    if (!state) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    state->result = result;
    state->ended = true;
    if (HWND owner = state->disabledOwner.exchange(nullptr))
        EnableWindow(owner, TRUE);
    // The dialog disappears at once; the loop that runs it wakes up to see the end.
    ShowWindow(dialog, SW_HIDE);
    PostMessageW(dialog, WM_NULL, 0, 0);
    return TRUE;
}

LRESULT CALLBACK DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE && pendingDialog && !StateOf(dialog)) {
        AttachState(dialog, pendingDialog->state);
        SetWindowLongW(dialog, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(pendingDialog->proc));
    } else if (message == WM_CREATE && !pendingDialog) {
        // A window of the class made without a template has nothing more to wait for.
        ListWindow(dialog);
    }
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongW(dialog, DWL_DLGPROC));
    if (message == WM_DESTROY) {
        // The record goes whatever the dialog procedure answers.
        if (proc)
            proc(dialog, message, wParam, lParam);
        DropState(dialog);
        return DefWindowProcW(dialog, message, wParam, lParam);
    }
    if (proc) {
        INT_PTR handled = proc(dialog, message, wParam, lParam);
        if (handled)
            return ReturnsDirectly(message) ? handled : GetWindowLongW(dialog, DWL_MSGRESULT);
        if (ReturnsDirectly(message) && message == WM_INITDIALOG)
            return 0;
    }
    auto state = StateOf(dialog);
    switch (message) {
    case WM_INITDIALOG:
        // Without a dialog procedure the first tab stop gets the focus.
        return TRUE;
    case WM_CLOSE: {
        // Closing is the Cancel button, unless that button exists and is disabled.
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel))
            return 0;
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case DM_GETDEFID:
        if (!state)
            return 0;
        return MAKELONG(state->defId.load(), DC_HASDEFID);
    case DM_SETDEFID: {
        if (!state)
            return FALSE;
        UINT old = state->defId.exchange(static_cast<UINT>(wParam));
        HWND oldButton = GetDlgItem(dialog, static_cast<int>(old));
        HWND newButton = GetDlgItem(dialog, static_cast<int>(wParam));
        if (oldButton && oldButton != newButton && IsPushButton(oldButton))
            SendMessageW(oldButton, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (newButton && IsPushButton(newButton))
            SendMessageW(newButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        return TRUE;
    }
    case WM_NEXTDLGCTL: {
        HWND target = nullptr;
        if (LOWORD(lParam))
            target = reinterpret_cast<HWND>(wParam);
        else
            target = GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
        if (target) {
            SetFocus(target);
            if (state)
                state->savedFocus = target;
        }
        return 0;
    }
    case WM_SETFOCUS:
        if (state)
            RestoreFocus(dialog, *state);
        return 0;
    case WM_ACTIVATE:
        if (!state)
            return 0;
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(dialog, focus))
                state->savedFocus = focus;
            return 0;
        }
        RestoreFocus(dialog, *state);
        return 0;
    case WM_GETFONT:
        return state ? reinterpret_cast<LRESULT>(state->font) : 0;

    case WM_SETFONT:
        return 0;
    default:
        return DefWindowProcW(dialog, message, wParam, lParam);
    }
}

LONG GetDialogBaseUnits() {
    int baseX = 0;
    int baseY = 0;
    MeasureBaseUnits(nullptr, &baseX, &baseY);
    return MAKELONG(baseX, baseY);
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    int baseX = 0;
    int baseY = 0;
    if (!rect || !GetDialogUnits(dialog, &baseX, &baseY)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    rect->left = Scale(rect->left, baseX, 4);
    rect->right = Scale(rect->right, baseX, 4);
    rect->top = Scale(rect->top, baseY, 8);
    rect->bottom = Scale(rect->bottom, baseY, 8);
    return TRUE;
}
