// Which of the client's commands are enabled, and which checked, in the states that matter:
// the pane shown, connected or not, busy or not, mirror mode and what is selected.
#include "ClientSession.h"

#include "ftp/client/CmdStateProbe.h"
#include "ftp/client/LocalListView.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/engine/FTPDoc.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testing_app::ClientSession;

// Every command of the application's map with an update handler, with a name for the messages
// (Exit and About have none: they are always enabled).
const std::pair<UINT, const char*> kCommands[] = {
    {ID_FILE_OPENSITE, "Open"},
    {ID_FILE_MIRRORSITE, "Mirror Site"},
    {ID_FILE_ADDRESSBOOK, "Address Book"},
    {ID_FILE_RECONNECT, "Reconnect"},
    {ID_FILE_CLOSESITE, "Close"},
    {ID_FILE_NEWFOLDER, "New Folder"},
    {ID_FILE_RENAME, "Rename"},
    {ID_FILE_CHMOD, "Chmod"},
    {ID_FILE_DELETE, "Delete"},
    {ID_VIEW_REMOTE, "Remote"},
    {ID_VIEW_LOCAL, "Local"},
    {ID_VIEW_HISTORY, "History"},
    {ID_VIEW_REFRESH, "Refresh"},
    {ID_VIEW_MULTISELECT, "Multi-Select"},
    {ID_VIEW_SELECTALL, "Select All"},
    {ID_VIEW_INVERTSELECTION, "Invert Selection"},
    {ID_VIEW_SELECTNONE, "Select None"},
    {ID_TOOLS_TRANSFERTYPE, "ASCII/Binary Mode"},
    {ID_TOOLS_PASSIVEMODE, "Passive Mode"},
    {ID_TOOLS_SENDCOMMAND, "Send Command"},
    {ID_TOOLS_SETTINGS, "Settings"},
    {ID_CHANGE_VIEW, "tab bar"},
    {ID_PARENT_DIRECTORY, "Parent directory"},
    {ID_CONTEXT_RECEIVE, "Receive"},
    {ID_CONTEXT_SEND, "Send"},
    {ID_TRANSFER_TYPE, "ASCII/Binary button"},
    {ID_RESUME_MODE, "resume"},
};

// One state of the document and its panes, with the exact commands expected in it. A command of
// kCommands that is missing from a set must be disabled, or unchecked, so the rows catch a command
// that is wrongly available as well as one that is wrongly refused. A new entry in kCommands has
// to be added to each row where it is enabled.
struct StateRow {
    const char* name;
    UINT pane;
    BOOL connected;
    // Goes to SetAwaitingReply. It is not the only way to be busy: the mirror mode row leaves it
    // FALSE and still expects Open and Passive Mode to be disabled.
    BOOL busy;
    BOOL mirror;
    // How many rows are selected, counted from the top of the pane. The panes hold three entries,
    // so 0 to 3 are the useful values.
    int remoteSelected;
    int localSelected;
    std::set<UINT> enabled;
    // Independent of enabled: with a busy connection Passive Mode is disabled and yet still
    // checked.
    std::set<UINT> checked;
};

// Always enabled, whatever the state.
const std::set<UINT> kAlways = {ID_FILE_ADDRESSBOOK};

// Takes the set by value, so a row can pass a braced list and the copy can be extended. With({})
// gives just the Address Book. kRows calls this while it is being initialized, so kAlways has to
// stay defined above kRows in this file.
std::set<UINT> With(std::set<UINT> ids) {
    ids.insert(kAlways.begin(), kAlways.end());
    return ids;
}

