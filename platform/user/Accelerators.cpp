// Accelerator tables, kept by handle for every process, and the translation of key messages
// into their commands.
#include "platform/user/Accelerators.h"

#include "platform/kernel/Errors.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/Module.h"

#include <map>
#include <mutex>

namespace {

struct AcceleratorTables {
    std::mutex mutex;
    std::map<HACCEL, std::vector<ACCEL>> tables;
    UINT_PTR nextHandle = 0x30000;
};

AcceleratorTables& TheTables() {
    static AcceleratorTables tables;
    return tables;
}

bool Held(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

bool ModifiersMatch(BYTE flags) {
    return Held(VK_CONTROL) == ((flags & FCONTROL) != 0) &&
           Held(VK_SHIFT) == ((flags & FSHIFT) != 0) && Held(VK_MENU) == ((flags & FALT) != 0);
}

} // namespace

HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count) {
    if (!entries || count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto& t = TheTables();
    std::lock_guard lock(t.mutex);
    auto handle = reinterpret_cast<HACCEL>(t.nextHandle);
    t.nextHandle += 4;
    t.tables[handle] = std::vector<ACCEL>(entries, entries + count);
    return handle;
}

HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name) {
    const hh::Resource* found = hh::FindModuleResource(instance, RT_ACCELERATOR, name);
    if (!found || !found->object) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const auto* table = static_cast<const hh::AcceleratorTemplate*>(found->object.get());
    return CreateAcceleratorTableW(table->entries.data(), static_cast<int>(table->entries.size()));
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    auto& t = TheTables();
    std::lock_guard lock(t.mutex);
    return t.tables.erase(table) ? TRUE : FALSE;
}

int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG msg) {
    if (!msg || !IsWindow(window))
        return 0;
    bool key = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    bool character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (!key && !character)
        return 0;
    std::vector<ACCEL> entries;
    {
        auto& t = TheTables();
        std::lock_guard lock(t.mutex);
        auto it = t.tables.find(table);
        if (it == t.tables.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        entries = it->second;
    }
    for (const ACCEL& entry : entries) {
        bool virtualKey = (entry.fVirt & FVIRTKEY) != 0;
        if (virtualKey != key || entry.key != msg->wParam)
            continue;
        if (virtualKey && !ModifiersMatch(entry.fVirt))
            continue;
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
        return 1;
    }
    return 0;
}
