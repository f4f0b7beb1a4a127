// Connect, login, folder change and listings against pyftpdlib and proftpd, and the login
// through ftp-proxy, all on 127.0.0.1.
#include "EngineHarness.h"
#include "ServerFixtures.h"

#include "ftp/client/RemoteListView.h"
#include "ftp/engine/PropertyMap.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using servers::ServerBase;

enum class Kind { PyFtpd, ProFtpd };

std::unique_ptr<ServerBase> StartServer(Kind kind) {
    if (kind == Kind::PyFtpd)
        return std::make_unique<servers::PyFtpd>();
    return std::make_unique<servers::ProFtpd>();
}

CString Wide(const std::string& text) {
    return CString(std::u16string(text.begin(), text.end()));
}

bool Contains(const std::u16string& text, const char* what) {
    const std::string narrow(what);
    return text.find(std::u16string(narrow.begin(), narrow.end())) != std::u16string::npos;
}

bool Listed(const std::vector<std::u16string>& lines, const char* name) {
    for (const std::u16string& line : lines) {
        if (Contains(line, name))
            return true;
    }
    return false;
}

class RealServerTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        server = StartServer(GetParam());
        ASSERT_TRUE(server->Started()) << server->LogText();
        server->WriteFile("start/readme.txt", "hello\n");
        server->WriteFile("start/second.bin", "x");
        ClearMessageBoxes();
    }

    // Connects and waits for the start folder's listing (or the end of the connection).
    void ConnectAndList(const std::string& user, const std::string& password, BOOL passive) {
        harness.Run([&](CTolvFTPDoc& doc) {
            UseDefaultSettings(passive);
            doc.SetPassive(passive);
            doc.SetInteractive(TRUE);
            doc.Connect(u"127.0.0.1", Wide(std::to_string(server->Port())), Wide(user),
                        Wide(password), CString(), Wide(server->RemotePath("start/")), 0, CString(),
                        0);
        });
    }

    bool WaitForListing() {
        return harness.WaitFor([](CTolvFTPDoc& doc) {
            return !doc.IsConnected() ||
                   (doc.GetCommandCount() == 0 && !doc.IsBusy() && doc.IsLoggedIn() &&
                    !doc.GetRemoteView()->GetListingLines().empty());
        });
    }

    std::unique_ptr<ServerBase> server;
    EngineHarness harness;
};

TEST_P(RealServerTest, AnonymousLoginChangesToTheStartFolderAndListsOverPasv) {
    ConnectAndList("anonymous", servers::kAnonymousPassword, TRUE);
    ASSERT_TRUE(WaitForListing()) << Narrow(harness.History());
    const std::u16string history = harness.History();
    EXPECT_TRUE(Contains(history, ">> SYST")) << Narrow(history);
    EXPECT_TRUE(Contains(history, ">> TYPE I")) << Narrow(history);
    EXPECT_TRUE(Contains(history, ">> PASV")) << Narrow(history);
    EXPECT_TRUE(Contains(history, ">> PASS *"));
    EXPECT_FALSE(Contains(history, servers::kAnonymousPassword));
    const std::vector<std::u16string> lines = harness.ListingLines();
    EXPECT_TRUE(Listed(lines, "readme.txt")) << Narrow(history);
    EXPECT_TRUE(Listed(lines, "second.bin"));
    harness.Run([&](CTolvFTPDoc& doc) {
        EXPECT_TRUE(doc.IsLoggedIn());
        EXPECT_FALSE(doc.IsAscii());
        EXPECT_EQ(Narrow(doc.GetRemoteView()->GetCurrentPath().Text()),
                  server->RemotePath("start/"));
        EXPECT_EQ(doc.GetRemoteView()->GetHistoryCount(), 1);
        EXPECT_EQ(doc.GetTitle(), CString(u"127.0.0.1"));
    });
    EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_P(RealServerTest, NamedLoginListsOverPortFromTheClientsPortRange) {
    ConnectAndList("alice", "wonderland", FALSE);
    ASSERT_TRUE(WaitForListing()) << Narrow(harness.History());
    const std::u16string history = harness.History();
    const size_t port = history.find(u">> PORT 127,0,0,1,");
    ASSERT_NE(port, std::u16string::npos) << Narrow(history);
    EXPECT_FALSE(Contains(history, ">> PASV"));
    // The announced port lies in the range that the engine binds in.
    unsigned high = 0, low = 0;
    ASSERT_EQ(std::sscanf(Narrow(history.substr(port + 18)).c_str(), "%u,%u", &high, &low), 2);
    EXPECT_GE(high * 256 + low, kServerTestPortLow);
    EXPECT_LT(high * 256 + low, kServerTestPortHigh);
    EXPECT_TRUE(Listed(harness.ListingLines(), "readme.txt"));
}

TEST_P(RealServerTest, WrongPasswordShowsPasswordInvalidAndCloses) {
    ConnectAndList("alice", "not-the-password", TRUE);
    ASSERT_TRUE(harness.WaitFor([](CTolvFTPDoc& doc) { return !doc.IsConnected(); }, 20000))
        << Narrow(harness.History());
    const auto shown = MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, std::u16string(u"Password invalid."));
    harness.Run([](CTolvFTPDoc& doc) {
        EXPECT_FALSE(doc.IsLoggedIn());
        EXPECT_EQ(doc.GetTitle(), CString(u"Closed"));
        EXPECT_EQ(doc.GetCommandCount(), 0);
        EXPECT_FALSE(doc.ControlSocket().IsOpen());
    });
}

