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

// Every resource of the chart program, as one set for its module.
std::shared_ptr<hh::ResourceSet> ChartResources();
