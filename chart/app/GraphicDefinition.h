// A stored chart ("graphic") is a defined name of the workbook: the name's text says how to
// draw the chart, its range holds the data. The text is the graphic's name, "_QMV", eight
// settings characters, "_QMT", then the title, U+00CE, the Y axis title, U+00CA and the X axis
// title, every space of the titles written as U+00D0. These functions read and write it.
#pragma once

#include "afx/afx.h"
#include "chart/engine/ChartModel.h"
#include "chart/engine/TablePages.h"

#include <functional>
#include <vector>

inline constexpr const WCHAR* kSettingsMarker = u"_QMV";
inline constexpr const WCHAR* kTitlesMarker = u"_QMT";
inline constexpr WCHAR kStoredSpace = u'\u00D0';
inline constexpr WCHAR kTitleEnd = u'\u00CE';     // between the title and the Y axis title
inline constexpr WCHAR kAxisTitleEnd = u'\u00CA'; // between the Y and the X axis title
// The axis titles of a definition that stores none.
inline constexpr const WCHAR* kDefaultAxisTitles =
    u"Axis\u00D0Y\u00D0Title\u00CAAxis\u00D0X\u00D0Title";
// The settings and titles of a new graphic, appended to its name.
inline constexpr const WCHAR* kNewGraphicSettings =
    u"_QMV1110100a_QMTGraphic\u00D0Title\u00CEAxis\u00D0Y\u00D0Title\u00CAAxis\u00D0X\u00D0Title";

// Menu items that the settings check: chart types, options and the twelve backgrounds.
inline constexpr UINT ID_TYPE_BARS3D = 32792;
inline constexpr UINT ID_TYPE_LINES2D = 32793;
inline constexpr UINT ID_TYPE_PIE = 32794;
inline constexpr UINT ID_TYPE_LINES3D = 32796;
inline constexpr UINT ID_TYPE_BARS2D = 32861;
inline constexpr UINT ID_TYPE_PILEBARS3D = 32877;
inline constexpr UINT ID_TYPE_PILEBARS2D = 32880;
inline constexpr UINT ID_TYPE_SCATTER = 32932;
inline constexpr UINT ID_SERIES_IN_ROWS = 32782;
inline constexpr UINT ID_SERIES_IN_COLUMNS = 32783;
inline constexpr UINT ID_SERIES_LABELS_YES = 32787;
inline constexpr UINT ID_SERIES_LABELS_NOT = 32788;
inline constexpr UINT ID_GRID_LINES = 32808;
inline constexpr UINT ID_AXIS_VALUES = 32809;
inline constexpr UINT ID_AXIS_TITLES = 32845;
inline constexpr UINT ID_CATEG_LABELS_YES = 32872;
inline constexpr UINT ID_CATEG_LABELS_NOT = 32873;
inline constexpr UINT ID_BACKGROUND_FIRST = 32885; // plus the BackgroundKind

// One row of the graphic list: name, whole definition, title with its spaces back, and the Y
// and X axis titles as stored (U+00D0 for spaces, U+00CA between them); the image is the chart
// type plus one.
struct GraphicRow {
    CString name;
    CString definition;
    CString title;
    CString axisTitles;
    int image = 2;
};
GraphicRow SplitDefinitionRow(const CString& definition);

// The name part of a definition: everything before the first "_QMV".
CString DefinitionName(const CString& definition);

// A menu item's check mark as the settings set it, in the order they are set.
struct MenuCheck {
    UINT id = 0;
    bool checked = false;
};

// Sets the model's chart settings from the definition's settings characters; a character
// outside its set leaves its setting alone, a background letter outside "a" to "l" is White,
// and fewer than seven characters reset the background to White (info text whiteText). Returns
// the menu checks to make.
std::vector<MenuCheck> ApplyDefinitionSettings(const CString& definition, ChartModel& model,
                                               const CString& whiteText);

// The definition of the model's current settings and titles under the given name.
CString ComposeDefinition(const CString& name, const ChartModel& model);

// Stored titles and shown titles: U+00D0 for each space and back.
CString StoredTitle(const CString& title);
CString ShownTitle(const CString& stored);

// The first "Plotivanta" plus a two-digit number that no definition's name equals without
// regard to case.
CString FreeGraphicName(const CString* definitions, int count);

// Collects the graphic definitions among a names list's entries, read one by one: the texts
// that hold "_QMV", in list order, at most `room` (no entry is read after the last one that
// fits). With a preselection the index of the collected text equal to it without regard to
// case goes to preselectIndex, which becomes -1 when none is; without one preselectIndex stays
// as it is. Returns how many were collected.
int CollectGraphicDefinitions(int entries, const std::function<CString(int)>& readEntry,
                              const CString& preselection, CString* found, int room,
                              int& preselectIndex);
