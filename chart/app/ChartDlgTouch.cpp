// The chart window's stylus handling: a press is tried against the fixed zones (the list, the
// pie line, the title, the bottom strip with its divider handle, the tool strip, the axis
// titles and, in landscape, the three buttons) and otherwise against the drawn values, which
// shows a value tip or starts panning; moving pans or drags the divider, lifting ends both.
#include "chart/app/ChartDlg.h"

#include "chart/app/ChartDlgCommands.h"
#include "chart/app/ChartIds.h"
#include "chart/app/GraphicDefinition.h"
#include "chart/engine/Renderer.h"
#include "chart/engine/TablePages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr UINT kDragEndDelay = 100;

// The landscape buttons go through the types in this order.
constexpr UINT kTypeCycle[8] = {ID_TYPE_BARS3D,     ID_TYPE_BARS2D, ID_TYPE_LINES3D,
                                ID_TYPE_LINES2D,    ID_TYPE_PIE,    ID_TYPE_PILEBARS3D,
                                ID_TYPE_PILEBARS2D, ID_TYPE_SCATTER};

UINT CycledType(ChartType type, int step) {
    UINT current = TypeMenuId(type);
    for (int i = 0; i < 8; ++i)
        if (kTypeCycle[i] == current)
            return kTypeCycle[(i + step + 8) % 8];
    return kTypeCycle[0];
}

bool Inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// A rectangle of the portrait canvas as the landscape canvas has it.
RECT Turned(const ChartModel& m, RECT r) {
    if (!m.m_bLandscape)
        return r;
    return RECT{240 - r.bottom, r.left, 240 - r.top, r.right};
}

RECT Square(int cx, int cy, int half) {
    return RECT{cx - half, cy - half, cx + half, cy + half};
}

} // namespace

