// The common control classes, registered once for the device's system process so that every
// process sees them, and the notifications they send.
#include "platform/commctrl/CommonControlsInternal.h"

#include <mutex>

namespace hh::commctrl {

void RegisterCommonControlClasses() {
    static std::once_flag once;
    // Later calls do nothing, and a thread that arrives during the first call waits until the
    // classes are registered.
    std::call_once(once, [] {
        struct Entry {
            LPCWSTR name;
            WNDPROC proc;
            UINT style;
        };
        // The command bar shares the toolbar's procedure. Only the tree view asks for CS_DBLCLKS,
        // without which a window gets no double-click messages.
        const Entry entries[] = {
            {PROGRESS_CLASSW, ProgressProc, 0},       {TRACKBAR_CLASSW, TrackbarProc, 0},
            {UPDOWN_CLASSW, UpDownProc, 0},           {WC_TABCONTROLW, TabProc, 0},
            {WC_TREEVIEWW, TreeViewProc, CS_DBLCLKS}, {TOOLBARCLASSNAMEW, ToolbarProc, 0},
            {WC_COMMANDBARW, ToolbarProc, 0},         {TOOLTIPS_CLASSW, ToolTipProc, 0},
        };
        for (const auto& e : entries) {
            WNDCLASSW c{};
            c.style = e.style;
            c.lpfnWndProc = e.proc;
            c.lpszClassName = e.name;
            user::RegisterSystemClass(c);
        }
    });
}

// Fills in the caller's header, which may be the first member of a larger record such as NMUPDOWN,
// and returns the parent's answer. Without a parent it returns 0 and leaves the header untouched.
LRESULT SendNotify(HWND control, UINT code, NMHDR* header) {
    HWND parent = GetParent(control);
    if (!parent)
        return 0;
    header->hwndFrom = control;
    header->idFrom = static_cast<UINT_PTR>(user::IdOf(control));
    header->code = code;
    return SendMessageW(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

} // namespace hh::commctrl

void InitCommonControls() {
    hh::commctrl::RegisterCommonControlClasses();
}

// The record's fields are not read: whatever dwICC asks for, the same classes are registered. Null
// registers nothing.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    if (!init)
        return FALSE;
    hh::commctrl::RegisterCommonControlClasses();
    return TRUE;
}
