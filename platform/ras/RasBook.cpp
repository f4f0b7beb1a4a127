// The phone book: one registry key per entry.
#include "platform/kernel/DeviceText.h"
#include "platform/kernel/Registry.h"
#include "platform/ras/RasConnections.h"
#include "platform/ras/RasRecords.h"

namespace hh::ras {
namespace {

constexpr const WCHAR* kBookKey = u"Comm\\RasBook";
// Longer than any entry name a record can carry, so a longer one is seen to be too long.
constexpr DWORD kNameRoom = 256;

} // namespace

std::vector<std::u16string> EntryNames() {
    std::vector<std::u16string> names;
    HKEY book = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kBookKey, 0, KEY_READ, &book) != ERROR_SUCCESS)
        return names;
    for (DWORD index = 0;; ++index) {
        WCHAR name[kNameRoom];
        DWORD length = kNameRoom;
        LONG result = RegEnumKeyExW(book, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_MORE_DATA)
            continue;
        if (result != ERROR_SUCCESS)
            break;
        // A name too long for the records cannot be reported or dialled.
        if (length <= static_cast<DWORD>(RAS_MaxEntryName))
            names.emplace_back(name, length);
    }
    RegCloseKey(book);
    return names;
}

bool FindEntry(const std::u16string& name, std::u16string& spelling) {
    for (auto& entry : EntryNames())
        if (EqualsIgnoreCase(entry, name)) {
            spelling = std::move(entry);
            return true;
        }
    return false;
}

} // namespace hh::ras

DWORD RasEnumEntries(LPWSTR reserved, LPWSTR phoneBook, LPRASENTRYNAME entries, LPDWORD size,
                     LPDWORD count) {
    if (reserved || phoneBook)
        return ERROR_INVALID_PARAMETER;
    std::vector<std::u16string> names = hh::ras::EntryNames();
    return hh::ras::FillRecords(
        entries, size, count, names.size(),
        [&](RASENTRYNAME& record, size_t i) { hh::ras::CopyName(record.szEntryName, names[i]); });
}