CString CChartDlg::ValueTipText(int x, int y) {
    ChartModel& m = m_model;
    double T = m.m_viewTop;
    POINT p{x - m.m_scrollX, static_cast<int>(y - m.m_scrollY - T)};
    CString text;
    double savedReserve = m.m_bottomReserve;
    if (m.m_nZoom > 0)
        m.m_bottomReserve = 35;
    double W = m.m_chartWidth, Hc = m.m_chartHeight, L = m.m_valueLabelWidth,
           M = m.m_axisTitleMargin, R = m.m_bottomReserve;
    double D = m.m_depthByZoom[m.m_nZoom], B = m.m_baselineOffset;
    double range = m.m_valueMax - m.m_valueMin;
    double plotH = Hc - 32 - R - M;
    double y0 = Hc - 2 - R - M + B;
    int n = m.m_nCategories;
    ChartType type = m.m_chartType;
    bool flat = type == Lines2D || type == Bars2D || type == PileBars2D || type == Scatter;
    double cw = n > 0 ? (flat ? (W - 4 - D - (L + 10)) / n : (W - 4 - (D + L + 13)) / n) : 0;
    auto shown = [&](int s, int c) {
        return m.m_bUserScale == 1 ? m.GetSavedValue(s, c) : m.GetValue(s, c);
    };
    auto yOf = [&](double v) { return range != 0 ? y0 - v / range * plotH : y0; };
    auto valueText = [&](int s, int c) {
        return m.GetLabel(kSeriesLabel, s) + u"=" + FormatNumber(shown(s, c));
    };

    if (type == Bars3D || type == Bars2D) {
        double bw = cw / (m.m_nSeries + 2);
        m.m_barWidth = bw;
        double gap = static_cast<int>((cw - m.m_nSeries * bw) / 2) + 1;
        for (int c = 0; c < n; ++c) {
            double x0 = static_cast<int>(c * cw);
            for (int s = 0; s < m.m_nSeries; ++s) {
                double v = m.GetValue(s, c);
                RECT r{static_cast<int>(L + s * bw + x0 + gap + 10), 0,
                       static_cast<int>(L + s * bw + x0 + gap + 10 + bw), 0};
                r.top = static_cast<int>(v > 0 ? yOf(v) : y0);
                r.bottom = static_cast<int>(v > 0 ? y0 : yOf(v));
                if (type == Bars3D)
                    r.top -= 5;
                if (Inside(Turned(m, r), p))
                    text = valueText(s, c);
            }
        }
    } else if (type == PileBars3D || type == PileBars2D) {
        double bw = cw / 3;
        double gap = static_cast<int>((cw - bw) / 2) + 1;
        double plotBottom = Hc - 2 - R - M;
        double plotTop = plotBottom - plotH;
        for (int c = 0; c < n; ++c) {
            double x0 = static_cast<int>(c * cw);
            int left = static_cast<int>(L + x0 + gap + 10);
            int right = static_cast<int>(L + x0 + gap + 10 + bw);
            double up = 0, down = 0;
            CString positive, negative;
            for (int s = 0; s < m.m_nSeries; ++s) {
                double v = m.GetValue(s, c);
                double& base = v > 0 ? up : down;
                double a = yOf(base), b = yOf(base + v);
                base += v;
                double top = std::min(a, b), bottom = std::max(a, b);
                if (type == PileBars3D && v > 0)
                    top -= D + 2;
                if (m.m_bUserScale == 1) {
                    top = std::max(top, plotTop);
                    bottom = std::min(bottom, plotBottom);
                }
                RECT r{left, static_cast<int>(top), right, static_cast<int>(bottom)};
                if (Inside(Turned(m, r), p))
                    (v > 0 ? positive : negative) = valueText(s, c);
            }
            if (!positive.IsEmpty())
                text = positive;
            else if (!negative.IsEmpty())
                text = negative;
        }
    } else if (type == Lines2D || type == Lines3D) {
        double bw = std::max(cw / 3, 1.0);
        double gap = static_cast<int>((cw - bw) / 2) + 1;
        for (int c = 0; c < n; ++c) {
            double x0 = static_cast<int>(c * cw);
            for (int s = 0; s < m.m_nSeries; ++s) {
                RECT r = Square(static_cast<int>(bw / 2 + L + gap + x0 + 10),
                                static_cast<int>(yOf(m.GetValue(s, c))), m.m_markerHalf);
                if (Inside(Turned(m, r), p))
                    text = valueText(s, c);
            }
        }
    } else if (type == Scatter) {
        double span = m.m_scatterXMax - m.m_scatterXMin;
        for (int c = 0; c < n; ++c)
            for (int s = 1; s < m.m_nSeries; ++s) {
                double X = m.GetValue(0, c);
                double px = span != 0 ? (X - m.m_scatterXMin) * (W - 4 - D - (L + 10)) / span : 0;
                RECT r = Square(static_cast<int>(px + L + 10),
                                static_cast<int>(yOf(m.GetValue(s, c))), m.m_markerHalf);
                if (!Inside(Turned(m, r), p))
                    continue;
                // Named as the tables name it.
                CString name = ValueSeriesLabel(m, s - 1);
                text = name + u"(" + FormatNumber(shown(0, c)) + u" : " +
                       FormatNumber(shown(s, c)) + u")";
            }
    } else if (type == Pie) {
        int k = static_cast<int>(m.m_pieSliceCount);
        HDC dc = ::GetDC(m_hWnd);
        COLORREF pixel = ::GetPixel(dc, x, y);
        ::ReleaseDC(m_hWnd, dc);
        bool onSlice = false;
        for (int i = 0; i < std::min(k, 45); ++i)
            onSlice = onSlice || pixel == m_canvas.m_sideColor[i];
        double dy, dx;
        if (m.m_bLandscape) {
            dy = (m.m_pieCenterY - (240 - x)) / m.m_pieYScale;
            dx = y - m.m_pieCenterX;
        } else {
            dy = (m.m_pieCenterY - y + m.m_scrollY + T) / m.m_pieYScale;
            dx = x - m.m_scrollX - m.m_pieCenterX;
        }
        if (k >= 1 && onSlice && (dx != 0 || dy != 0)) {
            double angle = std::atan2(dy, dx) * 57.29577951;
            if (angle < 0)
                angle += 360;
            int j = 0;
            while (j < m.m_pieSliceCount && !(m.m_savedValues[j + 1] > angle))
                ++j;
            if (j < m.m_pieSliceCount) {
                double v = m.GetValue(m.m_nPieSeries, j);
                char share[32];
                std::snprintf(share, sizeof share, "%.2f",
                              m.m_pieTotal != 0 ? std::fabs(v) / m.m_pieTotal * 100 : 0.0);
                text = m.GetLabel(kCategoryLabel, j) + u"=(" + CString(share) + u"%) " +
                       FormatNumber(v);
            }
        }
    }
    if (m.m_bShowAxisValues == 1 && type != Pie && type != Scatter && n > 0) {
        int step = n > 100 ? n / 10 + 1 : n / 14 + 1;
        for (int i = step; i <= n; i += step)
            if (i / step < kMaxCategoryLabelRects && Inside(m.m_categoryLabelRects[i / step], p)) {
                text = m.GetLabel(kCategoryLabel, i - 1);
                break;
            }
    }
    m.m_bottomReserve = savedReserve;
    return text;
}

