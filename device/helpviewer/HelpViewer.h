// The device's help viewer "\Windows\PegHelp.exe", started with FILE#ANCHOR: it shows the help
// file's text from the anchor on. A file named without a folder is taken from \Windows; a
// missing file is said so in the window.
#pragma once

#include "platform/platform.h"

#include <functional>
#include <string>

namespace hh::help {

inline constexpr const WCHAR* kHelpViewerPath = u"\\Windows\\PegHelp.exe";
inline constexpr const WCHAR* kHelpViewerImage = u"PegHelp.exe";
inline constexpr const WCHAR* kHelpViewerClass = u"HelpViewer";
inline constexpr int IDC_HELP_TEXT = 100;

struct HelpTopic {
    std::u16string file; // device path
    std::u16string anchor;
};

// The topic of a command line: FILE#ANCHOR, optionally in double quotes.
HelpTopic ParseHelpTopic(LPCWSTR commandLine);

// Called when the viewer has shown a topic, with whether its file was found.
void SetHelpListener(std::function<void(const HelpTopic&, bool found)> listener);

int HelpViewerMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);
void RegisterHelpViewerProgram();

} // namespace hh::help
