#include "chart/app/resources/ChartResources.h"

std::shared_ptr<hh::ResourceSet> ChartResources() {
    auto set = std::make_shared<hh::ResourceSet>();
    AddChartBitmaps(*set);
    AddChartDialogs(*set);
    AddChartStrings(*set);
    AddChartMenus(*set);
    AddChartWindowStrings(*set);
    AddChartIcons(*set);
    return set;
}