void CChartDlg::ShowValueTip(int x, int y, const CString& text) {
    if (!m_model.m_bLandscape) {
        HDC dc = ::GetDC(m_hTipWnd);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
        ::ReleaseDC(m_hTipWnd, dc);
        int left = x + size.cx >= 241 ? static_cast<int>(m_model.m_viewWidth - size.cx - 3) : x;
        ::MoveWindow(m_hTipWnd, left, y - 20, size.cx - 3, 16, TRUE);
        ::ShowWindow(m_hTipWnd, SW_SHOW);
        ::SetWindowTextW(m_hTipWnd, text);
        return;
    }
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ oldFont = ::SelectObject(dc, m_canvas.m_fontDown);
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = ::SetTextColor(dc, 0);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
    int w = size.cx;
    // The turned text runs down from its origin beside the drawn rectangle.
    POINT origin;
    if (w + y < 321) {
        ::Rectangle(dc, x + 3, y, x + 20, y + w + 2);
        origin = POINT{x + 18, y + 5};
    } else {
        ::Rectangle(dc, x + 3, 320 - w, x + 20, 320);
        origin = POINT{x + 18, 325 - w};
    }
    ::ExtTextOutW(dc, origin.x, origin.y, 0, nullptr, text, text.GetLength(), nullptr);
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
}

void CChartDlg::NextPieSeries() {
    m_model.m_nPieSeries =
        m_model.m_nPieSeries + 1 >= m_model.m_nSeries ? 0 : m_model.m_nPieSeries + 1;
    Draw();
    Invalidate(TRUE);
}

void CChartDlg::ZoomOut() {
    ChartModel& m = m_model;
    if (m.m_chartType == Pie)
        ResetTilt();
    if (m.m_nZoom == 0) {
        m_navigator.ShowWindow(SW_HIDE);
        return;
    }
    if (--m.m_nZoom == 0) {
        m.m_scrollX = m.m_scrollY = 0;
        m_navigator.ShowWindow(SW_HIDE);
    }
    SizeCanvas();
    m_bPanning = 1;
    m.m_bRenderNeeded = 1;
    Invalidate(TRUE);
}

void CChartDlg::ZoomIn() {
    ChartModel& m = m_model;
    m.m_nZoom = std::min(m.m_nZoom + 1, 3);
    SizeCanvas();
    if (m.m_zoomMode != HideAlways)
        m_navigator.ShowWindow(SW_SHOW);
    m_bPanning = 1;
    m.m_bRenderNeeded = 1;
    Invalidate(TRUE);
}

int CChartDlg::PopupBottom() const {
    const ChartModel& m = m_model;
    return static_cast<int>(m.m_viewHeight + (m.m_nFullScreen ? 36 : 63) - m.m_bottomReserve);
}

