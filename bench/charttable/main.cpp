// Drawings per second of a full Data Sheet page (8 columns of 11 rows) into the table grid,
// and drag steps per second of the table view (composing the visible part with its frozen
// header and column and copying it to the window, no cell drawn again), each printed beside
// the rate of a memset of the 650 x 220 8-bit grid in the same run.
#include "bench/support/Timing.h"
#include "chart/app/TableView.h"
#include "chart/app/resources/ChartResources.h"
#include "chart/engine/TableGrid.h"
#include "platform/gdi/GdiInternal.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using bench::SecondsPerCall;

void FillMatrix(ChartModel& model) {
    model.m_nSeries = 27;
    model.m_nCategories = 37;
    for (int s = 0; s < model.m_nSeries; ++s)
        for (int c = 0; c < model.m_nCategories; ++c)
            model.SetValue(s, c, s * 1234.5 + c * 0.25);
}

} // namespace

int main() {
    auto module = hh::CreateModule(u"\\Windows\\Plotivanta2.exe", ChartResources());
    HDC windowDC = hh::gdi::CreateSurfaceDC(hh::gdi::Screen(), POINT{0, 0}, {RECT{0, 0, 240, 320}});
    int result = 0;
    {
        ChartCanvas canvas;
        CTableView view;
        if (!canvas.Create(windowDC, module->handle) ||
            !view.CreateEx(0, WC_STATIC, nullptr, WS_POPUP | WS_VISIBLE, 0, 170, kTableViewWidth,
                           kTableViewHeight, nullptr, nullptr)) {
            std::fprintf(stderr,
                         "bench_charttable: the canvas or the table view could not be made\n");
            result = 1;
        } else {
            std::vector<unsigned char> memory(static_cast<size_t>(kGridWidth) * kGridHeight);
            const double fill = SecondsPerCall([&] {
                std::memset(memory.data(), static_cast<int>(memory[7] + 1), memory.size());
            });
            std::printf("memset of the %d x %d grid: %.0f per second\n", kGridWidth, kGridHeight,
                        1 / fill);

            ChartModel model;
            FillMatrix(model);
            TableState table;
            GridRequest request;
            BuildTablePage(model, table, TableDataSheet, module->handle, request);
            GridLayout layout;
            const double paint =
                SecondsPerCall([&] { layout = PaintTableGrid(model, table, canvas, request); });
            std::printf("%-28s %12.1f per second %10.1f memsets each\n", "Data Sheet page drawn",
                        1 / paint, paint / fill);

            view.m_hComposeDC = canvas.m_tableWorkDC;
            view.ShowGrid(canvas.m_gridDC, layout);
            SendMessageW(view.m_hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(120, 100));
            int step = 0;
            const double drag = SecondsPerCall([&] {
                // Back and forth across the whole grid.
                const int x = (step++ % 2) ? 120 : -400;
                SendMessageW(view.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, 60));
            });
            SendMessageW(view.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(120, 100));
            std::printf("%-28s %12.1f per second %10.1f memsets each\n", "drag step", 1 / drag,
                        drag / fill);
            view.DestroyWindow();
        }
        canvas.Release();
    }
    DeleteDC(windowDC);
    hh::ReleaseModule(module->handle);
    return result;
}
