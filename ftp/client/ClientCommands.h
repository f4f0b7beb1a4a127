// The File and Tools commands that run the client's dialogs and queue their work on the
// document. Each takes what it needs of the panes as arguments: the active pane is the
// document's, a selected item is given by the caller.
#pragma once

#include "ftp/engine/ConnectRequest.h"
#include "ftp/engine/FileItem.h"

#include "afx/afx.h"

class CFTPDoc;

// File/Open...: the Open dialog, then the connection.
void RunOpenSiteCommand(CFTPDoc& document, CWnd* owner);
// File/Address Book...: the Address Book dialog, then the connection to the chosen site.
void RunAddressBookCommand(CFTPDoc& document, CWnd* owner);
// File/New Folder...: a folder in the active file pane's current folder (or at a path typed
// with a separator), then the pane is listed again.
void RunNewFolderCommand(CFTPDoc& document, CWnd* owner);
// File/Rename...: the selected item of the active file pane gets a name the device accepts.
void RunRenameCommand(CFTPDoc& document, const CString& selectedName, CWnd* owner);
// File/Chmod...: SITE CHMOD with the octal digits chosen for the selected remote item.
void RunChmodCommand(CFTPDoc& document, const FileItem& selected, CWnd* owner);
// Tools/Send Command...: the typed line as a raw command; an empty or blank line is not sent.
void RunSendCommand(CFTPDoc& document, CWnd* owner);
// File/Mirror Site...: the Mirror dialog; TRUE with the mirror's request (local folder,
// interval in seconds, write mode) when it closed with OK and a site is chosen.
BOOL RunMirrorSiteCommand(CWnd* owner, CConnectRequest& request);
// Tools/Settings...: the option sheet; after OK the settings are saved and the document's
// skip-ALLO flag follows SkipALLO.
void RunSettingsCommand(CFTPDoc& document, CWnd* owner);
