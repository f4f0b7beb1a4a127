#include "ftp/engine/Settings.h"
#include "ftp/engine/SocketEngine.h"

#include "SocketTestSupport.h"

#include "tests/platform/kernel/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::u16string Text(const CString& text) {
    return text.Text();
}

constexpr const WCHAR* kName = u"Brantimo Software\\TolvFTP\\Settings";
constexpr const WCHAR* kKey = u"\\SOFTWARE\\Apps\\Brantimo Software\\TolvFTP\\Settings";

class SettingsTest : public DeviceRootTest {
protected:
    void SetUp() override {
        DeviceRootTest::SetUp();
        theSettings.RemoveAll();
    }
    void TearDown() override {
        theSettings.RemoveAll();
        // Loading the settings set the client's port range; the socket tests use their own.
        SetPortRange(kTestPortLow, kTestPortHigh);
        DeviceRootTest::TearDown();
    }

    static void WriteValue(const WCHAR* name, DWORD type, const std::vector<BYTE>& data) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    static std::vector<BYTE> Bytes(std::u16string text, bool terminator) {
        if (terminator)
            text.push_back(u'\0');
        const BYTE* first = reinterpret_cast<const BYTE*>(text.data());
        return std::vector<BYTE>(first, first + text.size() * sizeof(char16_t));
    }
    static std::vector<BYTE> ReadValue(const WCHAR* name, DWORD& type) {
        HKEY key = nullptr;
        std::vector<BYTE> data(64);
        DWORD size = static_cast<DWORD>(data.size());
        EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
        EXPECT_EQ(RegQueryValueExW(key, name, nullptr, &type, data.data(), &size), ERROR_SUCCESS);
        RegCloseKey(key);
        data.resize(size);
        return data;
    }
};

TEST_F(SettingsTest, IntegerAccessorsReadTheNumberAtTheFront) {
    struct {
        const char16_t* text;
        int expected;
    } cases[] = {
        {u"abc", 77},   {u"12abc", 12}, {u"-5", -5}, {u" 42", 42}, {u"99999999999", 2147483647},
        {u"\u0131", 77}};
    CPropertyMap map;
    for (const auto& c : cases) {
        map.SetString(u"k", c.text);
        int value = 77;
        EXPECT_TRUE(map.GetInt(u"k", value));
        EXPECT_EQ(value, c.expected) << std::string(c.text, c.text + 1);
    }
    int untouched = 3;
    EXPECT_FALSE(map.GetInt(u"missing", untouched));
    EXPECT_EQ(untouched, 3);
    map.SetInt(u"n", -5);
    CString text;
    EXPECT_TRUE(map.GetString(u"n", text));
    EXPECT_EQ(Text(text), u"-5");
}

TEST_F(SettingsTest, RegistryRoundTripKeepsUnknownKeysAndEmptyValues) {
    CPropertyMap empty;
    EXPECT_TRUE(CPropertyMap::SaveToRegistry(kName, empty));
    CPropertyMap map;
    EXPECT_TRUE(CPropertyMap::LoadFromRegistry(kName, map));
    EXPECT_EQ(map.GetCount(), 0);

    WriteValue(u"Unknown", REG_SZ, Bytes(u"kept", true));
    WriteValue(u"Counter", REG_DWORD, {1, 0, 0, 0});
    map.SetString(u"Empty", u"");
    map.SetString(u"DirectoryRemote", u"/pub");
    EXPECT_TRUE(CPropertyMap::SaveToRegistry(kName, map));
    DWORD type = 0;
    EXPECT_EQ(ReadValue(u"Empty", type), (std::vector<BYTE>{0, 0}));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));

    CPropertyMap loaded;
    loaded.SetString(u"DirectoryRemote", u"/");
    EXPECT_TRUE(CPropertyMap::LoadFromRegistry(kName, loaded));
    CString value;
    EXPECT_TRUE(loaded.GetString(u"Unknown", value));
    EXPECT_EQ(Text(value), u"kept");
    EXPECT_TRUE(loaded.GetString(u"Counter", value));
    EXPECT_EQ(Text(value), u"");
    EXPECT_TRUE(loaded.GetString(u"DirectoryRemote", value));
    EXPECT_EQ(Text(value), u"/pub");
    EXPECT_TRUE(CPropertyMap::SaveToRegistry(kName, loaded));
    EXPECT_EQ(ReadValue(u"Unknown", type), Bytes(u"kept", true));
}

TEST_F(SettingsTest, AValueTooLargeIsSkippedAndTheRestStillLoad) {
    WriteValue(u"First", REG_SZ, Bytes(u"1", true));
    WriteValue(u"Huge", REG_SZ, Bytes(std::u16string(5000, u'x'), true));
    WriteValue(u"NoTerminator", REG_SZ, Bytes(u"abc", false));
    WriteValue(u"Odd", REG_SZ, {'a', 0, 'b'});
    CPropertyMap map;
    map.SetString(u"NoTerminator", u"default");
    EXPECT_FALSE(CPropertyMap::LoadFromRegistry(kName, map));
    CString value;
    EXPECT_TRUE(map.GetString(u"First", value));
    EXPECT_FALSE(map.GetString(u"Huge", value));
    EXPECT_TRUE(map.GetString(u"NoTerminator", value));
    EXPECT_EQ(Text(value), u"abc");
    EXPECT_TRUE(map.GetString(u"Odd", value));
    EXPECT_EQ(Text(value), u"a");
}

TEST_F(SettingsTest, DefaultsWithoutARegistryKeyAndTheEngineLimits) {
    EXPECT_TRUE(LoadSettings());
    EXPECT_EQ(Text(GetSetting(u"DirectoryLocal")), u"\\My Documents\\");
    EXPECT_EQ(Text(GetSetting(u"DirectoryRemote")), u"/");
    EXPECT_EQ(Text(GetSetting(u"WriteMode")), u"2");
    EXPECT_EQ(Text(GetSetting(u"MirrorTimer")), u"60");
    EXPECT_EQ(Text(GetSetting(u"RasConnection")), u"-1");
    CString value;
    EXPECT_FALSE(theSettings.GetString(u"DefaultResumeMode", value));
    EXPECT_EQ(theSettings.GetCount(), 23);
    EXPECT_FALSE(IsThrottleEnabled());
    EXPECT_EQ(GetThrottleLimit(), 4096u);

    struct {
        const char16_t* rate;
        DWORD limit;
    } rates[] = {{u"0", 1024}, {u"-3", 1024}, {u"4", 4096}, {u"99999999", 0xFFFFFFFF}};
    for (const auto& c : rates) {
        WriteValue(u"ThrottleRate", REG_SZ, Bytes(c.rate, true));
        WriteValue(u"ThrottleState", REG_SZ, Bytes(u"TRUE", true));
        LoadSettings();
        EXPECT_EQ(GetThrottleLimit(), c.limit);
        EXPECT_FALSE(IsThrottleEnabled()) << "only \"true\" turns a setting on";
    }
    EnableThrottle(FALSE);
}

} // namespace
