#include "ftp/client/CommandRules.h"

#include "ftp/client/TolvFTPDoc.h"
#include "ftp/client/resources/FtpResources.h"

namespace {

BOOL IsFilePane(UINT paneId) {
    return paneId == kRemotePaneId || paneId == kLocalPaneId;
}

// A file pane shows, not busy, and connected when it is the remote one.
BOOL FilePaneReady(const CommandContext& c) {
    return IsFilePane(c.activePane) && !c.busy && (c.activePane != kRemotePaneId || c.connected);
}

// Not the history pane, not busy, and connected when the remote pane shows.
BOOL SelectionReady(const CommandContext& c) {
    return c.activePane != kHistoryPaneId && !c.busy &&
           (c.activePane != kRemotePaneId || c.connected);
}

CommandState Enabled(BOOL enabled) {
    return CommandState{enabled, -1};
}

CommandState Checked(BOOL enabled, BOOL checked) {
    return CommandState{enabled, checked ? 1 : 0};
}

} // namespace

BOOL IsBrowsePane(UINT paneId) {
    return paneId != kStatusPaneId && paneId != kTransferPaneId;
}

BOOL GetCommandState(UINT id, const CommandContext& c, CommandState& state) {
    const BOOL browse = IsBrowsePane(c.activePane);
    switch (id) {
    case ID_FILE_OPENSITE:
    case ID_FILE_MIRRORSITE:
        state = Enabled(!c.connected && !c.mirror);
        return TRUE;
    case ID_FILE_ADDRESSBOOK:
    case ID_APP_EXIT:
    case ID_APP_ABOUT:
        state = Enabled(TRUE);
        return TRUE;
    case ID_FILE_RECONNECT:
        state = Enabled(!c.connected && c.loggedInOnce);
        return TRUE;
    case ID_FILE_CLOSESITE:
        state = Enabled(c.connected && browse);
        return TRUE;
    case ID_FILE_NEWFOLDER:
    case ID_PARENT_DIRECTORY:
        state = Enabled(FilePaneReady(c));
        return TRUE;
    case ID_FILE_RENAME:
        state = Enabled(SelectionReady(c) && c.activeSelected == 1);
        return TRUE;
    case ID_FILE_CHMOD:
        state = Enabled(c.connected && !c.busy && c.activePane == kRemotePaneId &&
                        c.activeSelected == 1);
        return TRUE;
    case ID_FILE_DELETE:
        state = Enabled(SelectionReady(c) && c.activeSelected >= 1);
        return TRUE;
    case ID_VIEW_REMOTE:
        state = Checked(browse, c.activePane == kRemotePaneId);
        return TRUE;
    case ID_VIEW_LOCAL:
        state = Checked(browse, c.activePane == kLocalPaneId);
        return TRUE;
    case ID_VIEW_HISTORY:
        state = Checked(browse, c.activePane == kHistoryPaneId);
        return TRUE;
    case ID_VIEW_REFRESH:
        state = Enabled(!c.busy && ((c.activePane == kRemotePaneId && c.connected) ||
                                    c.activePane == kLocalPaneId));
        return TRUE;
    case ID_VIEW_MULTISELECT:
        state = Checked(!c.busy && c.activePane != kHistoryPaneId,
                        IsFilePane(c.activePane) && c.activeMultiSelect);
        return TRUE;
    case ID_VIEW_SELECTALL:
    case ID_VIEW_INVERTSELECTION:
    case ID_VIEW_SELECTNONE:
        state = Enabled(SelectionReady(c));
        return TRUE;
    case ID_TOOLS_TRANSFERTYPE:
        state = Checked(!c.busy, c.ascii);
        return TRUE;
    case ID_TOOLS_PASSIVEMODE:
        state = Checked(!c.busy, c.passive);
        return TRUE;
    case ID_RESUME_MODE:
        state = Checked(!c.busy, c.resume);
        return TRUE;
    case ID_TOOLS_SENDCOMMAND:
    case ID_TRANSFER_TYPE:
        state = Enabled(c.connected && !c.busy);
        return TRUE;
    case ID_TOOLS_SETTINGS:
    case ID_CHANGE_VIEW:
        state = Enabled(browse);
        return TRUE;
    case ID_CONTEXT_RECEIVE:
        state = Enabled(c.connected && !c.busy && c.remoteSelected >= 1);
        return TRUE;
    case ID_CONTEXT_SEND:
        state = Enabled(c.connected && !c.busy && c.localSelected >= 1);
        return TRUE;
    default:
        return FALSE;
    }
}
