// The state of the one chart that the chart dialog shows: the value matrix and its labels,
// the settings a stored graphic definition carries, the user scale, the view state and the
// geometry that the renderer records for the dialog's tap handling.
#pragma once

#include "afx/afx.h"

// Chart types; the 3D types are Bars3D, Lines3D and PileBars3D, the stacked ones PileBars3D
// and PileBars2D.
enum ChartType : int {
    Bars3D = 1,
    Lines2D = 2,
    Pie = 3,
    Lines3D = 4,
    Bars2D = 5,
    PileBars3D = 6,
    PileBars2D = 7,
    Scatter = 8,
};

// Backgrounds; the value is the background menu command minus 32885.
enum BackgroundKind : int {
    BackgroundWhite = 0,
    BackgroundBlue = 1,
    BackgroundRed = 2,
    BackgroundGreen = 3,
    BackgroundGray = 4,
    BackgroundBricks1 = 5,
    BackgroundSand = 6,
    BackgroundWood1 = 7,
    BackgroundWood2 = 8,
    BackgroundBricks2 = 9,
    BackgroundWater = 10,
    BackgroundBlack = 11,
};
inline constexpr int kBackgroundKindCount = 12;

// The largest magnitude of a value the chart plots. The loader reads larger numbers as 0, so
// that the sums, steps and limits of every value scale stay finite.
inline constexpr double kLargestChartValue = 1e300;

// Table page kinds.
enum TableViewKind : int {
    TableSeries = 0,
    TableSeriesStatistics = 1,
    TableDataSheet = 2,
    TableGraphicInfo = 3,
    TableCategories = 4,
    TableCategStatistics = 5,
};

// When the zoom navigator shows.
enum ZoomMode : int {
    ShowAlways = 1,
    HideAlways = 2,
    Automatic = 3,
};

// What the entry edit edits.
enum EntryMode : int {
    EntryNone = 0,
    EntryName = 1,
    EntryTitle = 2,
    EntryAxisYTitle = 3,
    EntryAxisXTitle = 4,
};

inline bool IsThreeDType(int type) {
    return type == Bars3D || type == Lines3D || type == PileBars3D;
}
inline bool IsStackedType(int type) {
    return type == PileBars3D || type == PileBars2D;
}

// Label kinds of SetLabel and GetLabel.
inline constexpr int kSeriesLabel = 0;
inline constexpr int kCategoryLabel = 1;

inline constexpr int kMaxValues = 1001;
inline constexpr int kMaxLabels = 1002;
// Whole-matrix copies move this many elements, which covers every filled element.
inline constexpr int kMatrixCopyCount = 1000;
inline constexpr int kMaxCategoryLabelRects = 27;
inline constexpr int kZoomLevels = 4;

struct ChartModel {
    // The five accessors do no bounds checking; callers keep the count invariants
    // (series x categories <= 999, series + categories <= 1,002).
    double GetValue(int series, int category) const {
        return m_values[series * m_nCategories + category];
    }
    void SetValue(int series, int category, double value) {
        m_values[series * m_nCategories + category] = value;
    }
    double GetSavedValue(int series, int category) const {
        return m_savedValues[series * m_nCategories + category];
    }
    // Category labels come first (category c at c), series labels after them (series s at
    // m_nCategories + s).
    void SetLabel(int kind, int index, CString text) {
        m_labels[index + m_nCategories * (1 - kind)] = std::move(text);
    }
    CString GetLabel(int kind, int index) const {
        return m_labels[index + m_nCategories * (1 - kind)];
    }

    // Sets the canvas size of the current zoom level, full-screen height included.
    void ApplyZoomSize() {
        m_chartWidth = m_zoomSizes[m_nZoom].cx;
        m_chartHeight = m_zoomSizes[m_nZoom].cy + m_nFullScreen;
    }

