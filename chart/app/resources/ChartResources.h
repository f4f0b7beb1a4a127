// The chart program's compiled-in resources.
#pragma once

#include "platform/kernel/Module.h"

#include <memory>

// Adds the chart program's bitmaps (tool icons, strips, title bar, landscape buttons, menu
// icons and the six background textures) under their resource ids.
void AddChartBitmaps(hh::ResourceSet& set);

// Adds the dialog templates of the coordinator, the about picture and the chart window.
void AddChartDialogs(hh::ResourceSet& set);
// Adds the program's string table.
void AddChartStrings(hh::ResourceSet& set);

// Adds the chart window's menus 300, 301 and 147 and its toolbar 163.
void AddChartMenus(hh::ResourceSet& set);
// Adds the display texts of the chart window: table views, chart types, the graphic's
// information and the statistics.
void AddChartWindowStrings(hh::ResourceSet& set);
// Adds the chart-type icons of the graphic list and the bitmap of toolbar 163.
void AddChartIcons(hh::ResourceSet& set);

// Every resource of the chart program, as one set for its module.
std::shared_ptr<hh::ResourceSet> ChartResources();
