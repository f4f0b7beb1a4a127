// The chart window's painting: the visible part of the canvas composed with the title bar, the
// tool strip, the pie line and the bottom strip, copied into the window; the navigator move
// and the pan compose the chart area alone. Also the colours of the title label and the note,
// the divider marker and the return to full screen after a size change.
#include "chart/app/ChartDlg.h"

#include "chart/app/ChartDlgCommands.h"
#include "chart/app/MarkerShape.h"
#include "chart/engine/Landscape.h"
#include "chart/engine/Renderer.h"

#include <algorithm>

namespace {

constexpr COLORREF kKeyColor = 0x00FF00;
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
constexpr int kIconCell = 18;
// The icon cell of bitmap 180 for each chart type (index ChartType - 1).
constexpr int kTypeIconCells[8] = {3, 8, 9, 7, 4, 5, 6, 22};
constexpr const WCHAR* kUnderline = u"________";

int TypeIconCell(ChartType type) {
    int index = static_cast<int>(type) - 1;
    return index >= 0 && index < 8 ? kTypeIconCells[index] : 2;
}

void DrawTextIn(HDC dc, const CString& text, int left, int top, int right, int bottom,
                UINT format) {
    RECT box{left, top, right, bottom};
    ::DrawTextW(dc, text, text.GetLength(), &box, format);
}

} // namespace

CString CChartDlg::PieLineText() const {
    CString text = m_model.GetLabel(kSeriesLabel, m_model.m_nPieSeries);
    text += u"  ";
    text += FormatNumber(m_model.m_nPieSeries + 1);
    text += u"/";
    text += FormatNumber(m_model.m_nSeries);
    return text;
}

int CChartDlg::PieUnderlineChars() const {
    CString kn = FormatNumber(m_model.m_nPieSeries + 1) + u"/" + FormatNumber(m_model.m_nSeries);
    return std::min(kn.GetLength() + 1, 8);
}

void CChartDlg::DrawPieLine(HDC dc, RECT box, int underlineChars) {
    CString text = PieLineText();
    DrawLabel(m_model, dc, text, text.GetLength(), &box, DT_RIGHT);
    RECT under = box;
    under.right += 2;
    DrawLabel(m_model, dc, kUnderline, underlineChars, &under, DT_RIGHT);
}

void CChartDlg::DrawStripTexts(HDC dc, int top) {
    const ChartModel& m = m_model;
    ::BitBlt(dc, 0, top, kScreenWidth, 18, m_canvas.m_stripDC, 0, 0, SRCCOPY);
    ::TransparentImage(dc, 210, top, 18, 16, m_canvas.m_menuIconsDC,
                       kIconCell * TypeIconCell(m.m_chartType), 0, 18, 16, kKeyColor);
    int view = std::clamp(static_cast<int>(m.m_tableView), 0, 5);
    int type = std::clamp(static_cast<int>(m.m_chartType) - 1, 0, 7);
    DrawTextIn(dc, m.m_tableViewNames[view], 29, top + 3, 160, top + 19, DT_LEFT);
    DrawTextIn(dc, m.m_typeNames[type], 50, top + 3, 205, top + 19, DT_RIGHT);
}

void CChartDlg::ClampScroll() {
    ChartModel& m = m_model;
    m.m_scrollX = std::max(m.m_scrollX, static_cast<int>(m.m_viewWidth - m.m_chartWidth));
    m.m_scrollY = std::max(
        m.m_scrollY, static_cast<int>(m.m_viewHeight - m.m_chartHeight - m.m_bottomReserve + 35));
    m.m_scrollX = std::min(m.m_scrollX, 0);
    m.m_scrollY = std::min(m.m_scrollY, 0);
}

void CChartDlg::UpdateNavigatorRect() {
    const ChartModel& m = m_model;
    m_navigator.m_left = -100.0 * m.m_scrollX / m.m_chartWidth;
    m_navigator.m_top = -80.0 * m.m_scrollY / (m.m_chartHeight - 35 + 12);
    m_navigator.m_width = 24000.0 / m.m_chartWidth;
    m_navigator.m_height =
        80.0 * (m.m_viewHeight - m.m_bottomReserve + 12) / (m.m_chartHeight - 35 + 12);
}

