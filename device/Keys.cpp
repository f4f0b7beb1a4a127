// Key names of the `handheld` scripts.
#include "device/Device.h"

#include <cctype>
#include <map>

namespace hh {

UINT VirtualKeyFromName(const std::string& name) {
    static const std::map<std::string, UINT> named = {
        {"enter", 0x0D}, {"return", 0x0D},    {"tab", 0x09},    {"escape", 0x1B},  {"esc", 0x1B},
        {"back", 0x08},  {"backspace", 0x08}, {"space", 0x20},  {"left", 0x25},    {"up", 0x26},
        {"right", 0x27}, {"down", 0x28},      {"delete", 0x2E}, {"home", 0x24},    {"end", 0x23},
        {"prior", 0x21}, {"next", 0x22},      {"shift", 0x10},  {"control", 0x11}, {"menu", 0x12},
    };
    std::string lower;
    for (char c : name)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (auto it = named.find(lower); it != named.end())
        return it->second;
    if (lower.size() == 1 && std::isalnum(static_cast<unsigned char>(lower[0])))
        return static_cast<UINT>(std::toupper(static_cast<unsigned char>(lower[0])));
    if (lower.size() >= 2 && lower[0] == 'f') {
        int n = 0;
        for (size_t i = 1; i < lower.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(lower[i])))
                return 0;
            n = n * 10 + (lower[i] - '0');
        }
        if (n >= 1 && n <= 24)
            return static_cast<UINT>(0x70 + n - 1);
    }
    return 0;
}

bool KeyChordFromName(const std::string& name, UINT& key, std::vector<UINT>& held) {
    static const std::map<std::string, UINT> modifiers = {
        {"ctrl", 0x11}, {"control", 0x11}, {"shift", 0x10}, {"alt", 0x12}, {"menu", 0x12}};
    held.clear();
    size_t start = 0;
    for (size_t plus = name.find('+'); plus != std::string::npos && plus + 1 < name.size();
         plus = name.find('+', start)) {
        std::string part;
        for (char c : name.substr(start, plus - start))
            part.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        auto it = modifiers.find(part);
        if (it == modifiers.end())
            return false;
        held.push_back(it->second);
        start = plus + 1;
    }
    key = VirtualKeyFromName(name.substr(start));
    return key != 0;
}

} // namespace hh
