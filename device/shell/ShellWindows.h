// The window classes of the device's shell: the taskbar, the input panel and its button.
#pragma once

#include "platform/platform.h"

namespace hh {

// Registers the class of each shell window on the calling (shell) thread.
void RegisterTaskbarClass();
void RegisterInputPanelClasses();
// Registers one of them, with a system colour for its background.
void RegisterShellClass(LPCWSTR name, WNDPROC proc, int backgroundColour);

} // namespace hh
