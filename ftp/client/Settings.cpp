#include "ftp/client/Settings.h"

#include "ftp/client/AddrBook.h"
#include "ftp/engine/SocketEngine.h"

#include <algorithm>

namespace {

struct SettingDefault {
    const WCHAR* key;
    const WCHAR* value;
};

// In the order the settings are documented; DefaultResumeMode has no default.
constexpr SettingDefault kDefaults[] = {
    // The conventional anonymous-login password is an address; this one reaches nobody.
    {u"DefaultPassword", u"guest@example.invalid"},
    {u"DirectoryRemote", u"/"},
    {u"DirectoryLocal", u"\\My Documents\\"},
    {u"StartAddressBook", u"false"},
    {u"DefaultBinaryMode", u"true"},
    {u"DefaultPassiveMode", u"true"},
    {u"DefaultHistoryColor", u"0"},
    {u"UseProxy", u"false"},
    {u"ProxyAddress", u""},
    {u"ProxyPort", u""},
    {u"ConvertLink2Dir", u"true"},
    {u"WriteMode", u"2"},
    {u"SkipALLO", u"false"},
    {u"UseSystemIcons", u"true"},
    {u"RasConnection", u"-1"},
    {u"RasDialOnStartup", u"false"},
    {u"RasCloseOnExit", u"false"},
    {u"ThrottleState", u"false"},
    {u"ThrottleRate", u"4"},
    {u"MirrorSite", u"-1"},
    {u"MirrorFolder", u"/"},
    {u"MirrorTimer", u"60"},
    {u"MirrorMode", u"2"},
};

// The data connections' local ports: from the first up to, not including, the second.
constexpr UINT kFirstDataPort = 2500;
constexpr UINT kEndDataPort = 3000;

} // namespace

void PutDefaultSettings(CPropertyMap& map) {
    for (const SettingDefault& setting : kDefaults)
        map.SetString(setting.key, setting.value);
}

BOOL LoadSettings() {
    PutDefaultSettings(theSettings);
    CPropertyMap::LoadFromRegistry(kSettingsRegistryName, theSettings);
    // The rate is in kilobytes per second; below 1 counts as 1, and a rate too large for the
    // engine's byte count is the largest it holds rather than a wrapped small one.
    const long long rate = std::max(GetSettingInt(u"ThrottleRate"), 1);
    SetThrottleLimit(static_cast<DWORD>(std::min(rate * 1024, 0xFFFFFFFFLL)));
    EnableThrottle(GetSetting(u"ThrottleState") == CString(u"true"));
    SetPortRange(kFirstDataPort, kEndDataPort);
    EnablePortRange(TRUE);
    // A missing or unreadable address book leaves it empty. The list is the run's own: every
    // program of the device lives in one host process, so a start must not add to the sites a
    // run before it loaded.
    theAddrBook.RemoveAll();
    LoadAddrBook(kAddrBookPath, theAddrBook);
    return TRUE;
}

void SaveSettings() {
    CPropertyMap::SaveToRegistry(kSettingsRegistryName, theSettings);
}
