// The table of connections. Dialling changes nothing on the host's network: a connection is
// a record that lasts until it is hung up.
#include "platform/ras/RasConnections.h"
#include "platform/ras/RasRecords.h"

#include <algorithm>
#include <mutex>

namespace hh::ras {
namespace {

struct Connection {
    HRASCONN handle = nullptr;
    std::u16string entryName;
    HWND owner = nullptr;
};

struct ConnectionTable {
    std::mutex mutex;
    std::vector<Connection> connections; // oldest first
    ULONG_PTR lastHandle = 0;
    std::function<void(Event, const std::u16string&)> listener;
};

ConnectionTable& Table() {
    static ConnectionTable table;
    return table;
}

void Tell(Event event, const std::u16string& entryName) {
    std::function<void(Event, const std::u16string&)> listener;
    {
        std::lock_guard lock(Table().mutex);
        listener = Table().listener;
    }
    if (listener)
        listener(event, entryName);
}

} // namespace

DWORD Connect(const std::u16string& entryName, HWND owner, HRASCONN& connection, bool* alreadyUp) {
    std::u16string spelling;
    if (!FindEntry(entryName, spelling))
        return ERROR_CANNOT_FIND_PHONEBOOK_ENTRY;
    if (alreadyUp)
        *alreadyUp = false;
    {
        auto& table = Table();
        std::lock_guard lock(table.mutex);
        for (const auto& existing : table.connections)
            if (existing.entryName == spelling) {
                connection = existing.handle;
                if (alreadyUp)
                    *alreadyUp = true;
                return 0;
            }
        // Handles are never reused, so a hung-up handle stays invalid.
        connection = reinterpret_cast<HRASCONN>(++table.lastHandle);
        table.connections.push_back({connection, spelling, owner});
    }
    Tell(Event::Connected, spelling);
    return 0;
}

void SetConnectionListener(std::function<void(Event, const std::u16string&)> listener) {
    std::lock_guard lock(Table().mutex);
    Table().listener = std::move(listener);
}

void DropAllConnections() {
    std::lock_guard lock(Table().mutex);
    Table().connections.clear();
}

} // namespace hh::ras

DWORD RasEnumConnections(LPRASCONN connections, LPDWORD size, LPDWORD count) {
    std::vector<hh::ras::Connection> active;
    {
        std::lock_guard lock(hh::ras::Table().mutex);
        active = hh::ras::Table().connections;
    }
    return hh::ras::FillRecords(connections, size, count, active.size(),
                                [&](RASCONN& record, size_t i) {
                                    record.hrasconn = active[i].handle;
                                    hh::ras::CopyName(record.szEntryName, active[i].entryName);
                                });
}

DWORD RasGetConnectStatus(HRASCONN connection, LPRASCONNSTATUS status) {
    if (!status || status->dwSize != sizeof(RASCONNSTATUS))
        return ERROR_INVALID_SIZE;
    {
        std::lock_guard lock(hh::ras::Table().mutex);
        const auto& all = hh::ras::Table().connections;
        if (std::none_of(all.begin(), all.end(), [connection](const hh::ras::Connection& c) {
                return c.handle == connection;
            }))
            return ERROR_INVALID_HANDLE;
    }
    *status = RASCONNSTATUS{};
    status->dwSize = sizeof(RASCONNSTATUS);
    status->rasconnstate = RASCS_Connected;
    hh::ras::CopyName(status->szDeviceType, u"modem");
    hh::ras::CopyName(status->szDeviceName, u"Handheld Modem");
    return 0;
}

DWORD RasHangUp(HRASCONN connection) {
    hh::ras::Connection removed;
    {
        std::lock_guard lock(hh::ras::Table().mutex);
        auto& all = hh::ras::Table().connections;
        auto it = std::find_if(all.begin(), all.end(), [connection](const hh::ras::Connection& c) {
            return c.handle == connection;
        });
        if (it == all.end())
            return ERROR_INVALID_HANDLE;
        removed = std::move(*it);
        all.erase(it);
    }
    if (removed.owner)
        PostMessageW(removed.owner, hh::ras::WM_RAS_HUNG_UP,
                     reinterpret_cast<WPARAM>(removed.handle), 0);
    hh::ras::Tell(hh::ras::Event::HungUp, removed.entryName);
    return 0;
}
