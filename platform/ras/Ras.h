// Dial-up: the phone-book entries of the device and the connections made with them. Entries
// are the subkeys of HKEY_CURRENT_USER\Comm\RasBook, each named after its entry; the device's
// dial-up program "\Windows\rnaapp.exe" makes the connections. Every function returns 0 or an
// error code.
#pragma once

#include "platform/kernel/Types.h"

inline constexpr int RAS_MaxEntryName = 20;
inline constexpr int RAS_MaxDeviceType = 16;
inline constexpr int RAS_MaxDeviceName = 128;

inline constexpr DWORD ERROR_BUFFER_TOO_SMALL = 603;
inline constexpr DWORD ERROR_CANNOT_FIND_PHONEBOOK_ENTRY = 623;
inline constexpr DWORD ERROR_INVALID_SIZE = 632;

HH_DECLARE_HANDLE(HRASCONN);
using LPHRASCONN = HRASCONN*;

struct RASENTRYNAMEW {
    DWORD dwSize; // sizeof(RASENTRYNAMEW), set in the first record
    WCHAR szEntryName[RAS_MaxEntryName + 1];
};
using RASENTRYNAME = RASENTRYNAMEW;
using LPRASENTRYNAME = RASENTRYNAMEW*;

struct RASCONNW {
    DWORD dwSize; // sizeof(RASCONNW), set in the first record
    HRASCONN hrasconn;
    WCHAR szEntryName[RAS_MaxEntryName + 1];
};
using RASCONN = RASCONNW;
using LPRASCONN = RASCONNW*;

enum RASCONNSTATE : DWORD {
    RASCS_OpenPort = 0,
    RASCS_PortOpened,
    RASCS_ConnectDevice,
    RASCS_DeviceConnected,
    RASCS_AllDevicesConnected,
    RASCS_Authenticate,
    RASCS_Authenticated = 14,
    RASCS_Connected = 0x2000,
    RASCS_Disconnected = 0x2001,
};

struct RASCONNSTATUSW {
    DWORD dwSize; // sizeof(RASCONNSTATUSW)
    RASCONNSTATE rasconnstate;
    DWORD dwError;
    WCHAR szDeviceType[RAS_MaxDeviceType + 1];
    WCHAR szDeviceName[RAS_MaxDeviceName + 1];
};
using RASCONNSTATUS = RASCONNSTATUSW;
using LPRASCONNSTATUS = RASCONNSTATUSW*;

// Lists the entries in name order. size holds the bytes of room on the way in; when they are
// too few for every entry, ERROR_BUFFER_TOO_SMALL, with the bytes needed in size and the
// number of entries in count. The phone book and the reserved argument must be null.
DWORD RasEnumEntries(LPWSTR reserved, LPWSTR phoneBook, LPRASENTRYNAME entries, LPDWORD size,
                     LPDWORD count);
// Lists the active connections, oldest first, with the same rules of room as RasEnumEntries.
DWORD RasEnumConnections(LPRASCONN connections, LPDWORD size, LPDWORD count);
// RASCS_Connected while the connection lasts; ERROR_INVALID_HANDLE once it is hung up.
DWORD RasGetConnectStatus(HRASCONN connection, LPRASCONNSTATUS status);
DWORD RasHangUp(HRASCONN connection);
