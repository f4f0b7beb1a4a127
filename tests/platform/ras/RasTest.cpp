/*
 * Tests the RAS calls that list phone book entries and connections, report a connection's status
 * and hang it up. Entries are made as registry keys, connections are raised through
 * hh::ras::Connect, and the Ras functions then have to show the same state. The fixture's listener
 * writes each connect and hang-up event into events_, so a test can also check which events came
 * and in what order.
 */
#include "platform/ras/RasConnections.h"
#include "tests/platform/kernel/DeviceRootFixture.h"

#include <string>
#include <vector>

namespace {

class RasTest : public DeviceRootTest {
protected:
    void SetUp() override {
        DeviceRootTest::SetUp();
        hh::ras::SetConnectionListener([this](hh::ras::Event event, const std::u16string& name) {
            events_.push_back((event == hh::ras::Event::Connected ? u"dial " : u"hangup ") + name);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it must be gone before the fixture is. Removing
        // it first also keeps the clean-up below out of events_.
        hh::ras::SetConnectionListener(nullptr);
        hh::ras::DropAllConnections();
        DeviceRootTest::TearDown();
    }

    // The key alone makes an entry; no values are written under it. A failed ASSERT leaves only
    // this helper, not the calling test.
    static void AddEntry(const std::u16string& name) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (u"Comm\\RasBook\\" + name).c_str(), 0,
                                  nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // Gives names of equal length that differ for each i used here: 0 becomes "Entry A0" and 32
    // becomes "Entry D2".
    static std::u16string Numbered(int i) {
        return u"Entry " + std::u16string(1, static_cast<char16_t>(u'A' + i / 10)) +
               std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
    }

    // Room for 32 records, as the programs give.
    template <typename Record> struct Room {
        // The caller states the record size in the first record only, and the room for all records
        // in bytes; count is purely output.
        Room() {
            records[0].dwSize = sizeof(Record);
            size = sizeof(records);
        }
        Record records[32] = {};
        DWORD size = 0;
        DWORD count = 0;
    };

    std::vector<std::u16string> events_;
};

TEST_F(RasTest, EntriesComeInNameOrder) {
    // Added out of order, so a sorted result cannot come from the order of creation. The third
    // name has 25 characters and would sort first if it were listed.
    for (const char16_t* name : {u"Work", u"My ISP", u"A name longer than twenty"})
        AddEntry(name);
    Room<RASENTRYNAME> room;
    ASSERT_EQ(RasEnumEntries(nullptr, nullptr, room.records, &room.size, &room.count), 0u);
    ASSERT_EQ(room.count, 2u); // a name too long for the records is not an entry
    // size went in as the room for 32 records and comes back as the bytes used.
    EXPECT_EQ(room.size, 2 * sizeof(RASENTRYNAME));
    EXPECT_EQ(std::u16string(room.records[0].szEntryName), u"My ISP");
    EXPECT_EQ(std::u16string(room.records[1].szEntryName), u"Work");
}

TEST_F(RasTest, DialListStatusHangUp) {
    AddEntry(u"My ISP");
    HRASCONN connection = nullptr;
    ASSERT_EQ(hh::ras::Connect(u"My ISP", nullptr, connection), 0u);

    Room<RASCONN> room;
    ASSERT_EQ(RasEnumConnections(room.records, &room.size, &room.count), 0u);
    ASSERT_EQ(room.count, 1u);
    EXPECT_EQ(room.records[0].hrasconn, connection);
    EXPECT_EQ(std::u16string(room.records[0].szEntryName), u"My ISP");

    RASCONNSTATUS status{};
    status.dwSize = sizeof(status);
    ASSERT_EQ(RasGetConnectStatus(connection, &status), 0u);
    EXPECT_EQ(status.rasconnstate, RASCS_Connected);
    EXPECT_EQ(static_cast<DWORD>(status.rasconnstate), 0x2000u);

    EXPECT_EQ(RasHangUp(connection), 0u);
    // The handle is dead after the hang-up. The second RasHangUp is refused and raises no event,
    // which is why events_ ends with a single hangup.
    EXPECT_EQ(RasGetConnectStatus(connection, &status), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RasHangUp(connection), ERROR_INVALID_HANDLE);
    Room<RASCONN> after;
    ASSERT_EQ(RasEnumConnections(after.records, &after.size, &after.count), 0u);
    EXPECT_EQ(after.count, 0u);
    EXPECT_EQ(events_, (std::vector<std::u16string>{u"dial My ISP", u"hangup My ISP"}));
}

TEST_F(RasTest, MoreThanThirtyTwoDoNotFitTheProgramsRoom) {
    // One more than Room holds.
    for (int i = 0; i < 33; ++i)
        AddEntry(Numbered(i));
    Room<RASENTRYNAME> entries;
    EXPECT_EQ(RasEnumEntries(nullptr, nullptr, entries.records, &entries.size, &entries.count),
              ERROR_BUFFER_TOO_SMALL);
    // On failure, size and count report what would be needed, so a caller could allocate that much
    // and ask again.
    EXPECT_EQ(entries.size, 33 * sizeof(RASENTRYNAME));
    EXPECT_EQ(entries.count, 33u);
    EXPECT_EQ(entries.records[0].szEntryName[0], 0); // nothing was written

    for (int i = 0; i < 33; ++i) {
        HRASCONN connection = nullptr;
        ASSERT_EQ(hh::ras::Connect(Numbered(i), nullptr, connection), 0u);
    }
    Room<RASCONN> connections;
    EXPECT_EQ(RasEnumConnections(connections.records, &connections.size, &connections.count),
              ERROR_BUFFER_TOO_SMALL);
    EXPECT_EQ(connections.size, 33 * sizeof(RASCONN));
}

TEST_F(RasTest, TheBookSpellsTheConnectionsName) {
    AddEntry(u"My ISP");
    HRASCONN first = nullptr;
    // Starts as true so that the check below proves Connect writes false for a new connection.
    bool alreadyUp = true;
    // The entry is found regardless of case, and the second call with the other spelling gets the
    // same connection back instead of a new one.
    ASSERT_EQ(hh::ras::Connect(u"my isp", nullptr, first, &alreadyUp), 0u);
    EXPECT_FALSE(alreadyUp);
    HRASCONN second = nullptr;
    ASSERT_EQ(hh::ras::Connect(u"My ISP", nullptr, second, &alreadyUp), 0u);
    EXPECT_TRUE(alreadyUp);
    EXPECT_EQ(second, first);
    Room<RASCONN> room;
    ASSERT_EQ(RasEnumConnections(room.records, &room.size, &room.count), 0u);
    ASSERT_EQ(room.count, 1u);
    // Callers that look their connection up by name compare exactly: only "My ISP" finds it.
    EXPECT_EQ(std::u16string(room.records[0].szEntryName), u"My ISP");
    EXPECT_NE(std::u16string(room.records[0].szEntryName), u"my isp");
}

TEST_F(RasTest, UnknownEntriesAndWrongSizesAreRefused) {
    HRASCONN connection = nullptr;
    EXPECT_EQ(hh::ras::Connect(u"Nobody", nullptr, connection), ERROR_CANNOT_FIND_PHONEBOOK_ENTRY);
    Room<RASCONN> room;
    room.records[0].dwSize = sizeof(RASCONN) + 4;
    EXPECT_EQ(RasEnumConnections(room.records, &room.size, &room.count), ERROR_INVALID_SIZE);
    RASCONNSTATUS status{};
    // Both the zero dwSize and the null handle are wrong here. The size error is reported, so size
    // is checked before the handle; with the size set, the handle error appears.
    EXPECT_EQ(RasGetConnectStatus(nullptr, &status), ERROR_INVALID_SIZE);
    status.dwSize = sizeof(status);
    EXPECT_EQ(RasGetConnectStatus(nullptr, &status), ERROR_INVALID_HANDLE);
}

} // namespace
