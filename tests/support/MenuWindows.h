// The windows of the popup menus that are open on the screen, for tests that look at a menu
// while it is being tracked.
#pragma once

#include "platform/platform.h"

#include <string>
#include <vector>

namespace hh::test {

// The visible popup-menu windows, in the window list's order.
inline std::vector<HWND> OpenMenuWindows() {
    std::vector<HWND> found;
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            WCHAR name[32] = {};
            GetClassNameW(w, name, 32);
            if (std::u16string(name) == hh::user::kPopupMenuClass && IsWindowVisible(w))
                reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace hh::test
