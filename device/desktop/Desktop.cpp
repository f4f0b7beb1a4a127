#include "device/desktop/Desktop.h"

#include "platform/kernel/RegistryStore.h"

namespace hh::desktop {

void InstallDesktopSync() {
    InstallDesktopProgram(kManagerPath);
    RegistryKeyPath key{RegistryHive::DesktopLocalMachine, {}};
    std::u16string_view rest = kManagerKey;
    while (!rest.empty()) {
        size_t slash = rest.find(u'\\');
        key.parts.emplace_back(rest.substr(0, slash));
        rest = slash == std::u16string_view::npos ? std::u16string_view() : rest.substr(slash + 1);
    }
    bool created = false;
    RegistryCreateKey(key, 0, created);
    std::u16string path = kManagerPath;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(path.c_str());
    RegistrySetValue(
        key, {u"", REG_SZ, std::vector<BYTE>(bytes, bytes + (path.size() + 1) * sizeof(WCHAR))});
}

void RegisterDesktopPrograms() {
    RegisterProgram({kManagerImage, &ManagerMain, nullptr});
}

} // namespace hh::desktop
