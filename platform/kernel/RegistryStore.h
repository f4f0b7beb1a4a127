// The device's registry as the kernel holds it: one tree of keys per root key, loaded from
// the device root at first use and written back after every change.
#pragma once

#include "platform/kernel/Types.h"

#include <string>
#include <vector>

namespace hh {

// The desktop side has a machine hive of its own, which the handheld's programs never reach.
enum class RegistryHive { ClassesRoot, CurrentUser, LocalMachine, DesktopLocalMachine };

// A key named by its root and the names on the way down (any case).
struct RegistryKeyPath {
    RegistryHive hive = RegistryHive::LocalMachine;
    std::vector<std::u16string> parts;
};

struct RegistryValue {
    std::u16string name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

struct RegistryKeyInfo {
    DWORD subKeys = 0;
    DWORD maxSubKeyLength = 0; // characters
    DWORD values = 0;
    DWORD maxValueNameLength = 0; // characters
    DWORD maxValueLength = 0;     // bytes
};

// Forgets the registry in memory; the next use loads it again from the device root, as the
// device does when it restarts.
void ResetRegistry();
// Loads the registry from the device root now. Returns false when a file was there but
// could not be read; the registry is then empty.
bool ReloadRegistry();

// Each of these takes the registry's lock for the whole operation and returns 0 or the
// platform's error code. A key that does not exist is ERROR_FILE_NOT_FOUND.
LONG RegistryKeyExists(const RegistryKeyPath& key);
// Creates the key and every missing key on its way. The first existingParts names must
// already exist (the key a handle was opened on); otherwise ERROR_KEY_DELETED.
LONG RegistryCreateKey(const RegistryKeyPath& key, size_t existingParts, bool& created);
LONG RegistryDeleteKey(const RegistryKeyPath& key);
LONG RegistryQueryValue(const RegistryKeyPath& key, const std::u16string& name,
                        RegistryValue& value);
LONG RegistrySetValue(const RegistryKeyPath& key, const RegistryValue& value);
LONG RegistryDeleteValue(const RegistryKeyPath& key, const std::u16string& name);
LONG RegistryEnumValue(const RegistryKeyPath& key, DWORD index, RegistryValue& value);
LONG RegistryEnumKey(const RegistryKeyPath& key, DWORD index, std::u16string& name);
LONG RegistryQueryInfo(const RegistryKeyPath& key, RegistryKeyInfo& info);

} // namespace hh
