// The scroll bar that controls draw inside their own client area (a window has no frame to
// hold one): two arrow buttons and a thumb sized by the part of the rows that shows.
#include "platform/user/ControlsInternal.h"

#include <algorithm>

namespace hh::user {
namespace {

constexpr int kMinThumb = 8;

struct BarGeometry {
    int arrow = 0;
    int track = 0;      // between the arrows
    int thumbStart = 0; // from the area's top
    int thumbSize = 0;  // 0 when everything shows
};

BarGeometry Measure(const RECT& area, int top, int count, int visible) {
    BarGeometry g;
    int height = area.bottom - area.top;
    g.arrow = std::min(kScrollBarWidth, height / 2);
    g.track = height - 2 * g.arrow;
    if (count <= visible || g.track < kMinThumb)
        return g;
    g.thumbSize = std::max(kMinThumb, g.track * visible / count);
    int range = count - visible;
    g.thumbStart = g.arrow + (g.track - g.thumbSize) * std::clamp(top, 0, range) / range;
    return g;
}

} // namespace

RECT VerticalBarArea(const RECT& inner) {
    return RECT{inner.right - kScrollBarWidth, inner.top, inner.right, inner.bottom};
}

void PaintVerticalBar(HDC dc, const RECT& area, int top, int count, int visible) {
    FillTrack(dc, area, GetSysColorBrush(COLOR_SCROLLBAR));
    BarGeometry g = Measure(area, top, count, visible);
    RECT up{area.left, area.top, area.right, area.top + g.arrow};
    RECT down{area.left, area.bottom - g.arrow, area.right, area.bottom};
    DrawButtonFace(dc, up, false, false);
    DrawButtonFace(dc, down, false, false);
    DrawArrow(dc, up, Arrow::Up, GetSysColor(COLOR_BTNTEXT));
    DrawArrow(dc, down, Arrow::Down, GetSysColor(COLOR_BTNTEXT));
    if (g.thumbSize == 0)
        return;
    int y = area.top + g.thumbStart;
    DrawButtonFace(dc, RECT{area.left, y, area.right, y + g.thumbSize}, false, false);
}

int PressVerticalBar(const RECT& area, int top, int count, int visible, POINT p,
                     VerticalBarDrag& drag) {
    BarGeometry g = Measure(area, top, count, visible);
    int at = p.y - area.top;
    drag.dragging = false;
    if (at < g.arrow)
        return top - 1;
    if (at >= g.arrow + g.track)
        return top + 1;
    if (g.thumbSize == 0)
        return top;
    if (at < g.thumbStart)
        return top - visible;
    if (at >= g.thumbStart + g.thumbSize)
        return top + visible;
    drag.dragging = true;
    drag.grabOffset = at - g.thumbStart;
    return top;
}

int DragVerticalBar(const RECT& area, int count, int visible, POINT p,
                    const VerticalBarDrag& drag) {
    BarGeometry g = Measure(area, 0, count, visible);
    int room = g.track - g.thumbSize;
    int range = count - visible;
    if (room <= 0 || range <= 0)
        return 0;
    int offset = std::clamp(static_cast<int>(p.y - area.top) - drag.grabOffset - g.arrow, 0, room);
    // Rounded to the nearest row.
    return (offset * range + room / 2) / room;
}

} // namespace hh::user