// A new document is binary, passive and not resuming.
const StateRow kRows[] = {
    {"HistoryOffline",
     kHistoryPaneId,
     FALSE,
     FALSE,
     FALSE,
     0,
     0,
     With({ID_FILE_OPENSITE, ID_FILE_MIRRORSITE, ID_VIEW_REMOTE, ID_VIEW_LOCAL, ID_VIEW_HISTORY,
           ID_TOOLS_TRANSFERTYPE, ID_TOOLS_PASSIVEMODE, ID_TOOLS_SETTINGS, ID_CHANGE_VIEW,
           ID_RESUME_MODE}),
     {ID_VIEW_HISTORY, ID_TOOLS_PASSIVEMODE}},
    // Mirror mode keeps the document busy.
    {"HistoryOfflineInMirrorMode",
     kHistoryPaneId,
     FALSE,
     FALSE,
     TRUE,
     0,
     0,
     With({ID_VIEW_REMOTE, ID_VIEW_LOCAL, ID_VIEW_HISTORY, ID_TOOLS_SETTINGS, ID_CHANGE_VIEW}),
     {ID_VIEW_HISTORY, ID_TOOLS_PASSIVEMODE}},
    {"LocalOfflineOneSelected",
     kLocalPaneId,
     FALSE,
     FALSE,
     FALSE,
     0,
     1,
     With({ID_FILE_OPENSITE, ID_FILE_MIRRORSITE, ID_FILE_NEWFOLDER, ID_FILE_RENAME, ID_FILE_DELETE,
           ID_VIEW_REMOTE, ID_VIEW_LOCAL, ID_VIEW_HISTORY, ID_VIEW_REFRESH, ID_VIEW_MULTISELECT,
           ID_VIEW_SELECTALL, ID_VIEW_INVERTSELECTION, ID_VIEW_SELECTNONE, ID_TOOLS_TRANSFERTYPE,
           ID_TOOLS_PASSIVEMODE, ID_TOOLS_SETTINGS, ID_CHANGE_VIEW, ID_PARENT_DIRECTORY,
           ID_RESUME_MODE}),
     {ID_VIEW_LOCAL, ID_VIEW_MULTISELECT, ID_TOOLS_PASSIVEMODE}},
    {"LocalOfflineTwoSelected",
     kLocalPaneId,
     FALSE,
     FALSE,
     FALSE,
     0,
     2,
     With({ID_FILE_OPENSITE, ID_FILE_MIRRORSITE, ID_FILE_NEWFOLDER, ID_FILE_DELETE, ID_VIEW_REMOTE,
           ID_VIEW_LOCAL, ID_VIEW_HISTORY, ID_VIEW_REFRESH, ID_VIEW_MULTISELECT, ID_VIEW_SELECTALL,
           ID_VIEW_INVERTSELECTION, ID_VIEW_SELECTNONE, ID_TOOLS_TRANSFERTYPE, ID_TOOLS_PASSIVEMODE,
           ID_TOOLS_SETTINGS, ID_CHANGE_VIEW, ID_PARENT_DIRECTORY, ID_RESUME_MODE}),
     {ID_VIEW_LOCAL, ID_VIEW_MULTISELECT, ID_TOOLS_PASSIVEMODE}},
    {"RemoteOffline",
     kRemotePaneId,
     FALSE,
     FALSE,
     FALSE,
     1,
     0,
     With({ID_FILE_OPENSITE, ID_FILE_MIRRORSITE, ID_VIEW_REMOTE, ID_VIEW_LOCAL, ID_VIEW_HISTORY,
           ID_VIEW_MULTISELECT, ID_TOOLS_TRANSFERTYPE, ID_TOOLS_PASSIVEMODE, ID_TOOLS_SETTINGS,
           ID_CHANGE_VIEW, ID_RESUME_MODE}),
     {ID_VIEW_REMOTE, ID_VIEW_MULTISELECT, ID_TOOLS_PASSIVEMODE}},
    {"RemoteConnectedOneSelectedEachSide",
     kRemotePaneId,
     TRUE,
     FALSE,
     FALSE,
     1,
     1,
     With({ID_FILE_CLOSESITE,  ID_FILE_NEWFOLDER,     ID_FILE_RENAME,       ID_FILE_CHMOD,
           ID_FILE_DELETE,     ID_VIEW_REMOTE,        ID_VIEW_LOCAL,        ID_VIEW_HISTORY,
           ID_VIEW_REFRESH,    ID_VIEW_MULTISELECT,   ID_VIEW_SELECTALL,    ID_VIEW_INVERTSELECTION,
           ID_VIEW_SELECTNONE, ID_TOOLS_TRANSFERTYPE, ID_TOOLS_PASSIVEMODE, ID_TOOLS_SENDCOMMAND,
           ID_TOOLS_SETTINGS,  ID_CHANGE_VIEW,        ID_PARENT_DIRECTORY,  ID_CONTEXT_RECEIVE,
           ID_CONTEXT_SEND,    ID_TRANSFER_TYPE,      ID_RESUME_MODE}),
     {ID_VIEW_REMOTE, ID_VIEW_MULTISELECT, ID_TOOLS_PASSIVEMODE}},
    {"RemoteConnectedTwoSelectedNoneLocal",
     kRemotePaneId,
     TRUE,
     FALSE,
     FALSE,
     2,
     0,
     With({ID_FILE_CLOSESITE,    ID_FILE_NEWFOLDER,       ID_FILE_DELETE,     ID_VIEW_REMOTE,
           ID_VIEW_LOCAL,        ID_VIEW_HISTORY,         ID_VIEW_REFRESH,    ID_VIEW_MULTISELECT,
           ID_VIEW_SELECTALL,    ID_VIEW_INVERTSELECTION, ID_VIEW_SELECTNONE, ID_TOOLS_TRANSFERTYPE,
           ID_TOOLS_PASSIVEMODE, ID_TOOLS_SENDCOMMAND,    ID_TOOLS_SETTINGS,  ID_CHANGE_VIEW,
           ID_PARENT_DIRECTORY,  ID_CONTEXT_RECEIVE,      ID_TRANSFER_TYPE,   ID_RESUME_MODE}),
     {ID_VIEW_REMOTE, ID_VIEW_MULTISELECT, ID_TOOLS_PASSIVEMODE}},
    {"RemoteConnectedBusy",
     kRemotePaneId,
     TRUE,
     TRUE,
     FALSE,
     1,
     1,
     With({ID_FILE_CLOSESITE, ID_VIEW_REMOTE, ID_VIEW_LOCAL, ID_VIEW_HISTORY, ID_TOOLS_SETTINGS,
           ID_CHANGE_VIEW}),
     {ID_VIEW_REMOTE, ID_VIEW_MULTISELECT, ID_TOOLS_PASSIVEMODE}},
    {"HistoryConnected",
     kHistoryPaneId,
     TRUE,
     FALSE,
     FALSE,
     0,
     0,
     With({ID_FILE_CLOSESITE, ID_VIEW_REMOTE, ID_VIEW_LOCAL, ID_VIEW_HISTORY, ID_TOOLS_TRANSFERTYPE,
           ID_TOOLS_PASSIVEMODE, ID_TOOLS_SENDCOMMAND, ID_TOOLS_SETTINGS, ID_CHANGE_VIEW,
           ID_TRANSFER_TYPE, ID_RESUME_MODE}),
     {ID_VIEW_HISTORY, ID_TOOLS_PASSIVEMODE}},
    // The transfer pane is no browsing pane: no pane switches, no Close, no Settings.
    {"TransferConnectedOneLocalSelected",
     kTransferPaneId,
     TRUE,
     FALSE,
     FALSE,
     0,
     1,
     With({ID_VIEW_MULTISELECT, ID_VIEW_SELECTALL, ID_VIEW_INVERTSELECTION, ID_VIEW_SELECTNONE,
           ID_TOOLS_TRANSFERTYPE, ID_TOOLS_PASSIVEMODE, ID_TOOLS_SENDCOMMAND, ID_CONTEXT_SEND,
           ID_TRANSFER_TYPE, ID_RESUME_MODE}),
     {ID_TOOLS_PASSIVEMODE}},
    {"TransferBusy", kTransferPaneId, TRUE, TRUE, FALSE, 0, 0, With({}), {ID_TOOLS_PASSIVEMODE}},
};

