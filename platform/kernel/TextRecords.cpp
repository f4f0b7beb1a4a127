#include "platform/kernel/TextRecords.h"

#include "platform/kernel/DeviceText.h"

namespace hh {

bool ForEachTextRecord(std::string_view text, std::string_view header,
                       const std::function<bool(std::string_view, std::u16string)>& record) {
    bool first = true;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (first) {
            if (line != header)
                return false;
            first = false;
            continue;
        }
        size_t space = line.find(' ');
        std::string_view key = line.substr(0, space);
        std::string_view value =
            space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        std::u16string decoded;
        if (!Utf8ToUtf16(value, decoded) || !record(key, std::move(decoded)))
            return false;
    }
    return !first;
}

} // namespace hh
