// Reviewed pictures of a program's window: what the screen shows of it, compared with a PNG
// under tests/golden/.
#pragma once

#include "platform/gdi/GdiInternal.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace afxtest {

inline void ExpectWindowGolden(const std::string& name, HWND window) {
    RECT area{};
    GetWindowRect(window, &area);
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(hh::gdi::ReadSurfaceRGB(*hh::gdi::Screen(), area, rgb));
    hh::test::ExpectMatchesGolden(name, area.right - area.left, area.bottom - area.top, rgb);
}

} // namespace afxtest
