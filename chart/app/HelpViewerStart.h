// The help viewer's start on the chart product's topic, from the chart program's coordinator
// and from the tray launcher.
#pragma once

// Starts "PegHelp.exe" with "Plotivanta2.htm#MAIN_CONTENTS" and no other argument; a failed
// start is not reported, and a started viewer's handles are closed at once.
void StartHelpViewer();
