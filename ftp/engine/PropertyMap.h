// Named settings as text: a map from keys to values with integer and string accessors.
// Integers are kept as decimal text and booleans as "true" and "false", compared by the callers.
#pragma once

#include "afx/afx.h"

class CPropertyMap : public CMap<CString, const CString&, CString, const CString&> {
public:
    CPropertyMap() = default;
    ~CPropertyMap() override = default;

    // 1 when the key exists (out is then its value read as a decimal number, unchanged when the
    // text does not start with one), else 0 with out unchanged.
    virtual BOOL GetInt(const CString& key, int& out) const;
    // 1 with the value when the key exists, else 0 with out unchanged.
    virtual BOOL GetString(const CString& key, CString& out) const;
    virtual void SetInt(const CString& key, int value);
    virtual void SetString(const CString& key, const CString& value);

    // The registry key below HKEY_LOCAL_MACHINE that holds a map saved under the name.
    static CString RegistryKeyPath(LPCWSTR name);
    // Reads every value of the key "\SOFTWARE\Apps\<name>" into the map (a string value as its
    // text, any other type as empty text), over what the map holds. A value whose name or data
    // does not fit the reader's buffers is skipped and the rest are still read. 1 when the key
    // was opened and every value read, else 0; the values read stay either way.
    static BOOL LoadFromRegistry(LPCWSTR name, CPropertyMap& map);
    // Writes every entry as a string value of the same key, creating it when missing; values
    // that the map no longer holds stay in the registry. 0 at the first failure.
    static BOOL SaveToRegistry(LPCWSTR name, const CPropertyMap& map);
};

// All settings of the FTP client. It is used on the user-interface thread only.
extern CPropertyMap theSettings;

// The value of a setting, or empty text when the key is missing.
CString GetSetting(LPCWSTR key);
// The value read as a decimal integer; 0 when missing or not a number.
int GetSettingInt(LPCWSTR key);
void SetSetting(LPCWSTR key, const CString& value);
void SetSettingInt(LPCWSTR key, int value);
