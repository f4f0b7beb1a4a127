// When each File, View and Tools command of the FTP client may run: its enabled state and,
// for the modes and panes, its checked state, from the document's flags and the shown pane.
#pragma once

#include "afx/afx.h"
#include "ftp/client/resources/FtpResources.h"

// What the rules look at, read from the document and its panes.
struct CommandContext {
    BOOL busy = FALSE;
    BOOL connected = FALSE;
    // A login has succeeded earlier in this document.
    BOOL loggedInOnce = FALSE;
    BOOL mirror = FALSE;
    BOOL ascii = FALSE;
    BOOL passive = FALSE;
    BOOL resume = FALSE;
    // The PaneId of the shown pane.
    UINT activePane = 0;
    // Selected items of the shown pane (0 unless it is a file pane) and of each file pane.
    UINT activeSelected = 0;
    UINT remoteSelected = 0;
    UINT localSelected = 0;
    // The shown file pane is in multi-select mode.
    BOOL activeMultiSelect = FALSE;
};

struct CommandState {
    BOOL enabled = FALSE;
    // -1 when the command shows no check mark, else 0 or 1.
    int checked = -1;
};

// Neither the status pane nor the transfer pane shows.
BOOL IsBrowsePane(UINT paneId);
// The state of a command of the map; FALSE for an id that is not one of them.
BOOL GetCommandState(UINT id, const CommandContext& context, CommandState& state);
