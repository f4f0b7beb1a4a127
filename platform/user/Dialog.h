// The dialog manager: dialog templates, dialog windows of the class "Dialog", modal loops,
// keyboard navigation and the calls that address a dialog's controls by id.
#pragma once

#include "platform/kernel/Types.h"
#include "platform/user/User.h"

#include <functional>
#include <string>
#include <vector>

// Command ids of the standard buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDC_STATIC = -1;

// Dialog styles.
inline constexpr DWORD DS_ABSALIGN = 0x0001;
inline constexpr DWORD DS_SYSMODAL = 0x0002;
inline constexpr DWORD DS_3DLOOK = 0x0004;
inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_MODALFRAME = 0x0080;
inline constexpr DWORD DS_NOIDLEMSG = 0x0100;
inline constexpr DWORD DS_SETFOREGROUND = 0x0200;
inline constexpr DWORD DS_CONTROL = 0x0400;
inline constexpr DWORD DS_CENTER = 0x0800;

// Messages of the dialog manager.
inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
inline constexpr WORD DC_HASDEFID = 0x534B;

// WM_GETDLGCODE answers.
inline constexpr UINT DLGC_WANTARROWS = 0x0001;
inline constexpr UINT DLGC_WANTTAB = 0x0002;
inline constexpr UINT DLGC_WANTALLKEYS = 0x0004;
inline constexpr UINT DLGC_WANTMESSAGE = 0x0004;
inline constexpr UINT DLGC_HASSETSEL = 0x0008;
inline constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr UINT DLGC_RADIOBUTTON = 0x0040;
inline constexpr UINT DLGC_WANTCHARS = 0x0080;
inline constexpr UINT DLGC_STATIC = 0x0100;
inline constexpr UINT DLGC_BUTTON = 0x2000;

// The button styles and messages the dialog manager itself relies on: the default push
// button, and the check state behind CheckDlgButton and IsDlgButtonChecked.
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_TYPEMASK = 0x000F;
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_SETSTYLE = 0x00F4;
inline constexpr UINT BST_UNCHECKED = 0x0000;
inline constexpr UINT BST_CHECKED = 0x0001;
inline constexpr UINT BST_INDETERMINATE = 0x0002;
inline constexpr WORD BN_CLICKED = 0;

// Owner-drawn controls and notifications, as controls hand them to their dialog.
inline constexpr UINT ODT_MENU = 1;
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODT_COMBOBOX = 3;
inline constexpr UINT ODT_BUTTON = 4;
inline constexpr UINT ODT_STATIC = 5;
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODA_SELECT = 0x0002;
inline constexpr UINT ODA_FOCUS = 0x0004;
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_GRAYED = 0x0002;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_CHECKED = 0x0008;
inline constexpr UINT ODS_FOCUS = 0x0010;

struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
using LPNMHDR = NMHDR*;

// CTLCOLOR kinds, the offset of each WM_CTLCOLOR... message from WM_CTLCOLORMSGBOX.
inline constexpr UINT CTLCOLOR_MSGBOX = 0;
inline constexpr UINT CTLCOLOR_EDIT = 1;
inline constexpr UINT CTLCOLOR_LISTBOX = 2;
inline constexpr UINT CTLCOLOR_BTN = 3;
inline constexpr UINT CTLCOLOR_DLG = 4;
inline constexpr UINT CTLCOLOR_SCROLLBAR = 5;
inline constexpr UINT CTLCOLOR_STATIC = 6;

// A dialog window's extra bytes: the message result, the dialog procedure, the user value.
inline constexpr int DLGWINDOWEXTRA = 30;

using DLGPROC = INT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

