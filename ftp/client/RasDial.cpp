/*
 * Lists, checks, dials and hangs up dial-up connections by entry name. Start-up turns the stored
 * index into a name through ListRasEntries, and from then on the name identifies the connection,
 * up to the hang-up at exit. Handles are looked up afresh for each operation and not kept.
 */
#include "ftp/client/RasDial.h"

#include "ftp/engine/FtpMessageBox.h"
#include "ftp/engine/PropertyMap.h"
#include "platform/shell/ShellExecute.h"

#include <vector>

namespace {

constexpr const WCHAR* kDialFailed = u"Failed to open connection!";

} // namespace

void ListRasEntries(CStringArray& names) {
    names.RemoveAll();
    std::vector<RASENTRYNAME> entries(kMaxRasRecords);
    // The service reads the record size from the first element, so it must be set before the call;
    // the size passed along is in bytes for the whole array.
    entries[0].dwSize = sizeof(RASENTRYNAME);
    DWORD size = static_cast<DWORD>(entries.size() * sizeof(RASENTRYNAME));
    DWORD count = 0;
    if (RasEnumEntries(nullptr, nullptr, entries.data(), &size, &count) != 0)
        return;
    for (DWORD i = 0; i < count && i < entries.size(); ++i)
        names.Add(CString(entries[i].szEntryName));
}

HRASCONN FindRasConnection(const CString& entryName) {
    std::vector<RASCONN> connections(kMaxRasRecords);
    connections[0].dwSize = sizeof(RASCONN);
    DWORD size = static_cast<DWORD>(connections.size() * sizeof(RASCONN));
    DWORD count = 0;
    if (RasEnumConnections(connections.data(), &size, &count) != 0)
        return nullptr;
    for (DWORD i = 0; i < count && i < connections.size(); ++i) {
        if (entryName == connections[i].szEntryName)
            return connections[i].hrasconn;
    }
    return nullptr;
}

BOOL IsRasConnected(const CString& entryName) {
    HRASCONN connection = FindRasConnection(entryName);
    if (connection == nullptr)
        return FALSE;
    RASCONNSTATUS status{};
    status.dwSize = sizeof(status);
    if (RasGetConnectStatus(connection, &status) != 0)
        return FALSE;
    // A connection can be listed while it is still being set up, so its state decides, not its
    // presence.
    return status.rasconnstate == RASCS_Connected;
}

void HangUpRas(const CString& entryName) {
    HRASCONN connection = FindRasConnection(entryName);
    if (connection != nullptr)
        RasHangUp(connection);
}

BOOL DialRas(HWND owner, const CString& entryName) {
    if (entryName.Find(u'"') >= 0)
        return FALSE;
    CString parameters;
    // The quotes keep a name with blanks in one argument: Office LAN gives -e"Office LAN" -m.
    parameters.Format(u"-e\"%s\" -m", static_cast<LPCWSTR>(entryName));
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof(info);
    info.hwnd = owner;
    info.lpVerb = u"Open";
    info.lpFile = u"\\Windows\\rnaapp.exe";
    info.lpParameters = parameters;
    info.lpDirectory = nullptr;
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteEx(&info);
}

BOOL DialRasConnection(HWND owner, CString& dialledEntry) {
    CStringArray entries;
    ListRasEntries(entries);
    // The index counts in the order of ListRasEntries, the same order in which the option sheet
    // numbered the entries.
    const int index = GetSettingInt(u"RasConnection");
    // Choosing no entry counts as success, and dialledEntry stays untouched.
    if (index < 0)
        return TRUE;
    if (index >= entries.GetSize()) {
        FtpMessageBox(kDialFailed, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    // Recorded before the connection check, so an entry that was already connected is also hung up
    // at exit when RasCloseOnExit is set.
    dialledEntry = entries[index];
    if (IsRasConnected(dialledEntry))
        return TRUE;
    if (DialRas(owner, dialledEntry))
        return TRUE;
    FtpMessageBox(kDialFailed, MB_OK | MB_ICONSTOP);
    return FALSE;
}

void HangUpDialledRas(const CString& dialledEntry) {
    if (GetSetting(u"RasCloseOnExit") != u"true" || dialledEntry.IsEmpty())
        return;
    if (IsRasConnected(dialledEntry))
        HangUpRas(dialledEntry);
}
