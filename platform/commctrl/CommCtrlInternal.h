// What the common controls share inside the platform: their window procedures and the
// header's height, which the list view lays itself out with.
#pragma once

#include "platform/kernel/Types.h"

namespace hh::commctrl {

LRESULT CALLBACK HeaderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The height of a header with its font: one line of text and its margins.
int HeaderHeight(HWND header);

// Registers the list view and header classes for every process.
void RegisterListControls();

} // namespace hh::commctrl
