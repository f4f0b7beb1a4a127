// The small text files of the device's own formats (shortcuts, setup information): UTF-8, a
// first line naming the format, then one record a line, "KEY VALUE", lines ending with LF or
// CR LF.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace hh {

// Calls record(key, value) for each line after the first, which must be `header`; the value is
// what follows the first space (empty without one; an empty line is an empty key and value).
// False when the header is missing, a value is not UTF-8 or record refuses its line.
bool ForEachTextRecord(
    std::string_view text, std::string_view header,
    const std::function<bool(std::string_view key, std::u16string value)>& record);

} // namespace hh
