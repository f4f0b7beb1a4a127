// Renders per second of each of the eight chart types at zoom levels 0 and 3 on the largest
// matrix the chart program holds (27 series of 37 categories, 999 values; the pie shows one
// series over the 37 categories), with the navigator shown at zoom 3 so that its image is made,
// and exports per second (RenderExportBitmap and CreateFromBitmap), each printed beside the rate
// of a memset of the 542 x 432 16-bit chart canvas in the same run: the ratio says how many
// canvas-sized memory fills one render or export costs.
#include "bench/support/Timing.h"
#include "chart/app/resources/ChartResources.h"
#include "chart/engine/DibImage.h"
#include "chart/engine/Renderer.h"
#include "chart/engine/ZoomNavigator.h"
#include "platform/gdi/GdiInternal.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using bench::SecondsPerCall;

constexpr int kSeries = 27;
constexpr int kCategories = 37;
constexpr size_t kCanvasBytes = static_cast<size_t>(kCanvasWidth) * kCanvasHeight * 2;

// Values with both signs and every magnitude up to a few hundred.
void FillMatrix(ChartModel& model) {
    model.m_nSeries = kSeries;
    model.m_nCategories = kCategories;
    for (int s = 0; s < kSeries; ++s) {
        for (int c = 0; c < kCategories; ++c)
            model.SetValue(s, c, std::fmod(s * 37.0 + c * 11.0, 300.0) - 60.0);
    }
}

} // namespace

int main() {
    auto module = hh::CreateModule(u"\\Windows\\Plotivanta2.exe", ChartResources());
    HDC windowDC = hh::gdi::CreateSurfaceDC(hh::gdi::Screen(), POINT{0, 0}, {RECT{0, 0, 240, 320}});
    int result = 0;
    {
        ChartCanvas canvas;
        if (!canvas.Create(windowDC, module->handle)) {
            std::fprintf(stderr, "bench_chart: the chart canvas could not be made\n");
            result = 1;
        } else {
            std::vector<unsigned char> memory(kCanvasBytes);
            const double fill = SecondsPerCall([&] {
                std::memset(memory.data(), static_cast<int>(memory[7] + 1), memory.size());
            });
            std::printf("memset of the %d x %d canvas: %.0f per second\n", kCanvasWidth,
                        kCanvasHeight, 1 / fill);
            std::printf("%-12s %5s %14s %18s\n", "type", "zoom", "renders/s", "memsets/render");
            const struct {
                ChartType type;
                const char* name;
            } types[] = {
                {Bars3D, "Bars3D"},         {Lines2D, "Lines2D"}, {Pie, "Pie"},
                {Lines3D, "Lines3D"},       {Bars2D, "Bars2D"},   {PileBars3D, "PileBars3D"},
                {PileBars2D, "PileBars2D"}, {Scatter, "Scatter"}};
            // The navigator is shown while zoomed in, as the chart dialog shows it.
            CZoomNavigator navigator;
            const bool shown = navigator.CreateEx(0, WC_STATIC, nullptr, WS_POPUP | WS_VISIBLE, 132,
                                                  33, 106, 85, nullptr, nullptr);
            for (const auto& t : types) {
                for (int zoom : {0, 3}) {
                    ChartModel model;
                    FillMatrix(model);
                    model.m_chartType = t.type;
                    model.m_nZoom = zoom;
                    model.ApplyZoomSize();
                    canvas.m_pZoomNavigator = zoom == 3 && shown ? &navigator : nullptr;
                    const double render = SecondsPerCall([&] {
                        model.m_bRenderNeeded = 1;
                        RenderChart(model, canvas);
                    });
                    std::printf("%-12s %5d %14.1f %18.1f\n", t.name, zoom, 1 / render,
                                render / fill);
                }
            }
            canvas.m_pZoomNavigator = nullptr;
            if (shown)
                navigator.DestroyWindow();

            std::printf("%-22s %14s %18s\n", "export", "exports/s", "memsets/export");
            for (bool landscape : {false, true}) {
                ChartModel model;
                FillMatrix(model);
                if (landscape) {
                    model.m_bLandscape = 1;
                    model.m_nFullScreen = 50;
                    model.m_chartWidth = 320;
                    model.m_chartHeight = 240;
                    model.m_viewWidth = 320;
                    model.m_viewHeight = 240;
                    model.m_bottomReserve = 15;
                }
                model.m_bRenderNeeded = 1;
                RenderChart(model, canvas);
                CDibImage image;
                const double exported = SecondsPerCall([&] {
                    HBITMAP bitmap = RenderExportBitmap(model, canvas);
                    image.CreateFromBitmap(bitmap, nullptr);
                    DeleteObject(bitmap);
                });
                std::printf("%-22s %14.1f %18.1f\n",
                            landscape ? "landscape (321 x 261)" : "portrait (241 x 261)",
                            1 / exported, exported / fill);
            }
        }
        canvas.Release();
    }
    DeleteDC(windowDC);
    hh::ReleaseModule(module->handle);
    return result;
}
