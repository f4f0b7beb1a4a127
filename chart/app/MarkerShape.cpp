#include "chart/app/MarkerShape.h"

void DrawMarkerShape(HDC dc, int x, int y, bool closedTips) {
    const int old = SetROP2(dc, R2_NOT);
    Rectangle(dc, x, y - 7, x + 1, y + 8);
    Rectangle(dc, x - 8, y - 2, x + 8, y + 3);
    Rectangle(dc, -1, y, 242, y + 1);
    const POINT up[3] = {{x - 2, y - 5}, {x, y - 7}, {x + 3, y - 4}};
    const POINT down[3] = {{x - 2, y + 5}, {x, y + 7}, {x + 3, y + 4}};
    if (closedTips) {
        Polygon(dc, up, 3);
        Polygon(dc, down, 3);
    } else {
        Polyline(dc, up, 3);
        Polyline(dc, down, 3);
    }
    SetROP2(dc, old);
}
