// The handheld's registry: keys under the three root keys, holding named values of a type.
// Key and value names are compared without regard to case and keep the case they were
// created with. Every function returns its error code instead of setting the last error.
#pragma once

#include "platform/kernel/Errors.h"
#include "platform/kernel/Types.h"

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000));
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002));

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_DWORD_LITTLE_ENDIAN = 4;
inline constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
inline constexpr DWORD REG_MULTI_SZ = 7;

inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Opens an existing key below key; subKey may start with "\" and may be empty or null for
// key itself. Fails with ERROR_FILE_NOT_FOUND when the key does not exist.
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result);
// Opens the key, creating it and every missing key on its way; disposition tells which.
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR className, DWORD options,
                     REGSAM desired, LPSECURITY_ATTRIBUTES security, PHKEY result,
                     LPDWORD disposition);
LONG RegCloseKey(HKEY key);
// With data null the size alone is returned; a buffer too short gives ERROR_MORE_DATA with
// the size needed. The type is returned in both cases.
LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize);
// Stores the bytes as given, whatever the type says about them.
LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD dataSize);
// Values come in the order they were first set; past the last, ERROR_NO_MORE_ITEMS. nameSize
// counts characters with the terminator on the way in and without it on the way out.
LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD nameSize, LPDWORD reserved,
                   LPDWORD type, LPBYTE data, LPDWORD dataSize);
// Subkeys come in name order, compared without regard to case.
LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved,
                   LPWSTR className, LPDWORD classSize, LPFILETIME lastWrite);
// Lengths are in characters without the terminator; the longest value is in bytes.
LONG RegQueryInfoKeyW(HKEY key, LPWSTR className, LPDWORD classSize, LPDWORD reserved,
                      LPDWORD subKeys, LPDWORD maxSubKeyLength, LPDWORD maxClassLength,
                      LPDWORD values, LPDWORD maxValueNameLength, LPDWORD maxValueLength,
                      LPDWORD securityDescriptorSize, LPFILETIME lastWrite);
LONG RegDeleteValueW(HKEY key, LPCWSTR valueName);
// Deletes the key together with everything below it. A root key cannot be deleted.
LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey);

// The desktop's ANSI forms: names and string values in the ANSI code page.
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired, PHKEY result);
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize);

inline LONG RegOpenKeyEx(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result) {
    return RegOpenKeyExW(key, subKey, options, desired, result);
}
inline LONG RegCreateKeyEx(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR className,
                           DWORD options, REGSAM desired, LPSECURITY_ATTRIBUTES security,
                           PHKEY result, LPDWORD disposition) {
    return RegCreateKeyExW(key, subKey, reserved, className, options, desired, security, result,
                           disposition);
}
inline LONG RegQueryValueEx(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                            LPDWORD dataSize) {
    return RegQueryValueExW(key, name, reserved, type, data, dataSize);
}
inline LONG RegSetValueEx(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                          DWORD dataSize) {
    return RegSetValueExW(key, name, reserved, type, data, dataSize);
}
inline LONG RegEnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved,
                         LPDWORD type, LPBYTE data, LPDWORD dataSize) {
    return RegEnumValueW(key, index, name, nameSize, reserved, type, data, dataSize);
}
inline LONG RegEnumKeyEx(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved,
                         LPWSTR className, LPDWORD classSize, LPFILETIME lastWrite) {
    return RegEnumKeyExW(key, index, name, nameSize, reserved, className, classSize, lastWrite);
}
inline LONG RegQueryInfoKey(HKEY key, LPWSTR className, LPDWORD classSize, LPDWORD reserved,
                            LPDWORD subKeys, LPDWORD maxSubKeyLength, LPDWORD maxClassLength,
                            LPDWORD values, LPDWORD maxValueNameLength, LPDWORD maxValueLength,
                            LPDWORD securityDescriptorSize, LPFILETIME lastWrite) {
    return RegQueryInfoKeyW(key, className, classSize, reserved, subKeys, maxSubKeyLength,
                            maxClassLength, values, maxValueNameLength, maxValueLength,
                            securityDescriptorSize, lastWrite);
}
inline LONG RegDeleteValue(HKEY key, LPCWSTR name) {
    return RegDeleteValueW(key, name);
}
inline LONG RegDeleteKey(HKEY key, LPCWSTR subKey) {
    return RegDeleteKeyW(key, subKey);
}
