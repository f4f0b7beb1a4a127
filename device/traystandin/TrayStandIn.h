// A stand-in for the chart product's tray launcher, "\Windows\TrayStandIn.exe": a hidden
// window of class "Dialog" titled "Plotivanta2Tray" that reports each command it receives and
// does nothing else. It lets the chart program run beside the spreadsheet before the launcher
// exists; the `handheld` script step `tray` starts it.
#pragma once

#include "platform/platform.h"

#include <functional>

namespace hh::traystandin {

inline constexpr const WCHAR* kTrayStandInPath = u"\\Windows\\TrayStandIn.exe";
inline constexpr const WCHAR* kTrayStandInImage = u"TrayStandIn.exe";
inline constexpr const WCHAR* kTrayCaption = u"Plotivanta2Tray";

// Called with the id of every WM_COMMAND the stand-in's window receives.
void SetTrayCommandListener(std::function<void(WORD command)> listener);

int TrayStandInMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);
void RegisterTrayStandInProgram();

} // namespace hh::traystandin
