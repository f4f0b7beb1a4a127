// The drawing resources of one chart visit: the colour slots with their brushes and pens, the
// fonts, and the off-screen images (memory device contexts with their bitmaps) that the
// renderer draws into and the chart dialog composes its window from.
#pragma once

#include "afx/afx.h"

class CZoomNavigator;

inline constexpr int kColorSlots = 53;
// Series use slot series modulo this count; the slots above carry pens and table fills.
inline constexpr int kDataColorSlots = 45;
inline constexpr int kRandomColorSlots = 50;

// Pen slots of the special pens.
inline constexpr int kPenGridOnDark = 47;
inline constexpr int kPenGridOnLight = 48;
inline constexpr int kPenTextOnDark = 49;
inline constexpr int kPenTextOnLight = 50;
inline constexpr int kPenNull = 51;

// Colour slots of the table cell fills.
inline constexpr int kSlotTableGray = 50;
inline constexpr int kSlotTablePink = 51;
inline constexpr int kSlotTableWhite = 52;

inline constexpr COLORREF kTextOnLight = 0x111111;
inline constexpr COLORREF kTextOnDark = 0xFFFFFF;

// Bitmap resources of the chart program.
inline constexpr UINT IDB_TOOL_ICONS = 138;
inline constexpr UINT IDB_BOTTOM_STRIP = 160;
inline constexpr UINT IDB_TITLE_BAR = 165;
inline constexpr UINT IDB_LANDSCAPE_BUTTONS = 167;
inline constexpr UINT IDB_BRICKS1 = 172;
inline constexpr UINT IDB_SAND = 174;
inline constexpr UINT IDB_WOOD1 = 176;
inline constexpr UINT IDB_BRICKS2 = 177;
inline constexpr UINT IDB_WOOD2 = 178;
inline constexpr UINT IDB_WATER = 179;
inline constexpr UINT IDB_MENU_ICONS = 180;
inline constexpr UINT IDB_STRIP_PATTERN = 307;

// Sizes of the off-screen images.
inline constexpr int kCanvasWidth = 542;
inline constexpr int kCanvasHeight = 432;
inline constexpr int kThumbWidth = 102;
inline constexpr int kThumbHeight = 82;
inline constexpr int kThumbBackgroundWidth = 100;
inline constexpr int kThumbBackgroundHeight = 80;
inline constexpr int kLandscapeButtonsWidth = 16;
inline constexpr int kLandscapeButtonsHeight = 48;

struct ChartCanvas {
    ChartCanvas() = default;
    ChartCanvas(const ChartCanvas&) = delete;
    ChartCanvas& operator=(const ChartCanvas&) = delete;
    // Releases whatever is still held.
    ~ChartCanvas();

    // Creates every resource in one pass. windowDC is the chart dialog's window context: the
    // images take its planes and bits per pixel and the colours its nearest displayable ones.
    // Bitmaps and textures are loaded from the resources module. FALSE when any resource
    // could not be made; what was made is then released by Release.
    BOOL Create(HDC windowDC, HINSTANCE resources);
    // The owner-drawn menu font, made once the command bar exists.
    BOOL CreateMenuFont();
    // Gives every context its previous object back and deletes every handle; safe to call
    // twice.
    void Release();

    // Colour slots.
    COLORREF m_frontColor[kColorSlots] = {};
    COLORREF m_sideColor[kColorSlots] = {};
    HBRUSH m_frontBrush[kColorSlots] = {};
    HBRUSH m_sideBrush[kColorSlots] = {};
    HPEN m_pen[kColorSlots] = {};

    COLORREF m_textColor = 0;
    int m_gridPenSlot = kPenGridOnLight;
    int m_lastBackground = -1;
    int m_lastLandscape = -1;
    HBRUSH m_titleBrush = nullptr;
    HBRUSH m_noteBrush = nullptr;
    HBITMAP m_hStripBitmap = nullptr; // bitmap 307, the pattern of m_hStripBrush
    HBRUSH m_hStripBrush = nullptr;
    HBRUSH m_backgroundBrush = nullptr;