TEST_P(RealServerTest, QuitEndsTheConnection) {
    ConnectAndList("alice", "wonderland", TRUE);
    ASSERT_TRUE(WaitForListing());
    harness.Run([](CTolvFTPDoc& doc) {
        doc.SetInteractive(FALSE);
        doc.Disconnect(TRUE);
    });
    ASSERT_TRUE(harness.WaitFor([](CTolvFTPDoc& doc) { return !doc.IsConnected(); }));
    const std::u16string history = harness.History();
    EXPECT_TRUE(Contains(history, ">> QUIT"));
    EXPECT_FALSE(Contains(history, ">> ABOR")); // idle: only QUIT
    EXPECT_TRUE(Contains(history, "<< 221")) << Narrow(history);
}

INSTANTIATE_TEST_SUITE_P(Servers, RealServerTest, ::testing::Values(Kind::PyFtpd, Kind::ProFtpd),
                         [](const auto& info) {
                             return std::string(info.param == Kind::PyFtpd ? "pyftpdlib"
                                                                           : "proftpd");
                         });

TEST(RealServerFallbackTest, RefusedPasvFallsBackToPortAndStaysThere) {
    servers::PyFtpdOptions options;
    options.refusePasv = true;
    servers::PyFtpd server(options);
    ASSERT_TRUE(server.Started()) << server.LogText();
    server.WriteFile("start/a.txt", "a");
    EngineHarness harness;
    harness.Run([&](CTolvFTPDoc& doc) {
        UseDefaultSettings(TRUE);
        doc.SetPassive(TRUE);
        doc.Connect(u"127.0.0.1", Wide(std::to_string(server.Port())), u"alice", u"wonderland",
                    CString(), u"/start/", 0, CString(), 0);
    });
    auto listed = [](CTolvFTPDoc& doc) {
        return !doc.IsConnected() || (doc.GetCommandCount() == 0 && !doc.IsBusy() &&
                                      !doc.GetRemoteView()->GetListingLines().empty());
    };
    ASSERT_TRUE(harness.WaitFor(listed)) << Narrow(harness.History());
    harness.Run([](CTolvFTPDoc& doc) {
        EXPECT_FALSE(doc.IsPassive());
        doc.QueueRemoteList();
        doc.ProcessQueue();
    });
    ASSERT_TRUE(harness.WaitFor(listed));
    const std::u16string history = harness.History();
    size_t pasv = 0;
    size_t port = 0;
    for (size_t at = history.find(u">> PASV"); at != std::u16string::npos;
         at = history.find(u">> PASV", at + 1))
        ++pasv;
    for (size_t at = history.find(u">> PORT"); at != std::u16string::npos;
         at = history.find(u">> PORT", at + 1))
        ++port;
    EXPECT_EQ(pasv, 1u) << Narrow(history);
    EXPECT_EQ(port, 2u);
    EXPECT_TRUE(Listed(harness.ListingLines(), "a.txt"));
}

TEST(RealServerResolveTest, UnresolvableHostShowsConnectionFailed) {
    ClearMessageBoxes();
    EngineHarness harness;
    // An empty label makes the name invalid, so the lookup fails without asking any server.
    harness.Run([](CTolvFTPDoc& doc) {
        UseDefaultSettings(TRUE);
        doc.SetInteractive(TRUE);
        doc.Connect(u"no..such..host", u"21", u"alice", u"x", CString(), u"/", 0, CString(), 0);
    });
    ASSERT_TRUE(harness.WaitFor([](CTolvFTPDoc& doc) { return !doc.IsConnected(); }));
    const auto shown = MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, std::u16string(u"Connection failed."));
    harness.Run([](CTolvFTPDoc& doc) { EXPECT_EQ(doc.GetTitle(), CString(u"Closed")); });
}

TEST(RealProxyTest, LoginThroughTheProxyReachesTheServerAndLists) {
    servers::PyFtpd server;
    ASSERT_TRUE(server.Started()) << server.LogText();
    server.WriteFile("start/through-proxy.txt", "p");
    servers::FtpProxy proxy;
    ASSERT_TRUE(proxy.Started()) << proxy.LogText();
    EngineHarness harness;
    harness.Run([&](CTolvFTPDoc& doc) {
        UseDefaultSettings(TRUE);
        SetSetting(u"UseProxy", CString(u"true"));
        SetSetting(u"ProxyAddress", CString(u"127.0.0.1"));
        SetSetting(u"ProxyPort", Wide(std::to_string(proxy.Port())));
        doc.SetPassive(TRUE);
        doc.Connect(u"127.0.0.1", Wide(std::to_string(server.Port())), u"alice", u"wonderland",
                    CString(), u"/start/", 0, CString(), 0);
    });
    const bool listed = harness.WaitFor([](CTolvFTPDoc& doc) {
        return !doc.IsConnected() || (doc.GetCommandCount() == 0 && !doc.IsBusy() &&
                                      !doc.GetRemoteView()->GetListingLines().empty());
    });
    harness.Run([](CTolvFTPDoc&) { SetSetting(u"UseProxy", CString(u"false")); });
    ASSERT_TRUE(listed);
    const std::u16string history = harness.History();
    const std::string expected = ">> USER alice@127.0.0.1:" + std::to_string(server.Port());
    EXPECT_TRUE(Contains(history, expected.c_str())) << Narrow(history) << proxy.LogText();
    EXPECT_TRUE(Listed(harness.ListingLines(), "through-proxy.txt")) << Narrow(history);
}

} // namespace
