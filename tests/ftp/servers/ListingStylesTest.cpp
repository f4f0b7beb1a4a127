// Real listings become file entries: a folder of every kind of entry, listed through the engine
// by pyftpdlib, proftpd in its UNIX style and proftpd in its MS-DOS style, and every line read
// back by the listing parser against what the test made.
#include "EngineHarness.h"
#include "FakeServer.h"
#include "ServerFixtures.h"

#include "ftp/client/RemoteListView.h"
#include "ftp/engine/ListingParser.h"
#include "platform/kernel/Clock.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>

namespace {

// Fills a server folder with files, a subfolder and a link, lists it through the engine, and
// compares each parsed entry with a record of what was put there. The parameterised fixture starts
// one server per style, and MakeFolder both creates the entries and notes their type, size, time
// and permissions in a map keyed by name. The test body connects, waits for the listing, parses
// its lines into a second map and walks the first one against it. A separate test plays a scripted
// dialogue for formats the real servers don't produce. The device clock is shared state, so it is
// set before the server starts and put back afterwards.
enum class Style { PyFtpd, ProFtpdUnix, ProFtpdDos };

// The MS-DOS style is the same proftpd with one more configuration line. Every style must accept
// alice with this password, because the test logs in the same way to all three.
std::unique_ptr<servers::ServerBase> StartServer(Style style) {
    if (style == Style::PyFtpd)
        return std::make_unique<servers::PyFtpd>();
    if (style == Style::ProFtpdUnix)
        return std::make_unique<servers::ProFtpd>();
    return std::make_unique<servers::ProFtpd>(std::vector<servers::User>{{"alice", "wonderland"}},
                                              "ListStyle Windows\n");
}

// Widens char by char without decoding, so it is right for ASCII text only.
CString Wide(const std::string& text) {
    return CString(std::u16string(text.begin(), text.end()));
}

struct Made {
    BYTE type;
    ULONGLONG size;
    std::int64_t time;   // seconds since 1970, UTC
    bool showsTimeOfDay; // a recent file: the listing shows hours and minutes, not a year
    const char* permissions;
};

// Midnight UTC of the day that lies the given number of days before now, plus the time of day.
std::int64_t DaysAgoAt(int days, int hour, int minute) {
    // Whole days are cut off by integer division. With now at 1000000000, DaysAgoAt(30, 9, 15)
    // takes day 11574 - 30 = 11544, which starts at 997401600, and adds 33300 to give 997434900.
    // Seconds are always zero, as listings show minutes at best.
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    const std::int64_t midnight = (now / 86400 - days) * 86400;
    return midnight + hour * 3600 + minute * 60;
}

void SetTime(const std::filesystem::path& path, std::int64_t seconds) {
    // The first value is the access time, the second the modification time. lutimes changes a link
    // itself; a call that follows links would date the target and leave the link with its creation
    // time.
    const timeval times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    ASSERT_EQ(::lutimes(path.c_str(), times), 0) << path;
}

class ListingStylesTest : public ::testing::TestWithParam<Style> {
protected:
    void SetUp() override {
        // The device's local time is UTC, on the real clock, as the servers' is.
        hh::DeviceClock::Reset(hh::ClockMode::Real,
                               std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count(),
                               0);
        server = StartServer(GetParam());
        // A failure here ends SetUp and skips the test body, but TearDown still runs and restores
        // the clock.
        ASSERT_TRUE(server->Started()) << server->LogText();
        MakeFolder();
        ClearMessageBoxes();
    }
    void TearDown() override { hh::DeviceClock::ResetToHost(); }