    // Fonts.
    HFONT m_fontTitle = nullptr;
    HFONT m_fontUp = nullptr;
    HFONT m_fontBold = nullptr;
    HFONT m_fontDown = nullptr;
    HFONT m_fontDownBold = nullptr;
    HFONT m_fontDownLarge = nullptr;
    HFONT m_fontPlain = nullptr;
    HFONT m_fontLabelBold = nullptr;
    HFONT m_hChartFont = nullptr;
    HFONT m_hMenuFont = nullptr;
    HGDIOBJ m_oldChartFont = nullptr;

    // Off-screen images: each context, its bitmap and the bitmap selected before.
    HDC m_chartDC = nullptr;
    HBITMAP m_chartBitmap = nullptr;
    HGDIOBJ m_chartOld = nullptr;
    HDC m_thumbDC = nullptr;
    HBITMAP m_thumbBitmap = nullptr;
    HGDIOBJ m_thumbOld = nullptr;
    HDC m_composeDC = nullptr;
    HBITMAP m_composeBitmap = nullptr;
    HGDIOBJ m_composeOld = nullptr;
    HDC m_thumbWorkDC = nullptr;
    HBITMAP m_thumbWorkBitmap = nullptr;
    HGDIOBJ m_thumbWorkOld = nullptr;
    HDC m_pieWorkDC = nullptr;
    HBITMAP m_pieWorkBitmap = nullptr;
    HGDIOBJ m_pieWorkOld = nullptr;
    HDC m_backgroundDC = nullptr;
    HBITMAP m_backgroundBitmap = nullptr;
    HGDIOBJ m_backgroundOld = nullptr;
    HDC m_thumbBackgroundDC = nullptr;
    HBITMAP m_thumbBackgroundBitmap = nullptr;
    HGDIOBJ m_thumbBackgroundOld = nullptr;
    HDC m_stripDC = nullptr;
    HBITMAP m_stripBitmap = nullptr;
    HGDIOBJ m_stripOld = nullptr;
    HDC m_scaleImageDC = nullptr;
    HBITMAP m_scaleImageBitmap = nullptr;
    HGDIOBJ m_scaleImageOld = nullptr;
    HDC m_titleBarDC = nullptr;
    HBITMAP m_titleBarBitmap = nullptr;
    HGDIOBJ m_titleBarOld = nullptr;
    HDC m_gridDC = nullptr;
    HBITMAP m_gridBitmap = nullptr;
    HGDIOBJ m_gridOld = nullptr;
    HDC m_tableWorkDC = nullptr;
    HBITMAP m_tableWorkBitmap = nullptr;
    HGDIOBJ m_tableWorkOld = nullptr;
    HDC m_landscapeButtonsDC = nullptr;
    HBITMAP m_landscapeButtonsBitmap = nullptr;
    HGDIOBJ m_landscapeButtonsOld = nullptr;
    HDC m_maskDC = nullptr;
    HBITMAP m_maskBitmap = nullptr;
    HGDIOBJ m_maskOld = nullptr;
    HDC m_toolIconsDC = nullptr;
    HBITMAP m_toolIconsBitmap = nullptr;
    HGDIOBJ m_toolIconsOld = nullptr;
    HDC m_menuIconsDC = nullptr;
    HBITMAP m_menuIconsBitmap = nullptr;
    HGDIOBJ m_menuIconsOld = nullptr;

    // The module that holds the bitmaps and textures.
    HINSTANCE m_resources = nullptr;

    // The chart dialog's controls that the renderer reaches, set by the dialog; null where
    // no dialog exists (tools and engine tests).
    HWND m_hTiltSlider = nullptr;
    CZoomNavigator* m_pZoomNavigator = nullptr;
};
