#include "device/dialup/DialUpApp.h"

namespace hh::dialup {

bool ParseDialCommand(std::u16string_view text, DialCommand& command) {
    command = {};
    constexpr std::u16string_view kEntryOption = u"-e\"";
    if (text.substr(0, kEntryOption.size()) != kEntryOption)
        return false;
    text.remove_prefix(kEntryOption.size());
    size_t close = text.find(u'"');
    if (close == std::u16string_view::npos || close == 0)
        return false;
    command.entryName = std::u16string(text.substr(0, close));
    text.remove_prefix(close + 1);
    if (text == u" -m") {
        command.behind = true;
        return true;
    }
    return text.empty();
}

} // namespace hh::dialup
