// Inside the dial-up service: the phone book and the table of connections, for the device's
// dial-up program and the `handheld` command.
#pragma once

#include "platform/ras/Ras.h"
#include "platform/user/User.h"

#include <functional>
#include <string>
#include <vector>

namespace hh::ras {

// The phone book's entry names, in name order.
std::vector<std::u16string> EntryNames();
// The entry's name as the book spells it; false when there is no such entry.
bool FindEntry(const std::u16string& name, std::u16string& spelling);

// Posted to a connection's owner window when the connection is hung up; wParam is its handle.
inline constexpr UINT WM_RAS_HUNG_UP = WM_APP + 0x0C01;

// Connects the entry (whose name is looked up in the book without regard to case) and returns
// the connection, or the one that is already up for it (alreadyUp tells which). owner, when
// given, is told of the hang-up. Returns 0 or ERROR_CANNOT_FIND_PHONEBOOK_ENTRY.
DWORD Connect(const std::u16string& entryName, HWND owner, HRASCONN& connection,
              bool* alreadyUp = nullptr);

enum class Event { Connected, HungUp };
// Called on the thread that connected or hung up.
void SetConnectionListener(std::function<void(Event, const std::u16string& entryName)> listener);

// Hangs every connection up without telling anyone, as switching the device off does.
void DropAllConnections();

} // namespace hh::ras