    // Data. The matrices start with the 3 x 3 sample chart; every other element is 0.
    int m_nSeries = 3;
    int m_nCategories = 3;
    double m_values[kMaxValues] = {10, 100, 7, -5, 8, -9, 1, 1, 1};
    double m_savedValues[kMaxValues] = {};
    double m_valueMax = 100;
    double m_valueMin = -9;
    CString m_labels[kMaxLabels];
    int m_nPieSeries = 0;

    // Settings; type, the six display flags and the background are what a graphic
    // definition stores.
    ChartType m_chartType = Bars3D;
    int m_savedTypeMenuId = 0;
    int m_currentTypeMenuId = 0;
    int m_bShowAxisValues = 1;
    int m_bShowGridLines = 1;
    int m_bSeriesInRows = 0;
    int m_bShowAxisTitles = 1;
    int m_bSeriesLabels = 0;
    int m_bCategLabels = 0;
    BackgroundKind m_background = BackgroundWhite;
    BackgroundKind m_savedBackground = BackgroundWhite;
    int m_bScatterMarkers = 1;
    int m_bScatterLines = 1;
    int m_bScatterForceZero = 1;
    CString m_strDefinition;
    CString m_strName;
    CString m_strTitle;
    CString m_strAxisYTitle{u"Axis Y Title"};
    CString m_strAxisXTitle{u"Axis X Title"};

    // User scale.
    int m_bUserScale = 0;
    double m_scaleTopPos = 50;
    double m_scaleBottomPos = 236;
    double m_userMax = 0;
    double m_userMin = 0;
    double m_pieTilt = 0;

    // View state.
    int m_nZoom = 0;
    SIZE m_zoomSizes[kZoomLevels] = {{240, 250}, {340, 300}, {440, 350}, {540, 400}};
    double m_depthByZoom[5] = {8, 12, 16, 20, 24};
    double m_chartWidth = 240;
    double m_chartHeight = 250;
    double m_viewWidth = 240;
    double m_viewHeight = 250;
    double m_viewTop = 20;
    int m_scrollX = 0;
    int m_scrollY = 0;
    double m_bottomReserve = 35;
    double m_savedBottomReserve = 35;
    double m_valueLabelWidth = 50;
    double m_axisTitleMargin = 10;
    int m_backgroundExtra = 0;
    int m_bLandscape = 0;
    int m_nFullScreen = 0;
    ZoomMode m_zoomMode = ShowAlways;
    TableViewKind m_tableView = TableSeries;
    int m_nColumnPage = 0;
    int m_nRowPage = 0;
    int m_seriesOffset = 0;
    int m_nSelected = -1;
    int m_preselectIndex = -1;
    EntryMode m_entryMode = EntryNone;
    int m_bRenderNeeded = 0;
    double m_pi = 3.1415926535;

    // Scatter X axis, computed by the renderer.
    double m_scatterXMax = 0;
    double m_scatterXMin = 0;
    double m_scatterXIntervals = 4;

    // Tap and hit-test values, mostly written by the renderer.
    int m_tapX = 0;
    int m_tapY = 0;
    int m_dragY = 0;
    int m_markerHalf = 0;
    int m_yTitleTop = 0;
    int m_yTitleHeight = 0;
    int m_xTitleLeft = 0;
    int m_xTitleRight = 0;
    RECT m_categoryLabelRects[kMaxCategoryLabelRects] = {};
    double m_pieSliceCount = 0;
    double m_pieTotal = 0;
    double m_pieCenterX = 0;
    double m_pieCenterY = 0;
    double m_pieYScale = 0;
    double m_barWidth = 0;
    double m_baselineOffset = 0;

    // Display texts loaded from the string table when the dialog starts.
    CString m_tableViewNames[6];
    CString m_typeNames[8];
    CString m_infoCaptions[12];
    CString m_statNames[5];
    CString m_infoWords[4];
    CString m_infoSaved[12];
    CString m_infoCurrent[12];
};