namespace hh {

// One control of a dialog template. Positions and sizes are dialog units.
struct DialogItemTemplate {
    std::u16string className; // "BUTTON", "EDIT", "STATIC", ... or a registered class
    int id = 0;
    std::u16string text; // "#129" names a resource id (a static's bitmap)
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    DWORD style = WS_VISIBLE;
    DWORD exStyle = 0;
};

// A dialog template, as programs keep it in their resources (type RT_DIALOG).
struct DialogTemplate {
    UINT id = 0;
    std::u16string caption;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    DWORD exStyle = 0;
    // With a face name the dialog and its controls use that font, and dialog units follow
    // from it; without one, from the system font.
    std::u16string fontFace;
    WORD pointSize = 8;
    std::vector<DialogItemTemplate> items;
};

// The template of a module's resources, or nullptr.
const DialogTemplate* FindDialogTemplate(HINSTANCE instance, LPCWSTR name);

// Runs the modal loop of a dialog that already exists: the owner is disabled until the dialog
// ends (when it was enabled), every message of the thread is dispatched meanwhile (the
// dialog's keys through IsDialogMessageW), onIdle runs each time the queue has emptied. The
// loop ends with EndDialog, when the dialog window goes (result -1), on WM_QUIT (reposted,
// result -1) or when the process ends (ProcessEnded passes through). preTranslate, when set,
// sees each message first and may take it.
INT_PTR RunModalDialog(HWND dialog, HWND owner, const std::function<void()>& onIdle,
                       const std::function<bool(MSG&)>& preTranslate = nullptr);
// Whether EndDialog was called for a dialog; its result through result.
bool IsDialogEnded(HWND dialog, INT_PTR* result);
// Pixels of one dialog unit's horizontal and vertical base (4 and 8 dialog units).
bool GetDialogUnits(HWND dialog, int* baseX, int* baseY);

} // namespace hh

using DLGTEMPLATE = hh::DialogTemplate;
using LPCDLGTEMPLATEW = const hh::DialogTemplate*;
using LPCDLGTEMPLATE = LPCDLGTEMPLATEW;

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent,
                                DLGPROC proc, LPARAM initParam);
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc,
                        LPARAM initParam);
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent,
                                DLGPROC proc, LPARAM initParam);
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc,
                        LPARAM initParam);
BOOL EndDialog(HWND dialog, INT_PTR result);
// The window procedure of the class "Dialog": the dialog procedure first, then the dialog
// manager's own handling (default button, WM_CLOSE as IDCANCEL, focus keeping).
LRESULT CALLBACK DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessageW(HWND dialog, LPMSG msg);

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
// The desktop's ANSI form: the text is in the ANSI code page.
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int maxCount);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
BOOL MapDialogRect(HWND dialog, LPRECT rect);
LONG GetDialogBaseUnits();
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

inline HWND CreateDialogIndirectParam(HINSTANCE i, LPCDLGTEMPLATEW t, HWND p, DLGPROC d, LPARAM l) {
    return CreateDialogIndirectParamW(i, t, p, d, l);
}
inline HWND CreateDialogParam(HINSTANCE i, LPCWSTR t, HWND p, DLGPROC d, LPARAM l) {
    return CreateDialogParamW(i, t, p, d, l);
}
inline HWND CreateDialog(HINSTANCE i, LPCWSTR t, HWND p, DLGPROC d) {
    return CreateDialogParamW(i, t, p, d, 0);
}
inline INT_PTR DialogBoxIndirectParam(HINSTANCE i, LPCDLGTEMPLATEW t, HWND p, DLGPROC d, LPARAM l) {
    return DialogBoxIndirectParamW(i, t, p, d, l);
}
inline INT_PTR DialogBoxParam(HINSTANCE i, LPCWSTR t, HWND p, DLGPROC d, LPARAM l) {
    return DialogBoxParamW(i, t, p, d, l);
}
inline INT_PTR DialogBox(HINSTANCE i, LPCWSTR t, HWND p, DLGPROC d) {
    return DialogBoxParamW(i, t, p, d, 0);
}
inline LRESULT DefDlgProc(HWND d, UINT m, WPARAM w, LPARAM l) {
    return DefDlgProcW(d, m, w, l);
}
inline BOOL IsDialogMessage(HWND d, LPMSG m) {
    return IsDialogMessageW(d, m);
}
inline LRESULT SendDlgItemMessage(HWND d, int id, UINT m, WPARAM w, LPARAM l) {
    return SendDlgItemMessageW(d, id, m, w, l);
}
inline BOOL SetDlgItemText(HWND d, int id, LPCWSTR t) {
    return SetDlgItemTextW(d, id, t);
}
inline UINT GetDlgItemText(HWND d, int id, LPWSTR t, int n) {
    return GetDlgItemTextW(d, id, t, n);
}
