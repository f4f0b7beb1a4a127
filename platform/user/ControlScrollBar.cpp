#include "platform/user/ControlsInternal.h"

#include <algorithm>

namespace hh::user {
namespace {

int ArrowHeight(const RECT& area) {
    return std::min<int>(kControlBarWidth, (area.bottom - area.top) / 2);
}

} // namespace

void PaintControlScrollBar(HDC dc, const RECT& area, int top, int count, int visible) {
    FillTrack(dc, area, GetSysColorBrush(COLOR_SCROLLBAR));
    int height = area.bottom - area.top;
    int arrow = ArrowHeight(area);
    RECT up{area.left, area.top, area.right, area.top + arrow};
    RECT down{area.left, area.bottom - arrow, area.right, area.bottom};
    DrawButtonFace(dc, up, false, false);
    DrawButtonFace(dc, down, false, false);
    DrawArrow(dc, up, Arrow::Up, GetSysColor(COLOR_BTNTEXT));
    DrawArrow(dc, down, Arrow::Down, GetSysColor(COLOR_BTNTEXT));
    int track = height - 2 * arrow;
    if (count <= visible || track < 8)
        return;
    int thumb = std::max(8, track * visible / count);
    int range = count - visible;
    int y = up.bottom + (track - thumb) * std::min(top, range) / range;
    DrawButtonFace(dc, RECT{area.left, y, area.right, y + thumb}, false, false);
}

int TopAfterBarTap(const RECT& area, POINT p, int top, int visible) {
    int arrow = ArrowHeight(area);
    if (p.y < area.top + arrow)
        return top - 1;
    if (p.y >= area.bottom - arrow)
        return top + 1;
    if (p.y < (area.top + area.bottom) / 2)
        return top - visible;
    return top + visible;
}

} // namespace hh::user
