// The rules of room shared by the dial-up lists: the caller's first record names the record
// size, size holds the bytes of room, and a list that does not fit is not written at all.
#pragma once

#include "platform/kernel/Errors.h"
#include "platform/ras/Ras.h"

#include <string_view>

namespace hh::ras {

template <typename Record, typename Fill>
DWORD FillRecords(Record* records, LPDWORD size, LPDWORD count, size_t total, Fill fill) {
    if (!size || !count || (records && records->dwSize != sizeof(Record)))
        return records ? ERROR_INVALID_SIZE : ERROR_INVALID_PARAMETER;
    DWORD needed = static_cast<DWORD>(total * sizeof(Record));
    *count = static_cast<DWORD>(total);
    if (*size < needed || (!records && total > 0)) {
        *size = needed;
        return ERROR_BUFFER_TOO_SMALL;
    }
    *size = needed;
    for (size_t i = 0; i < total; ++i) {
        records[i] = Record{};
        records[i].dwSize = sizeof(Record);
        fill(records[i], i);
    }
    return 0;
}

// Copies a name into a record's field of room characters (the names fit: longer ones are
// never listed).
template <size_t room> void CopyName(WCHAR (&field)[room], std::u16string_view name) {
    size_t length = name.size() < room ? name.size() : room - 1;
    name.copy(field, length);
    field[length] = 0;
}

} // namespace hh::ras
