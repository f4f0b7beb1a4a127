// A chart canvas with a model to render, and the set-ups the renderer's tests share.
#pragma once

#include "chart/engine/Renderer.h"
#include "platform/gdi/GdiInternal.h"
#include "tests/chart/engine/CanvasTestSupport.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace chart::test {

// The chart dialog's window context: a context on the 16-bit screen, whose nearest colours
// the canvas's colour slots take.
inline HDC CreateScreenWindowDC() {
    return hh::gdi::CreateSurfaceDC(hh::gdi::Screen(), POINT{0, 0}, {RECT{0, 0, 240, 320}});
}

// The pixels of a context's top-left width x height, red first, top row first.
inline std::vector<uint8_t> PixelsOf(HDC dc, int width, int height) {
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF p = GetPixel(dc, x, y);
            rgb.push_back(GetRValue(p));
            rgb.push_back(GetGValue(p));
            rgb.push_back(GetBValue(p));
        }
    }
    return rgb;
}

class RenderTest : public CanvasTest {
protected:
    void SetUp() override {
        m_windowDC = CreateScreenWindowDC();
        ASSERT_TRUE(m_canvas.Create(m_windowDC, m_resources.Handle()));
    }
    // Fills the matrix series by series: the first `categories` values are series 0.
    void SetValues(int series, int categories, const std::vector<double>& values) {
        m_model.m_nSeries = series;
        m_model.m_nCategories = categories;
        for (int i = 0; i < kMaxValues; ++i)
            m_model.m_values[i] = 0;
        for (size_t i = 0; i < values.size(); ++i)
            m_model.m_values[i] = values[i];
    }
    // Applies a user scale as the scale bar does: the values are saved, then clamped.
    void UseUserScale(double bottom, double top) {
        for (int i = 0; i < kMatrixCopyCount; ++i)
            m_model.m_savedValues[i] = m_model.m_values[i];
        m_model.m_bUserScale = 1;
        m_model.m_userMin = bottom;
        m_model.m_userMax = top;
        ClampValuesToScale(m_model);
    }
    void UseLandscape() {
        m_model.m_bLandscape = 1;
        m_model.m_nZoom = 0;
        m_model.m_nFullScreen = 50;
        m_model.m_chartWidth = 320;
        m_model.m_chartHeight = 240;
        m_model.m_viewWidth = 320;
        m_model.m_viewHeight = 240;
        m_model.m_bottomReserve = 15;
    }
    void UseZoom(int zoom) {
        m_model.m_nZoom = zoom;
        m_model.ApplyZoomSize();
    }
    RenderScale Render() {
        RenderScale scale;
        m_model.m_bRenderNeeded = 1;
        RenderChart(m_model, m_canvas, &scale);
        return scale;
    }
    COLORREF Pixel(int x, int y) const { return GetPixel(m_canvas.m_chartDC, x, y); }
};

} // namespace chart::test