    // Morning times and one at noon: proftpd's MS-DOS style writes 12-hour times without a
    // marker, so an afternoon time could not be told from a morning one.
    void MakeFolder() {
        const std::filesystem::path folder = std::filesystem::path(server->Folder()) / "styles";
        server->WriteFile("styles/name with blanks.txt", "0123456789");
        server->WriteFile("styles/empty", "");
        server->WriteFile("styles/noon.txt", "noon");
        server->WriteFile("styles/old.txt", "old file");
        server->WriteFile("styles/big.bin", "");
        // 5368709120 bytes, more than 32 bits can hold: a size cut to 32 bits would read
        // 1073741824. Growing the file this way avoids writing the data.
        std::filesystem::resize_file(folder / "big.bin", 5ull << 30);
        std::filesystem::create_directory(folder / "folder");
        std::filesystem::create_symlink("name with blanks.txt", folder / "link");
        // Set explicitly so that the umask of the test run can't change the expected permission
        // strings. The link is left out because this call would follow it.
        for (const char* name : {"name with blanks.txt", "empty", "noon.txt", "old.txt", "big.bin"})
            std::filesystem::permissions(folder / name, std::filesystem::perms(0644));
        std::filesystem::permissions(folder / "folder", std::filesystem::perms(0755));

        // Each entry gets its own day, so a time read from the wrong line shows up. Ages of 30 to
        // 35 days are recent enough for a time of day; 730 days makes a UNIX listing print the
        // year instead.
        made["name with blanks.txt"] = {FILE_ITEM_FILE, 10, DaysAgoAt(30, 9, 15), true,
                                        "-rw-r--r--"};
        made["empty"] = {FILE_ITEM_FILE, 0, DaysAgoAt(31, 10, 5), true, "-rw-r--r--"};
        made["noon.txt"] = {FILE_ITEM_FILE, 4, DaysAgoAt(32, 12, 40), true, "-rw-r--r--"};
        made["old.txt"] = {FILE_ITEM_FILE, 8, DaysAgoAt(730, 11, 0), false, "-rw-r--r--"};
        made["big.bin"] = {FILE_ITEM_FILE, 5ull << 30, DaysAgoAt(33, 8, 30), true, "-rw-r--r--"};
        made["folder"] = {FILE_ITEM_FOLDER, 0, DaysAgoAt(34, 7, 45), true, "drwxr-xr-x"};
        made["link"] = {FILE_ITEM_LINK, 20, DaysAgoAt(35, 6, 0), true, "lrwxrwxrwx"};
        // Times go last, since writing or resizing a file would set its modification time to now.
        for (const auto& [name, entry] : made)
            SetTime(folder / name, entry.time);
    }

