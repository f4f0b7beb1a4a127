// Window objects and their handles: creation, attaching, subclassing, the framework's window
// procedure, and the end of a window.
#include "afx/Wnd.h"

#include "afx/App.h"
#include "afx/FrameworkState.h"
#include "platform/kernel/Runtime.h"
#include "platform/user/WindowManager.h"

#include <atomic>
#include <utility>

namespace afx {
namespace {

// What the framework keeps in a window: its object and the procedure it had before.
struct WindowLink {
    std::atomic<CWnd*> wnd{nullptr};
    std::atomic<WNDPROC> super{nullptr};
};

std::shared_ptr<WindowLink> LinkOf(HWND window) {
    if (!window)
        return nullptr;
    return std::static_pointer_cast<WindowLink>(
        hh::user::GetWindowSlot(window, hh::user::Slot::Framework));
}

std::shared_ptr<WindowLink> EnsureLink(HWND window) {
    auto link = LinkOf(window);
    if (link)
        return link;
    link = std::make_shared<WindowLink>();
    hh::user::SetWindowSlot(window, hh::user::Slot::Framework, link);
    return link;
}

// The application's record of its main window, read by a second start of the program.
void NoteMainWindow(CWnd* wnd, HWND window) {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == wnd)
        CurrentProcessState().mainWindow = window;
}

} // namespace

WNDPROC SuperProcOf(HWND window) {
    auto link = LinkOf(window);
    return link ? link->super.load() : nullptr;
}

LRESULT CallWndProc(CWnd* wnd, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& state = CurrentThreadState();
    struct CurrentMessage {
        ThreadState& state;
        MSG saved;
        ~CurrentMessage() { state.current = saved; }
    } keep{state, state.current};
    state.current = MSG{window, message, wParam, lParam, 0, {0, 0}};
    // A window may survive its WM_DESTROY by moving itself to another parent while it
    // handles it; only a window that stays put ends.
    HWND parentBefore = message == WM_DESTROY ? ::GetParent(window) : nullptr;
    LRESULT result = wnd->WindowProc(message, wParam, lParam);
    if (message == WM_DESTROY && ::GetParent(window) == parentBefore &&
        CWnd::FromHandlePermanent(window) == wnd)
        wnd->OnNcDestroyInternal();
    return result;
}

} // namespace afx

using afx::CurrentThreadState;

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

// The places live as long as the device binary: they are never destroyed, so that no window
// object's end runs after the platform has gone at exit.
const CWndInsertAfter& CWnd::wndTop =
    *new CWndInsertAfter(reinterpret_cast<HWND>(static_cast<LONG_PTR>(0)));
const CWndInsertAfter& CWnd::wndBottom =
    *new CWndInsertAfter(reinterpret_cast<HWND>(static_cast<LONG_PTR>(1)));
const CWndInsertAfter& CWnd::wndTopMost =
    *new CWndInsertAfter(reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)));
const CWndInsertAfter& CWnd::wndNoTopMost =
    *new CWndInsertAfter(reinterpret_cast<HWND>(static_cast<LONG_PTR>(-2)));

namespace {

// The window CWnd::CreateEx is making belongs to its object from the start, before its
// WM_CREATE, also when its class has a procedure of its own (a control, a list view).
void TakeOverNewWindow(HWND window) {
    auto& state = CurrentThreadState();
    CWnd* wnd = state.wndInit;
    if (!wnd || wnd->m_hWnd)
        return;
    state.wndInit = nullptr;
    wnd->SubclassWindow(window);
}

const bool creationHooked = (hh::user::SetCreationHook(&TakeOverNewWindow), true);

} // namespace

LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto link = afx::LinkOf(window);
    CWnd* wnd = link ? link->wnd.load() : nullptr;
    if (!wnd) {
        // The first message of a window that CWnd::CreateEx is making belongs to that object.
        auto& state = CurrentThreadState();
        if (!state.wndInit) {
            WNDPROC super = link ? link->super.load() : nullptr;
            return super ? ::CallWindowProcW(super, window, message, wParam, lParam)
                         : ::DefWindowProcW(window, message, wParam, lParam);
        }
        wnd = std::exchange(state.wndInit, nullptr);
        wnd->Attach(window);
    }
    return afx::CallWndProc(wnd, window, message, wParam, lParam);
}

LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    CString name;
    name.Format(u"Afx:%x:%x:%x:%x", classStyle,
                static_cast<UINT>(reinterpret_cast<UINT_PTR>(cursor)),
                static_cast<UINT>(reinterpret_cast<UINT_PTR>(background)),
                static_cast<UINT>(reinterpret_cast<UINT_PTR>(icon)));
    auto& process = afx::CurrentProcessState();
    std::lock_guard lock(process.mutex);
    auto [it, inserted] = process.classNames.insert(name.Text());
    if (inserted) {
        WNDCLASSW wc{};
        wc.style = classStyle;
        wc.lpfnWndProc = AfxWndProc;
        wc.hInstance = process.instance;
        wc.hIcon = icon;
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.lpszClassName = it->c_str();
        ::RegisterClassW(&wc);
    }
    return it->c_str();
}

CWnd::~CWnd() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    if (!m_hWnd)
        return;
    // The window goes without this object: its messages go to the procedure it had before.
    // When the process has ended the thread's windows go at its end anyway.
    HWND window = Detach();
    try {
        if (::IsWindow(window))
            ::DestroyWindow(window);
    } catch (const hh::ProcessEnded&) {
    }
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    auto link = afx::LinkOf(window);
    return link ? link->wnd.load() : nullptr;
}

CWnd* CWnd::FromHandle(HWND window) {
    if (!window)
        return nullptr;
    if (CWnd* permanent = FromHandlePermanent(window))
        return permanent;
    auto& temps = CurrentThreadState().tempWindows;
    auto& slot = temps[window];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = window;
    }
    return slot.get();
}

BOOL CWnd::Attach(HWND window) {
    if (!window || m_hWnd)
        return FALSE;
    auto link = afx::EnsureLink(window);
    link->wnd = this;
    m_hWnd = window;
    afx::NoteMainWindow(this, window);
    return TRUE;
}

HWND CWnd::Detach() {
    HWND window = std::exchange(m_hWnd, nullptr);
    if (auto link = afx::LinkOf(window)) {
        CWnd* expected = this;
        link->wnd.compare_exchange_strong(expected, nullptr);
    }
    return window;
}

BOOL CWnd::SubclassWindow(HWND window) {
    if (!Attach(window))
        return FALSE;
    auto old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (old == &AfxWndProc)
        return TRUE;
    if (auto link = afx::LinkOf(window))
        link->super = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    HWND control = ::GetDlgItem(SafeHwnd(parent), static_cast<int>(id));
    return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    if (!m_hWnd)
        return nullptr;
    auto link = afx::LinkOf(m_hWnd);
    WNDPROC super = link ? link->super.exchange(nullptr) : nullptr;
    ::SetWindowLongW(m_hWnd, GWL_WNDPROC,
                     reinterpret_cast<LONG_PTR>(super ? super : &::DefWindowProcW));
    return Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, CCreateContext* context) {
    return CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, SafeHwnd(parent),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), context);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, LPVOID param) {
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, SafeHwnd(parent),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, LPVOID param) {
    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hInstance = AfxGetInstanceHandle();
    cs.hMenu = idOrMenu;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    if (!cs.lpszClass || (!IS_INTRESOURCE(cs.lpszClass) && cs.lpszClass[0] == 0))
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
    auto& state = CurrentThreadState();
    CWnd* outer = std::exchange(state.wndInit, this);
    HWND window = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                    static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                    cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    bool attached = state.wndInit != this;
    state.wndInit = outer;
    if (!window)
        return FALSE;
    // A class with a procedure of its own (a control) is taken over once it exists.
    if (!attached)
        SubclassWindow(window);
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    HWND window = m_hWnd;
    if (!window)
        return FALSE;
    // A window run by the framework ends through its WM_DESTROY, after which this object may
    // be gone (PostNcDestroy); an attached window that is not ends here.
    bool throughFramework =
        FromHandlePermanent(window) == this &&
        reinterpret_cast<WNDPROC>(::GetWindowLongW(window, GWL_WNDPROC)) == &AfxWndProc;
    BOOL result = ::DestroyWindow(window);
    if (!throughFramework && m_hWnd == window && !::IsWindow(window))
        Detach();
    return result;
}

void CWnd::OnNcDestroyInternal() {
    HWND window = Detach();
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        afx::CurrentProcessState().mainWindow = nullptr;
        if (app->m_nThreadID == ::GetCurrentThreadId())
            ::PostQuitMessage(0);
    }
    (void)window;
    PostNcDestroy();
}
