// What the common controls share beyond the standard controls' pieces: their window
// procedures, registration and WM_NOTIFY to the parent. Internal to the platform.
#pragma once

#include "platform/commctrl/CommonControls.h"
#include "platform/user/ControlsInternal.h"

namespace hh::commctrl {

LRESULT CALLBACK ProgressProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TrackbarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK UpDownProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TabProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TreeViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ToolbarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ToolTipProc(HWND, UINT, WPARAM, LPARAM);

// Registers the classes of this file's controls for every process; later calls do nothing.
void RegisterCommonControlClasses();

// Fills the header and sends WM_NOTIFY to the control's parent; the parent's answer.
LRESULT SendNotify(HWND control, UINT code, NMHDR* header);
inline LRESULT SendNotify(HWND control, UINT code) {
    NMHDR header{};
    return SendNotify(control, code, &header);
}

} // namespace hh::commctrl
