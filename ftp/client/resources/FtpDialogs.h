// The FTP client's dialog templates and their control ids, and the client's resource set.
#pragma once

#include "afx/DialogTemplate.h"

#include <memory>

// Dialogs and pages.
inline constexpr UINT IDD_ADDRESS_BOOK = 133;
inline constexpr UINT IDD_OPEN = 136;
inline constexpr UINT IDD_NEW_FOLDER = 138;
inline constexpr UINT IDD_GENERAL_PAGE = 142;
inline constexpr UINT IDD_MODE_PAGE = 143;
inline constexpr UINT IDD_CONNECTION_PAGE = 144;
inline constexpr UINT IDD_MIRROR = 153;
inline constexpr UINT IDD_COMMAND = 161;
inline constexpr UINT IDD_CHMOD = 162;
inline constexpr UINT IDD_ADVANCED_NETWORK = 167;

// Bitmaps.
inline constexpr UINT IDB_SITE_STATES = 134;
inline constexpr UINT IDB_ABOUT = 145;
inline constexpr UINT IDB_MIRROR = 155;
inline constexpr UINT IDB_COMMAND = 160;
inline constexpr UINT IDB_CHMOD = 164;

// Address Book.
inline constexpr int IDC_SITE_TREE = 1004;
inline constexpr int IDC_DELETE_SITE = 3;
// Open.
inline constexpr int IDC_OPEN_ADDRESS = 1005;
inline constexpr int IDC_OPEN_PORT = 1006;
inline constexpr int IDC_OPEN_ANONYMOUS = 1007;
inline constexpr int IDC_OPEN_NAME = 1008;
inline constexpr int IDC_OPEN_PASSWORD = 1009;
inline constexpr int IDC_OPEN_ACCOUNT = 1010;
inline constexpr int IDC_OPEN_DIRECTORY = 1011;
inline constexpr int IDC_OPEN_SAVE = 1012;
// New Folder, and the Mirror dialog's folder.
inline constexpr int IDC_FOLDER_NAME = 1017;
// Chmod: Read, Write and Exec of the owner, then the group's, then the others'.
inline constexpr int IDC_CHMOD_FIRST_CHECK = 1056;
inline constexpr int IDC_CHMOD_OWNER_EDIT = 1065; // spin 1066; group 1067/1068; other 1069/1070
inline constexpr int IDC_CHMOD_OWNER_SPIN = 1066;
// Command.
inline constexpr int IDC_COMMAND_TEXT = 1055;
inline constexpr int IDC_COMMAND_NOTE = 1071;
// Mirror.
inline constexpr int IDC_MIRROR_SITE = 1044;
inline constexpr int IDC_MIRROR_TIMER = 1046;
inline constexpr int IDC_MODE_SKIP = 1047;
inline constexpr int IDC_MODE_OVERWRITE = 1049;
inline constexpr int IDC_MODE_RESUME = 1050;
// Advanced Network Settings.
inline constexpr int IDC_THROTTLE = 1075;
inline constexpr int IDC_THROTTLE_RATE = 1076;
inline constexpr int IDC_THROTTLE_SPIN = 1077;
inline constexpr int IDC_THROTTLE_UNIT = 1078;
inline constexpr int IDC_THROTTLE_NOTE = 1079;
// General page.
inline constexpr int IDC_DEFAULT_PASSWORD = 1026;
inline constexpr int IDC_REMOTE_FOLDER = 1027;
inline constexpr int IDC_LOCAL_FOLDER = 1028;
inline constexpr int IDC_START_ADDRESS_BOOK = 1029;
inline constexpr int IDC_SYSTEM_ICONS = 1043;
// Connection page.
inline constexpr int IDC_USE_PROXY = 1036;
inline constexpr int IDC_PROXY_ADDRESS = 1037;
inline constexpr int IDC_PROXY_PORT = 1038;
inline constexpr int IDC_RAS_ENTRY = 1067;
inline constexpr int IDC_RAS_DIAL = 1068;
inline constexpr int IDC_RAS_CLOSE = 1069;
inline constexpr int IDC_ADVANCED = 1074;
// Transfer page.
inline constexpr int IDC_BINARY = 1030;
inline constexpr int IDC_PASSIVE = 1031;
inline constexpr int IDC_SKIP_ALLO = 1037;
inline constexpr int IDC_CONVERT_LINKS = 1054;
inline constexpr int IDC_MODE_RENAME = 1043;

// Adds the dialog templates of the client, the name prompt's and the transfer pane's included.
void AddFtpDialogTemplates(hh::ResourceSet& set);
