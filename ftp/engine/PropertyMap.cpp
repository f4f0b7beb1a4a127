#include "ftp/engine/PropertyMap.h"

#include "ftp/engine/TextUtil.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

CPropertyMap theSettings;

BOOL CPropertyMap::GetInt(const CString& key, int& out) const {
    CString value;
    if (!Lookup(key, value))
        return FALSE;
    size_t consumed = 0;
    const std::int64_t number = ReadDecimalNumber(value.Text(), &consumed);
    // The device's long is 32 bits wide: larger numbers saturate.
    if (consumed > 0)
        out = static_cast<int>(std::clamp<std::int64_t>(number, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()));
    return TRUE;
}

BOOL CPropertyMap::GetString(const CString& key, CString& out) const {
    return Lookup(key, out);
}

void CPropertyMap::SetInt(const CString& key, int value) {
    CString text;
    text.Format(u"%ld", static_cast<long>(value));
    SetAt(key, text);
}

void CPropertyMap::SetString(const CString& key, const CString& value) {
    SetAt(key, value);
}

namespace {

constexpr DWORD kNameCharacters = 4096;
constexpr DWORD kDataBytes = 8192;

// A string value's text, by its stored length, with or without a terminating NUL.
CString StringValue(const BYTE* data, DWORD size) {
    std::u16string text(size / sizeof(WCHAR), u'\0');
    std::copy(data, data + text.size() * sizeof(WCHAR), reinterpret_cast<BYTE*>(text.data()));
    const size_t end = text.find(u'\0');
    if (end != std::u16string::npos)
        text.resize(end);
    return CString(text);
}

} // namespace

CString CPropertyMap::RegistryKeyPath(LPCWSTR name) {
    return CString(u"\\SOFTWARE\\Apps\\") + name;
}

BOOL CPropertyMap::LoadFromRegistry(LPCWSTR name, CPropertyMap& map) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, RegistryKeyPath(name), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return FALSE;
    DWORD count = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
        RegCloseKey(key);
        return FALSE;
    }
    BOOL complete = TRUE;
    std::vector<WCHAR> valueName(kNameCharacters);
    std::vector<BYTE> data(kDataBytes);
    for (DWORD index = 0; index < count; ++index) {
        DWORD nameSize = kNameCharacters;
        DWORD dataSize = kDataBytes;
        DWORD type = 0;
        if (RegEnumValueW(key, index, valueName.data(), &nameSize, nullptr, &type, data.data(),
                          &dataSize) != ERROR_SUCCESS) {
            // Skipped, not the end: the values behind it must not keep their defaults, or the
            // next save would write those over the user's settings.
            complete = FALSE;
            continue;
        }
        CString text = type == REG_SZ ? StringValue(data.data(), dataSize) : CString();
        map.SetAt(CString(valueName.data(), static_cast<int>(nameSize)), text);
    }
    RegCloseKey(key);
    return complete;
}

BOOL CPropertyMap::SaveToRegistry(LPCWSTR name, const CPropertyMap& map) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, RegistryKeyPath(name), 0, nullptr, 0, KEY_WRITE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return FALSE;
    BOOL written = TRUE;
    POSITION position = map.GetStartPosition();
    while (position && written) {
        CString entryName;
        CString value;
        map.GetNextAssoc(position, entryName, value);
        const DWORD bytes = static_cast<DWORD>((value.GetLength() + 1) * sizeof(WCHAR));
        written = RegSetValueExW(key, entryName, 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(value.GetString()),
                                 bytes) == ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return written;
}

CString GetSetting(LPCWSTR key) {
    CString value;
    theSettings.GetString(CString(key), value);
    return value;
}

int GetSettingInt(LPCWSTR key) {
    int value = 0;
    theSettings.GetInt(CString(key), value);
    return value;
}

void SetSetting(LPCWSTR key, const CString& value) {
    theSettings.SetString(CString(key), value);
}

void SetSettingInt(LPCWSTR key, int value) {
    theSettings.SetInt(CString(key), value);
}