// Sets the first count rows selected and clears the others, so that no selection is left over from
// the state before. With a count of 2 and three entries, rows 0 and 1 are selected and row 2 is
// cleared.
void SelectRows(CDirListViewEx& pane, int count) {
    CListCtrl& list = pane.GetListCtrl();
    // The last argument of SetItemState is the mask: only the selected bit changes, and a row
    // keeps its focus and other states.
    for (int row = 0; row < list.GetItemCount(); ++row)
        list.SetItemState(row, row < count ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

// One client goes through all the rows, which saves a start for each. The price is that a row may
// rely on nothing left by the one before it, so each sets the pane, the three flags and both
// selections.
TEST(FtpClientCommandStatesTest, FollowTheDocumentAndThePaneShown) {
    ClientSession session;
    ASSERT_NE(session.Start(), nullptr);
    // Both file panes hold three entries of their own.
    session.Run([](CTolvFTPApp& app) {
        CFTPDoc* document = app.GetFtpDoc();
        // The casts bring the two view types to their common base, as an initializer list needs
        // one element type.
        for (CDirListViewEx* pane : {static_cast<CDirListViewEx*>(document->GetRemoteView()),
                                     static_cast<CDirListViewEx*>(document->GetLocalView())}) {
            // Three entries let a row select one or two and still leave one unselected, whatever
            // the device's own folder holds.
            ClientSession::FillPane(*pane, {u"one", u"two", u"three"});
        }
    });

    for (const StateRow& row : kRows) {
        // The state is set, probed and undone within one call on the client's thread. The thread
        // does not return to the client's message loop in between, so no queued message can change
        // the state halfway.
        session.Run([&](CTolvFTPApp& app) {
            CFTPDoc* document = app.GetFtpDoc();
            document->SwitchView(row.pane);
            document->SetConnected(row.connected);
            document->SetAwaitingReply(row.busy);
            document->SetMirrorOn(row.mirror);
            SelectRows(*document->GetRemoteView(), row.remoteSelected);
            SelectRows(*document->GetLocalView(), row.localSelected);
            for (const auto& [id, name] : kCommands) {
                // The probe is made after the whole state is set, and both answers for a command
                // come from the same probe.
                CCmdStateProbe probe(id);
                // An expectation and not an assertion, so one wrong command does not hide the
                // rest. The message names the row and the command, as in "RemoteOffline: Chmod".
                EXPECT_EQ(probe.IsEnabled(), row.enabled.count(id) ? TRUE : FALSE)
                    << row.name << ": " << name;
                EXPECT_EQ(probe.IsChecked(), row.checked.count(id) ? 1 : 0)
                    << row.name << ": " << name;
            }
            // The tab bar is guarded by the browsing panes.
            EXPECT_EQ(app.IsBrowseViewActive(), row.enabled.count(ID_CHANGE_VIEW) ? TRUE : FALSE);
            // The document goes back to closed and idle before the client's message loop runs
            // again. Otherwise messages handled between two rows, or while the client ends after
            // the last, would meet a connection that was never made. The pane and the selections
            // can stay, since the next row sets them anyway.
            document->SetConnected(FALSE);
            document->SetAwaitingReply(FALSE);
            document->SetMirrorOn(FALSE);
        });
    }
}

} // namespace