    // Declared before the harness and so destroyed after it: the engine is gone before its server.
    std::unique_ptr<servers::ServerBase> server;
    EngineHarness harness;
    std::map<std::string, Made> made;
};

TEST_P(ListingStylesTest, EveryLineBecomesTheEntryThatWasMade) {
    harness.Run([&](CTolvFTPDoc& doc) {
        UseDefaultSettings(TRUE);
        doc.SetPassive(TRUE);
        doc.Connect(u"127.0.0.1", Wide(std::to_string(server->Port())), u"alice", u"wonderland",
                    CString(), Wide(server->RemotePath("styles/")), 0, CString(), 0);
    });
    // A lost connection also ends the wait, so a refused login needn't run into the timeout;
    // entries that never arrived then fail as missing below.
    ASSERT_TRUE(harness.WaitFor([](CTolvFTPDoc& doc) {
        return !doc.IsConnected() ||
               (doc.GetCommandCount() == 0 && !doc.IsBusy() && doc.IsLoggedIn() &&
                !doc.GetRemoteView()->GetListingLines().empty());
    })) << Narrow(harness.History());

    const bool dos = GetParam() == Style::ProFtpdDos;
    std::map<std::string, FileItem> parsed;
    int columns = -1;
    for (const std::u16string& line : harness.ListingLines()) {
        FileItem entry;
        // Lines that aren't entries, such as a total, are skipped. An entry wrongly rejected here
        // is caught below by its missing name.
        if (!ParseListLine(columns, CString(line), entry))
            continue;
        const std::u16string name = entry.name.Text();
        parsed[std::string(name.begin(), name.end())] = entry;
    }
    std::string lines;
    for (const std::u16string& line : harness.ListingLines())
        lines += Narrow(line) + "\n";

    for (const auto& [name, expected] : made) {
        SCOPED_TRACE(name + " in\n" + lines);
        // The MS-DOS style has no links: the server shows the file the link names.
        if (dos && expected.type == FILE_ITEM_LINK) {
            ASSERT_TRUE(parsed.count(name));
            EXPECT_EQ(parsed[name].type, FILE_ITEM_FILE);
            continue;
        }
        // Checked before the lookup, because operator[] would insert a blank entry for a missing
        // name.
        ASSERT_TRUE(parsed.count(name));
        const FileItem& entry = parsed[name];
        EXPECT_EQ(entry.type, expected.type);
        // Only file sizes are compared; what a listing gives for a folder depends on the server
        // and its file system.
        if (expected.type == FILE_ITEM_FILE) {
            EXPECT_EQ(entry.size, expected.size);
        }
        const char* permissions =
            dos ? (expected.type == FILE_ITEM_FOLDER ? "drwxrwxrwx" : "-rw-rw-rw-")
                : expected.permissions;
        EXPECT_EQ(Narrow(entry.permissions.Text()), permissions);
        // A year-only date is midnight of its day; MS-DOS listings always show the time.
        const std::int64_t time =
            expected.showsTimeOfDay || dos ? expected.time : expected.time - expected.time % 86400;
        // For old.txt in the UNIX styles, 11:00 is 39600 seconds past midnight, and that remainder
        // is taken off; in the MS-DOS style it stays.
        EXPECT_EQ(entry.time.GetTime(), time);
    }
}

// NetWare and EPLF listings, which no server here writes, from the scripted server.
TEST(ListingStylesFakeServerTest, NetwareAndEplfLinesArriveAsEntries) {
    using namespace fake;
    ClearMessageBoxes();
    EngineHarness harness;
    // The steps follow the order of the client's commands. USER is answered with 230, logged in
    // already, so the script has no PASS step although a password is given.
    Server server({OpenData(), Send("220 hi\r\n"), Expect("USER"), Send("230 in\r\n"),
                   Expect("SYST"), Send("215 NETWARE\r\n"), Expect("TYPE I"), Send("200 ok\r\n"),
                   Expect("CWD /"), Send("250 ok\r\n"), Expect("PASV"),
                   Send("227 ok (127,0,0,1,{P1},{P2})\r\n"), Expect("LIST"), Send("150 here\r\n"),
                   SendData("d [RWCEAFMS] owner  512 Jan 16  2004 login\r\n"
                            "+i8.7,m1000000000,s2048,\treadme\r\n"
                            "+i1.2,/,\tpub\r\n"),
                   Send("226 done\r\n"), HoldOpen()});
    const std::string port = std::to_string(server.Port());
    harness.Run([&](CTolvFTPDoc& doc) {
        UseDefaultSettings(TRUE);
        doc.SetPassive(TRUE);
        doc.Connect(u"127.0.0.1", Wide(port), u"u", u"p", CString(), u"/", 0, CString(), 0);
    });
    ASSERT_TRUE(harness.WaitFor([](CTolvFTPDoc& doc) {
        return !doc.IsConnected() || (doc.GetCommandCount() == 0 && !doc.IsBusy() &&
                                      doc.GetRemoteView()->GetListingLines().size() == 3);
    })) << Narrow(harness.History());
    // In the order of the lines sent, as they are matched by index. The pub line carries no size
    // fact and must yield 0, while the login folder keeps the 512 from its line.
    struct {
        BYTE type;
        const char* name;
        ULONGLONG size;
    } expected[] = {{FILE_ITEM_FOLDER, "login", 512},
                    {FILE_ITEM_FILE, "readme", 2048},
                    {FILE_ITEM_FOLDER, "pub", 0}};
    const auto lines = harness.ListingLines();
    int columns = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        FileItem entry;
        // Unlike the real listings, this one has no line that may be skipped.
        ASSERT_EQ(ParseListLine(columns, CString(lines[i]), entry), 1) << Narrow(lines[i]);
        EXPECT_EQ(entry.type, expected[i].type);
        EXPECT_EQ(Narrow(entry.name.Text()), expected[i].name);
        EXPECT_EQ(entry.size, expected[i].size);
    }
    // The server was declared after the harness and is destroyed first, so the client hangs up
    // while it still exists.
    harness.Run([](CTolvFTPDoc& doc) { doc.CloseConnections(TRUE); });
}

// The names are indexed by enum value: a new Style needs its name at the same position, made of
// letters, digits or underscores, as GoogleTest requires.
std::string StyleName(const ::testing::TestParamInfo<Style>& info) {
    static const char* const names[] = {"PyFtpd", "ProFtpdUnix", "ProFtpdDos"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Servers, ListingStylesTest,
                         ::testing::Values(Style::PyFtpd, Style::ProFtpdUnix, Style::ProFtpdDos),
                         StyleName);

} // namespace