void CChartDlg::OpenTablePopup(int) {
    CMenu* tables = m_menuPopups.GetSafeHmenu() ? m_menuPopups.GetSubMenu(0) : nullptr;
    if (!tables)
        return;
    static const UINT kViews[6] = {ID_TABLE_SERIES, ID_TABLE_SERIES_STATS, ID_TABLE_DATA_SHEET,
                                   ID_TABLE_INFO,   ID_TABLE_CATEGORIES,   ID_TABLE_CATEG_STATS};
    for (UINT id : kViews)
        tables->CheckMenuItem(id, MF_BYCOMMAND | MF_UNCHECKED);
    int view = std::clamp(static_cast<int>(m_model.m_tableView), 0, 5);
    tables->CheckMenuItem(kViews[view], MF_BYCOMMAND | MF_CHECKED);
    tables->TrackPopupMenu(TPM_BOTTOMALIGN, 24, PopupBottom(), this);
}

void CChartDlg::OpenOptionsPopup(int x, int y) {
    CMenu* options = m_menuPopups.GetSafeHmenu() ? m_menuPopups.GetSubMenu(1) : nullptr;
    if (!options)
        return;
    const ChartModel& m = m_model;
    auto mark = [&](UINT id, bool on) {
        options->CheckMenuItem(id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    };
    mark(ID_SERIES_ROWS_POPUP, m.m_bSeriesInRows != 0);
    mark(ID_SERIES_COLUMNS_POPUP, m.m_bSeriesInRows == 0);
    static const UINT kTypes[8] = {
        ID_TYPE_BARS3D_POPUP, ID_TYPE_LINES2D_POPUP, ID_TYPE_PIE_POPUP,    ID_TYPE_LINES3D_POPUP,
        ID_TYPE_BARS2D_POPUP, ID_TYPE_PILE3D_POPUP,  ID_TYPE_PILE2D_POPUP, ID_TYPE_SCATTER_POPUP};
    for (int i = 0; i < 8; ++i)
        mark(kTypes[i], static_cast<int>(m.m_chartType) == i + 1);
    mark(ID_SERIES_LABELS_YES_POPUP, m.m_bSeriesLabels != 0);
    mark(ID_SERIES_LABELS_NOT_POPUP, m.m_bSeriesLabels == 0);
    mark(ID_CATEG_LABELS_YES_POPUP, m.m_bCategLabels != 0);
    mark(ID_CATEG_LABELS_NOT_POPUP, m.m_bCategLabels == 0);
    mark(ID_SHOW_GRID_POPUP, m.m_bShowGridLines != 0);
    mark(ID_SHOW_VALUES_POPUP, m.m_bShowAxisValues != 0);
    mark(ID_SHOW_TITLES_POPUP, m.m_bShowAxisTitles != 0);
    options->TrackPopupMenu(0, x, y, this);
}

void CChartDlg::StartDividerDrag(int y) {
    if (m_dividerDrag != 0)
        return;
    m_dividerDrag = 1;
    SetCapture();
    DrawDividerMarker(y);
    m_model.m_dragY = y;
}

bool CChartDlg::PressOnList(int y) {
    if (!(m_bListShown == 1 && y > 150 && m_model.m_nSelected != -1))
        return false;
    ::ReleaseCapture();
    HideGraphicList();
    return true;
}

// The portrait zones; false when the press goes on to the value hit test.
bool CChartDlg::PressInPortrait(int x, int y) {
    ChartModel& m = m_model;
    double H = m.m_viewHeight, R = m.m_bottomReserve, T = m.m_viewTop;
    bool idle = m.m_entryMode == EntryNone;
    if (m.m_chartType == Pie && y > H + 20 - R && y < H + 34 - R && idle && m.m_nSeries > 1 &&
        x > 215) {
        NextPieSeries();
        return true;
    }
    if (y <= 19) {
        OnTitleLabelClick();
        return true;
    }
    if (y > H + 34 - R && y < H + 54 - R && idle) {
        if (x < 15) {
            StartDividerDrag(y);
            return true;
        }
        if (x > 215 && x < 240) {
            if (m_pBarMenu)
                if (CMenu* types = m_pBarMenu->GetSubMenu(3))
                    types->TrackPopupMenu(TPM_BOTTOMALIGN, 150, PopupBottom(), this);
            return true;
        }
        if (x > 15 && x < 114) {
            OpenTablePopup(y);
            return true;
        }
    }
    if (y >= T && y <= T + 16 && idle) {
        if (x > 150 && x < 240) {
            m.m_entryMode = EntryName;
            BeginEntry();
        } else if (x < 16) {
            ZoomOut();
        } else if (x > 16 && x < 32) {
            ZoomIn();
        } else if (x > 80 && x < 96) {
            PostMessage(WM_COMMAND, ID_OPEN_GRAPHIC, 0);
        } else if (x > 48 && x < 64) {
            PostMessage(WM_COMMAND, ID_LANDSCAPE, 0);
        } else if (x > 96 && x < 112) {
            SaveGraphic();
        } else if (x > 64 && x < 80) {
            OpenOptionsPopup(x, y);
        } else if (x > 32 && x < 48) {
            if (m.m_nFullScreen)
                LeaveFullScreen();
            else
                PostMessage(WM_COMMAND, ID_FULL_SCREEN, 0);
        }
        return true;
    }
    if (idle && m.m_bShowAxisTitles == 1 && m.m_chartType != Pie) {
        POINT p{x - m.m_scrollX, static_cast<int>(y - m.m_scrollY - T)};
        double Rz = m.m_nZoom > 0 ? 35 : R;
        RECT yTitle{0, static_cast<int>(m.m_yTitleTop - T), 12, m.m_yTitleTop + m.m_yTitleHeight};
        RECT xTitle{m.m_xTitleLeft, static_cast<int>(m.m_chartHeight - Rz), m.m_xTitleRight,
                    static_cast<int>(m.m_chartHeight - Rz + 12)};
        if (Inside(yTitle, p) || Inside(xTitle, p)) {
            m.m_entryMode = Inside(yTitle, p) ? EntryAxisYTitle : EntryAxisXTitle;
            BeginEntry();
            return true;
        }
    }
    return false;
}

bool CChartDlg::PressInLandscape(int x, int y) {
    ChartModel& m = m_model;
    if (x > 222) {
        if (y > 304) {
            PostMessage(WM_COMMAND, ID_LANDSCAPE, 0);
            return true;
        }
        if (y > 284) {
            PostMessage(WM_COMMAND, CycledType(m.m_chartType, 1), 0);
            return true;
        }
        if (y > 268) {
            PostMessage(WM_COMMAND, CycledType(m.m_chartType, -1), 0);
            return true;
        }
    }
    if (m.m_chartType == Pie && y >= 286 && y <= 314 && m.m_nSeries >= 2 && x <= 15) {
        NextPieSeries();
        return true;
    }
    return false;
}

void CChartDlg::OnLButtonDown(UINT, CPoint point) {
    int x = point.x, y = point.y;
    m_model.m_tapX = x;
    m_model.m_tapY = y;
    m_model.m_dragY = y;
    if (PressOnList(y))
        return;
    if (m_model.m_bLandscape ? PressInLandscape(x, y) : PressInPortrait(x, y))
        return;
    CString text = ValueTipText(x, y);
    SetCapture();
    if (text.IsEmpty()) {
        m_bPanning = 1;
        if (m_model.m_zoomMode == HideAlways || m_model.m_zoomMode == Automatic)
            m_navigator.ShowWindow(SW_HIDE);
        return;
    }
    m_bPanning = 0;
    ShowValueTip(x, y, text);
}

void CChartDlg::OnMouseMove(UINT, CPoint point) {
    ChartModel& m = m_model;
    if (m.m_nZoom > 0 && m_bPanning == 1) {
        m.m_scrollX += point.x - m.m_tapX;
        m.m_scrollY += point.y - m.m_tapY;
        m.m_tapX = point.x;
        m.m_tapY = point.y;
        ClampScroll();
        ComposeChartArea();
        m_navigator.m_left = -100.0 * m.m_scrollX / m.m_chartWidth;
        m_navigator.m_top = -80.0 * m.m_scrollY / (m.m_chartHeight - 35 + 12);
        HDC dc = ::GetDC(m_navigator.m_hWnd);
        ::BitBlt(m_canvas.m_thumbWorkDC, 0, 0, 100, 80, m_canvas.m_thumbDC, 0, 0, SRCCOPY);
        HPEN pen = ::CreatePen(PS_SOLID, 1, m_canvas.m_textColor);
        HGDIOBJ oldPen = ::SelectObject(m_canvas.m_thumbWorkDC, pen);
        HGDIOBJ oldBrush = ::SelectObject(m_canvas.m_thumbWorkDC, ::GetStockObject(NULL_BRUSH));
        int l = static_cast<int>(m_navigator.m_left), t = static_cast<int>(m_navigator.m_top);
        int r = static_cast<int>(m_navigator.m_width + l),
            b = static_cast<int>(m_navigator.m_height + t);
        ::Rectangle(m_canvas.m_thumbWorkDC, l, t, r, b);
        ::Rectangle(m_canvas.m_thumbWorkDC, l + 2, t + 2, r - 2, b - 2);
        ::SelectObject(m_canvas.m_thumbWorkDC, oldBrush);
        ::SelectObject(m_canvas.m_thumbWorkDC, oldPen);
        ::DeleteObject(pen);
        ::BitBlt(dc, 0, 0, 100, 80, m_canvas.m_thumbWorkDC, 0, 0, SRCCOPY);
        ::ReleaseDC(m_navigator.m_hWnd, dc);
    }
    if (m_dividerDrag == 1) {
        int lowest = m.m_nFullScreen + 145;
        int to = point.y > lowest ? point.y : lowest;
        if (to != m.m_dragY) {
            DrawDividerMarker(m.m_dragY);
            DrawDividerMarker(to);
            m.m_dragY = to;
        }
    }
    Default();
}

void CChartDlg::EndDividerDrag() {
    ChartModel& m = m_model;
    m.m_pieTilt = 0;
    if (m.m_chartType == Pie)
        m_tiltSlider.SendMessage(TBM_SETPOS, TRUE, 0);
    int a = std::min(m.m_nFullScreen + 250, m.m_dragY);
    m.m_bottomReserve = m.m_viewHeight - a + 35;
    if (m.m_nZoom == 0)
        Draw();
    DrawDividerMarker(m.m_dragY);
    Invalidate(TRUE);
    UpdateWindow();
    int bottom = static_cast<int>(m.m_viewHeight + (m.m_nFullScreen ? 20 : 19));
    m_tableView.SetWindowPos(nullptr, -1, a + 18, 243, bottom - (a + 18),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    m_dividerDrag = 2;
    SetTimer(IDT_DRAG_END, kDragEndDelay, nullptr);
}

void CChartDlg::OnLButtonUp(UINT, CPoint) {
    ::ReleaseCapture();
    m_bPanning = 0;
    ChartModel& m = m_model;
    if (m.m_bLandscape) {
        m.m_bRenderNeeded = 0;
        Invalidate(FALSE);
        UpdateWindow();
        return;
    }
    if (::IsWindowVisible(m_hTipWnd))
        ::ShowWindow(m_hTipWnd, SW_HIDE);
    if (m_dividerDrag == 1)
        EndDividerDrag();
    if (m.m_nZoom > 0) {
        UpdateNavigatorRect();
        m_navigator.Invalidate(FALSE);
        if (m.m_zoomMode == ShowAlways || m.m_zoomMode == Automatic)
            m_navigator.ShowWindow(SW_SHOW);
    }
    Default();
}
