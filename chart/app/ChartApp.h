// The chart program's application object. It runs no message loop of its own: it runs the
// coordinator modally, provided the tray launcher runs, and the program ends with it.
#pragma once

#include "afx/afx.h"

inline constexpr const WCHAR* kChartProgramImage = u"Plotivanta2.exe";
inline constexpr const WCHAR* kChartProgramPath = u"\\Windows\\Plotivanta2.exe";

class CChartApp : public CWinApp {
public:
    CChartApp() = default;
    ~CChartApp() override = default;
    BOOL InitInstance() override;

protected:
    DECLARE_MESSAGE_MAP()
};

// Registers the chart program with the device.
void RegisterChartProgram();