void CChartDlg::OnPaint() {
    ChartModel& m = m_model;
    PAINTSTRUCT paint;
    HDC window = ::BeginPaint(m_hWnd, &paint);
    RenderChart();
    HDC compose = m_canvas.m_composeDC;
    ::SetBkMode(compose, TRANSPARENT);
    ClampScroll();
    HGDIOBJ oldFont = ::SelectObject(compose, m_canvas.m_fontBold);
    int T = static_cast<int>(m.m_viewTop);
    int S = static_cast<int>(m.m_viewHeight + 36 - m.m_bottomReserve);
    if (m.m_bLandscape)
        ::BitBlt(compose, 0, T, kScreenWidth, kScreenHeight, m_canvas.m_chartDC, -m.m_scrollX,
                 -m.m_scrollY, SRCCOPY);
    else
        ::BitBlt(compose, 0, T, kScreenWidth, S, m_canvas.m_chartDC, -m.m_scrollX, -m.m_scrollY,
                 SRCCOPY);
    if (!m.m_bLandscape) {
        ::SetTextColor(compose, 0);
        DrawStripTexts(compose, S);
    }
    if (m.m_nZoom > 0 && m_navigator.IsWindowVisible()) {
        UpdateNavigatorRect();
        m_navigator.Invalidate(FALSE);
    }
    if (!m.m_bLandscape) {
        ::TransparentImage(compose, 1, T + 1, 112, 16, m_canvas.m_toolIconsDC, 0, 0, 112, 16,
                           kKeyColor);
        ::SetTextColor(compose, m_canvas.m_textColor);
        DrawTextIn(compose, m.m_strName, 120, 19, 237, 35, DT_RIGHT);
        ::SetTextColor(compose, 0);
    }
    ::SelectObject(compose, oldFont);
    if (m.m_chartType == Pie) {
        COLORREF old = ::SetTextColor(compose, m_canvas.m_textColor == kTextOnDark
                                                   ? kTextOnDark
                                                   : ::GetNearestColor(compose, 0xBB0000));
        int underline = PieUnderlineChars();
        HGDIOBJ pieFont = ::SelectObject(compose, m.m_bLandscape ? m_canvas.m_fontDownBold
                                                                 : m_canvas.m_fontLabelBold);
        DrawPieLine(compose,
                    m.m_bLandscape ? RECT{200, 225, 315, 238} : RECT{100, S - 15, 235, S - 2},
                    underline);
        ::SelectObject(compose, pieFont);
        ::SetTextColor(compose, old);
    }
    ::SetBkMode(compose, OPAQUE);
    m_tiltSlider.ShowWindow(m.m_chartType == Pie && !m.m_bLandscape ? SW_SHOW : SW_HIDE);
    if (m.m_bLandscape) {
        ::BitBlt(window, 0, T, kScreenWidth, kScreenHeight, compose, -m.m_scrollX, -m.m_scrollY,
                 SRCCOPY);
    } else {
        HGDIOBJ titleFont = ::SelectObject(window, m_canvas.m_fontTitle);
        int oldMode = ::SetBkMode(window, TRANSPARENT);
        ::BitBlt(window, 0, 0, kScreenWidth, 20, m_canvas.m_titleBarDC, 0, 0, SRCCOPY);
        COLORREF oldColor = ::SetTextColor(window, 0xFFFFFF);
        DrawTextIn(window, m.m_strTitle, 0, 2, 240, 20, DT_CENTER);
        ::SetTextColor(window, oldColor);
        ::SetBkMode(window, oldMode);
        ::SelectObject(window, titleFont);
        ::BitBlt(window, 0, T, kScreenWidth, S, compose, 0, T, SRCCOPY);
    }
    ::EndPaint(m_hWnd, &paint);
}

BOOL CChartDlg::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CChartDlg::ComposeChartArea() {
    ChartModel& m = m_model;
    HDC window = ::GetDC(m_hWnd);
    HDC compose = m_canvas.m_composeDC;
    int H = static_cast<int>(m.m_viewHeight);
    int S = static_cast<int>(m.m_viewHeight + 36 - m.m_bottomReserve);
    ::BitBlt(compose, 0, 0, kScreenWidth, H, m_canvas.m_chartDC, -m.m_scrollX, -m.m_scrollY,
             SRCCOPY);
    ::SetBkMode(compose, TRANSPARENT);
    HGDIOBJ oldFont = ::SelectObject(compose, m_canvas.m_fontBold);
    if (!m.m_bLandscape) {
        ::SetTextColor(compose, 0);
        DrawStripTexts(compose, S - 20);
        ::TransparentImage(compose, 1, 1, 112, 16, m_canvas.m_toolIconsDC, 0, 0, 112, 16,
                           kKeyColor);
        ::SetTextColor(compose, m_canvas.m_textColor);
        DrawTextIn(compose, m.m_strName, 120, -1, 237, 15, DT_RIGHT);
    }
    ::SelectObject(compose, oldFont);
    if (m.m_chartType == Pie && !m.m_bLandscape) {
        HGDIOBJ pieFont = ::SelectObject(compose, m_canvas.m_fontLabelBold);
        DrawPieLine(compose, RECT{100, S - 35, 235, S - 22}, 4);
        ::SelectObject(compose, pieFont);
        ::SetTextColor(compose, 0);
    }
    ::SetBkMode(compose, OPAQUE);
    ::BitBlt(window, 0, static_cast<int>(m.m_viewTop), kScreenWidth, H, compose, 0, 0, SRCCOPY);
    ::ReleaseDC(m_hWnd, window);
}

HBRUSH CChartDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    HBRUSH brush = CDialog::OnCtlColor(dc, control, kind);
    int id = control ? control->GetDlgCtrlID() : 0;
    if (id == IDC_TITLE_LABEL) {
        dc->SetBkColor(0xFF0000);
        dc->SetTextColor(0xFFFFFF);
        return m_canvas.m_titleBrush;
    }
    if (id == IDC_NOTE) {
        dc->SetBkColor(0x55FFFF);
        dc->SetTextColor(0);
        return m_canvas.m_noteBrush;
    }
    return brush;
}

void CChartDlg::DrawDividerMarker(int y) {
    HDC dc = ::GetDC(m_hWnd);
    DrawMarkerShape(dc, 120, y, true);
    ::ReleaseDC(m_hWnd, dc);
}

void CChartDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (m_model.m_nFullScreen == 50 && cy < 310) {
        ::SHSipPreference(m_hWnd, SIP_FORCEDOWN);
        CoverScreen();
        m_model.m_bRenderNeeded = 0;
        Invalidate(TRUE);
    }
}
