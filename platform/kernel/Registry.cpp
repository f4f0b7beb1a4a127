// The registry functions: key handles over the kernel's registry store.
#include "platform/kernel/Registry.h"

#include "platform/kernel/CodePage.h"
#include "platform/kernel/RegistryStore.h"
#include "platform/kernel/Runtime.h"

#include <algorithm>
#include <cstring>

namespace {

using hh::RegistryKeyPath;

constexpr size_t kMaxKeyNameLength = 255;
constexpr size_t kMaxValueNameLength = 16383;

// An opened key: the path it was opened by. Operations find the key again by that path, so a
// key deleted meanwhile answers ERROR_KEY_DELETED.
class KeyObject : public hh::KernelObject {
public:
    explicit KeyObject(RegistryKeyPath p) : path(std::move(p)) {}
    RegistryKeyPath path;
};

LONG Error(DWORD code) {
    return static_cast<LONG>(code);
}

// The path of a key handle, a root key or an opened one. A program of the desktop side sees
// the desktop's machine hive, and no other root key.
bool PathOf(HKEY key, RegistryKeyPath& path) {
    if (auto process = hh::CurrentProcess(); process && process->desktop) {
        if (key == HKEY_LOCAL_MACHINE) {
            path = {hh::RegistryHive::DesktopLocalMachine, {}};
            return true;
        }
        if (key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER)
            return false;
    }
    if (key == HKEY_CLASSES_ROOT) {
        path = {hh::RegistryHive::ClassesRoot, {}};
        return true;
    }
    if (key == HKEY_CURRENT_USER) {
        path = {hh::RegistryHive::CurrentUser, {}};
        return true;
    }
    if (key == HKEY_LOCAL_MACHINE) {
        path = {hh::RegistryHive::LocalMachine, {}};
        return true;
    }
    auto object = hh::LookupHandleAs<KeyObject>(reinterpret_cast<HANDLE>(key));
    if (!object)
        return false;
    path = object->path;
    return true;
}

// Appends the names of a subkey path ("a\b", "\a\b\") to path.
LONG AppendSubKey(LPCWSTR subKey, RegistryKeyPath& path) {
    if (!subKey)
        return ERROR_SUCCESS;
    std::u16string_view text(subKey);
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find(u'\\', i);
        if (end == std::u16string_view::npos)
            end = text.size();
        if (end > i) {
            if (end - i > kMaxKeyNameLength)
                return Error(ERROR_INVALID_PARAMETER);
            path.parts.emplace_back(text.substr(i, end - i));
        }
        i = end + 1;
    }
    return ERROR_SUCCESS;
}

std::u16string ValueName(LPCWSTR name) {
    return name ? std::u16string(name) : std::u16string();
}

HKEY NewKeyHandle(RegistryKeyPath path) {
    return reinterpret_cast<HKEY>(hh::InsertHandle(std::make_shared<KeyObject>(std::move(path))));
}

// Hands value data to a caller's buffer: with no buffer, only the size; with one too short,
// ERROR_MORE_DATA and the size needed.
LONG CopyData(const std::vector<BYTE>& data, LPBYTE buffer, LPDWORD size) {
    if (buffer && !size)
        return Error(ERROR_INVALID_PARAMETER);
    if (!size)
        return ERROR_SUCCESS;
    auto needed = static_cast<DWORD>(data.size());
    if (!buffer) {
        *size = needed;
        return ERROR_SUCCESS;
    }
    if (*size < needed) {
        *size = needed;
        return Error(ERROR_MORE_DATA);
    }
    if (!data.empty())
        std::memcpy(buffer, data.data(), data.size());
    *size = needed;
    return ERROR_SUCCESS;
}

// Hands a name to a caller's buffer whose size counts characters with the terminator.
LONG CopyName(const std::u16string& name, LPWSTR buffer, LPDWORD size) {
    if (!buffer || !size)
        return Error(ERROR_INVALID_PARAMETER);
    if (*size < name.size() + 1)
        return Error(ERROR_MORE_DATA);
    std::copy(name.begin(), name.end(), buffer);
    buffer[name.size()] = 0;
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

} // namespace

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, PHKEY result) {
    if (!result)
        return Error(ERROR_INVALID_PARAMETER);
    *result = nullptr;
    RegistryKeyPath path;
    if (!PathOf(key, path))
        return Error(ERROR_INVALID_HANDLE);
    if (LONG error = AppendSubKey(subKey, path))
        return error;
    if (LONG error = hh::RegistryKeyExists(path))
        return error;
    *result = NewKeyHandle(std::move(path));
    return ERROR_SUCCESS;
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                     PHKEY result, LPDWORD disposition) {
    if (!result)
        return Error(ERROR_INVALID_PARAMETER);
    *result = nullptr;
    RegistryKeyPath path;
    if (!PathOf(key, path))
        return Error(ERROR_INVALID_HANDLE);
    size_t existing = path.parts.size();
    if (LONG error = AppendSubKey(subKey, path))
        return error;
    bool created = false;
    if (LONG error = hh::RegistryCreateKey(path, existing, created))
        return error;
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = NewKeyHandle(std::move(path));
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    if (key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE)
        return ERROR_SUCCESS;
    auto handle = reinterpret_cast<HANDLE>(key);
    if (!hh::LookupHandleAs<KeyObject>(handle) || !hh::CloseKernelHandle(handle))
        return Error(ERROR_INVALID_HANDLE);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize) {
    RegistryKeyPath path;
    if (!PathOf(key, path))
        return Error(ERROR_INVALID_HANDLE);
    hh::RegistryValue value;
    if (LONG error = hh::RegistryQueryValue(path, ValueName(valueName), value))
        return error;
    if (type)
        *type = value.type;
    return CopyData(value.data, data, dataSize);
}

LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data,
                    DWORD dataSize) {
    RegistryKeyPath path;
    if (!PathOf(key, path))
        return Error(ERROR_INVALID_HANDLE);
    if (!data && dataSize > 0)
        return Error(ERROR_INVALID_PARAMETER);
    hh::RegistryValue value{ValueName(valueName), type, {}};
    if (value.name.size() > kMaxValueNameLength)
        return Error(ERROR_INVALID_PARAMETER);
    if (dataSize > 0)
        value.data.assign(data, data + dataSize);
    return hh::RegistrySetValue(path, value);
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD nameSize, LPDWORD, LPDWORD type,
                   LPBYTE data, LPDWORD dataSize) {
    RegistryKeyPath path;
    if (!PathOf(key, path))
        return Error(ERROR_INVALID_HANDLE);
    hh::RegistryValue value;
    if (LONG error = hh::RegistryEnumValue(path, index, value))
        return error;
    if (LONG error = CopyName(value.name, valueName, nameSize))
        return error;
    if (type)
        *type = value.type;
    return CopyData(value.data, data, dataSize);
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD, LPWSTR className,
                   LPDWORD classSize, LPFILETIME lastWrite) {
    RegistryKeyPath path;
    if (!PathOf(key, path))
        return Error(ERROR_INVALID_HANDLE);
    std::u16string subKey;
    if (LONG error = hh::RegistryEnumKey(path, index, subKey))
        return error;
    if (LONG error = CopyName(subKey, name, nameSize))
        return error;
    // Keys carry no class, and no write time is kept.
    if (className && classSize && *classSize > 0)
        className[0] = 0;
    if (classSize)
        *classSize = 0;
    if (lastWrite)
        *lastWrite = FILETIME{0, 0};
    return ERROR_SUCCESS;
}

LONG RegQueryInfoKeyW(HKEY key, LPWSTR className, LPDWORD classSize, LPDWORD, LPDWORD subKeys,
                      LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values,
                      LPDWORD maxValueNameLength, LPDWORD maxValueLength,
                      LPDWORD securityDescriptorSize, LPFILETIME lastWrite) {
    RegistryKeyPath path;
    if (!PathOf(key, path))
        return Error(ERROR_INVALID_HANDLE);
    hh::RegistryKeyInfo info;
    if (LONG error = hh::RegistryQueryInfo(path, info))
        return error;
    if (className && classSize && *classSize > 0)
        className[0] = 0;
    if (classSize)
        *classSize = 0;
    if (subKeys)
        *subKeys = info.subKeys;
    if (maxSubKeyLength)
        *maxSubKeyLength = info.maxSubKeyLength;
    if (maxClassLength)
        *maxClassLength = 0;
    if (values)
        *values = info.values;
    if (maxValueNameLength)
        *maxValueNameLength = info.maxValueNameLength;
    if (maxValueLength)
        *maxValueLength = info.maxValueLength;
    if (securityDescriptorSize)
        *securityDescriptorSize = 0;
    if (lastWrite)
        *lastWrite = FILETIME{0, 0};
    return ERROR_SUCCESS;
}

LONG RegDeleteValueW(HKEY key, LPCWSTR valueName) {
    RegistryKeyPath path;
    if (!PathOf(key, path))
        return Error(ERROR_INVALID_HANDLE);
    return hh::RegistryDeleteValue(path, ValueName(valueName));
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
    RegistryKeyPath path;
    if (!PathOf(key, path))
        return Error(ERROR_INVALID_HANDLE);
    if (LONG error = AppendSubKey(subKey, path))
        return error;
    return hh::RegistryDeleteKey(path);
}

namespace {

bool IsStringType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

} // namespace

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired, PHKEY result) {
    std::u16string wide = hh::WideFromAnsi(subKey);
    return RegOpenKeyExW(key, subKey ? wide.c_str() : nullptr, options, desired, result);
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize) {
    std::u16string name = hh::WideFromAnsi(valueName);
    RegistryKeyPath path;
    if (!PathOf(key, path))
        return Error(ERROR_INVALID_HANDLE);
    hh::RegistryValue value;
    if (LONG error = hh::RegistryQueryValue(path, name, value))
        return error;
    if (type)
        *type = value.type;
    if (!IsStringType(value.type) || value.data.size() < 2)
        return CopyData(value.data, data, dataSize);
    // A string's UTF-16 units, terminators included as stored, become ANSI bytes one for one.
    std::u16string units(value.data.size() / 2, u'\0');
    std::memcpy(units.data(), value.data.data(), units.size() * 2);
    std::vector<BYTE> ansi(units.size());
    WideCharToMultiByte(CP_ACP, 0, units.data(), static_cast<int>(units.size()),
                        reinterpret_cast<LPSTR>(ansi.data()), static_cast<int>(ansi.size()),
                        nullptr, nullptr);
    return CopyData(ansi, data, dataSize);
}
