// Replies that real servers never send, from the scripted fake server: refused greetings,
// multi-line replies, split replies, hostile lengths and addresses, stale socket messages and
// the two replies of an abort.
#include "FakeServer.h"
#include "EngineHarness.h"

#include "ftp/client/RemoteListView.h"
#include "ftp/engine/PropertyMap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace fake;

CString PortText(const Server& server) {
    const std::string port = std::to_string(server.Port());
    return CString(std::u16string(port.begin(), port.end()));
}

bool Contains(const std::u16string& text, const std::string& what) {
    return text.find(std::u16string(what.begin(), what.end())) != std::u16string::npos;
}

void ConnectTo(EngineHarness& harness, const Server& server, LPCWSTR user, LPCWSTR password,
               LPCWSTR account = u"") {
    const CString port = PortText(server);
    harness.Run([&](CTolvFTPDoc& doc) {
        UseDefaultSettings(TRUE);
        doc.SetPassive(TRUE);
        doc.SetInteractive(TRUE);
        doc.Connect(u"127.0.0.1", port, user, password, account, u"/", 0, CString(), 0);
    });
}

// The login after the greeting, up to the data connection, for a USER answered with 230.
std::vector<Step> LoginSteps() {
    return {Expect("USER"),   Send("230 Logged in.\r\n"), Expect("SYST"),  Send("215 UNIX\r\n"),
            Expect("TYPE I"), Send("200 ok\r\n"),         Expect("CWD /"), Send("250 ok\r\n")};
}

std::vector<Step> Join(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class FakeServerTest : public ::testing::Test {
protected:
    void SetUp() override { ClearMessageBoxes(); }
    EngineHarness harness;
};

TEST_F(FakeServerTest, RefusingGreetingsCloseWithConnectionRefused) {
    for (const char* greeting : {"421 Too many users.\r\n", "120 Ready in 5 minutes.\r\n"}) {
        ClearMessageBoxes();
        Server server({Send(greeting), HoldOpen()});
        ConnectTo(harness, server, u"u", u"p");
        ASSERT_TRUE(harness.WaitFor([](CTolvFTPDoc& doc) { return !doc.IsConnected(); }))
            << greeting;
        const auto shown = MessageBoxesShown();
        ASSERT_EQ(shown.size(), 1u) << greeting;
        EXPECT_EQ(shown[0].text, std::u16string(u"Connection refused."));
        EXPECT_TRUE(server.Wait(5000));
        EXPECT_TRUE(server.Commands().empty()) << greeting;
    }
}

TEST_F(FakeServerTest, MultiLineRepliesOfBothFormsEndAtTheirFinalLine) {
    // Inside the greeting: a line starting with a blank, a text line starting with another
    // code and a continuation line; only "220 " ends it. The USER reply is multi-line too.
    Server server(
        Join({Send("220-Welcome\r\n  220 indented text\r\n200 a text line\r\n"
                   "220-more\r\n220 Ready\r\n"),
              Expect("USER"), Send("230-First\r\n230-Second\r\n230 Logged in.\r\n"), Expect("SYST"),
              Send("215 UNIX\r\n"), Expect("TYPE I"), Send("200 ok\r\n"), Expect("CWD /"),
              Send("250 ok\r\n"), Expect("PASV")},
             {Send("500 no\r\n"), Expect("PORT"), Send("200 ok\r\n"), Expect("LIST"), Close()}));
    ConnectTo(harness, server, u"u", u"p");
    ASSERT_TRUE(server.Wait(15000));
    EXPECT_TRUE(server.Failures().empty()) << server.Failures()[0];
    // USER went once and PASS never: every reply reached the command it belongs to.
    const auto commands = server.Commands();
    ASSERT_GE(commands.size(), 5u);
    EXPECT_EQ(commands[0], "USER u");
    EXPECT_EQ(commands[1], "SYST");
}

TEST_F(FakeServerTest, ReplySplitAcrossReceivesIsPutBackTogether) {
    // Each piece is read by the document before the next is sent.
    const auto read = [this] { return harness.ControlBytesWaiting() == 0; };
    Server server(Join({Send("22"), Await(read), Send("0 Hel"), Await(read), Send("lo\r"),
                        Await(read), Send("\n")},
                       Join(LoginSteps(), {Expect("PASV"), Close()})));
    ConnectTo(harness, server, u"u", u"p");
    ASSERT_TRUE(server.Wait(15000));
    EXPECT_TRUE(server.Failures().empty()) << server.Failures()[0];
    EXPECT_TRUE(Contains(harness.History(), "<< 220 Hello\r\n"));
}

TEST_F(FakeServerTest, PasswordAndAccountAreLoggedMasked) {
    Server server({Send("220 hi\r\n"), Expect("USER name"), Send("331 Password?\r\n"),
                   Expect("PASS top-secret"), Send("332 Account?\r\n"), Expect("ACCT acc-secret"),
                   Send("230 in\r\n"), Expect("SYST"), Close()});
    ConnectTo(harness, server, u"name", u"top-secret", u"acc-secret");
    ASSERT_TRUE(server.Wait(15000));
    EXPECT_TRUE(server.Failures().empty()) << server.Failures()[0];
    const std::u16string history = harness.History();
    EXPECT_TRUE(Contains(history, ">> PASS *\r\n"));
    EXPECT_TRUE(Contains(history, ">> ACCT *\r\n"));
    EXPECT_FALSE(Contains(history, "top-secret"));
    EXPECT_FALSE(Contains(history, "acc-secret"));
}

TEST_F(FakeServerTest, UserAnsweredWith230SkipsPassAndAcct) {
    Server server(Join({Send("220 hi\r\n")}, Join(LoginSteps(), {Expect("PASV"), Close()})));
    ConnectTo(harness, server, u"u", u"p", u"a");
    ASSERT_TRUE(server.Wait(15000));
    EXPECT_TRUE(server.Failures().empty()) << server.Failures()[0];
}

TEST_F(FakeServerTest, PasvNamingAnotherAddressConnectsToTheServerItself) {
    Server server(
        Join({OpenData(), Send("220 hi\r\n")},
             Join(LoginSteps(),
                  {Expect("PASV"), Send("227 Entering Passive Mode (10,9,8,7,{P1},{P2})\r\n"),
                   Expect("LIST"), Send("150 here\r\n"),
                   SendData("-rw-r--r-- 1 a b 5 Jan 1 2020 far.txt\r\n"), Send("226 done\r\n"),
                   HoldOpen()})));
    ConnectTo(harness, server, u"u", u"p");
    ASSERT_TRUE(harness.WaitFor([](CTolvFTPDoc& doc) {
        return !doc.IsConnected() || (doc.GetCommandCount() == 0 && !doc.IsBusy() &&
                                      !doc.GetRemoteView()->GetListingLines().empty());
    })) << Narrow(harness.History());
    const std::u16string history = harness.History();
    EXPECT_TRUE(Contains(
        history,
        "The PASV reply names 10.9.8.7; connecting to the server's address 127.0.0.1 instead."))
        << Narrow(history);
    const auto lines = harness.ListingLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Contains(lines[0], "far.txt"));
    harness.Run([](CTolvFTPDoc& doc) { doc.CloseConnections(TRUE); });
}

TEST_F(FakeServerTest, OverlongReplyLineFailsTheConnectionWithAMessage) {
    Server server({Send("220 " + std::string(9000, 'x')), HoldOpen()});
    ConnectTo(harness, server, u"u", u"p");
    ASSERT_TRUE(harness.WaitFor([](CTolvFTPDoc& doc) { return !doc.IsConnected(); }));
    const auto shown = MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              std::u16string(u"The server sent a reply line longer than the reply buffer."));
    harness.Run([](CTolvFTPDoc& doc) { EXPECT_EQ(doc.GetCommandCount(), 0); });
}

TEST_F(FakeServerTest, CommandTooLongForTheSendBufferFailsTheConnection) {
    Server server(Join({Send("220 hi\r\n")}, Join(LoginSteps(), {Expect("PASV"), HoldOpen()})));
    ConnectTo(harness, server, u"u", u"p");
    ASSERT_TRUE(harness.WaitFor([](CTolvFTPDoc& doc) {
        return doc.IsAwaitingReply() && doc.GetCommand(0).m_code == CMD_DATAPORT;
    }));
    harness.Run([](CTolvFTPDoc& doc) {
        doc.SetAwaitingReply(FALSE);
        doc.ClearQueue();
        doc.QueueRawCommand(CString(u'x', 9000));
        doc.ProcessQueue();
        EXPECT_FALSE(doc.IsConnected());
        EXPECT_FALSE(doc.IsAwaitingReply());
    });
    const auto shown = MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, std::u16string(u"The command does not fit into the send buffer."));
}

TEST_F(FakeServerTest, SocketMessageOfAClosedConnectionIsNotAppliedToTheNextOne) {
    Server first({Send("220 hi\r\n"), HoldOpen()});
    ConnectTo(harness, first, u"u", u"p");
    ASSERT_TRUE(
        harness.WaitFor([](CTolvFTPDoc& doc) { return doc.GetTitle() == CString(u"127.0.0.1"); }));
    Server second(Join({Send("220 hi\r\n")}, Join(LoginSteps(), {Expect("PASV"), Close()})));
    const CString port = PortText(second);
    harness.Run([&](CTolvFTPDoc& doc) {
        // A close that the old connection posted is still queued when the socket object is
        // reused for the next connection.
        PostToMsgWnd(&doc, WM_SOCKET_CLOSE, &doc.ControlSocket());
        doc.Connect(u"127.0.0.1", port, u"u", u"p", CString(), u"/", 0, CString(), 0);
    });
    ASSERT_TRUE(second.Wait(15000));
    EXPECT_TRUE(second.Failures().empty()) << second.Failures()[0];
}

TEST_F(FakeServerTest, AbortConsumesTheAbortedCommandsReplyAndItsOwn) {
    Server server(
        Join({OpenData(), Send("220 hi\r\n")},
             Join(LoginSteps(),
                  {Expect("PASV"), Send("227 ok (127,0,0,1,{P1},{P2})\r\n"), Expect("LIST"),
                   Send("150 here\r\n"), Expect("ABOR"), Send("226 Transfer complete.\r\n"),
                   Quiet([this] { return harness.HistoryHas("<< 226 Transfer complete."); }),
                   Send("226 ABOR successful.\r\n"), Expect("SYST"), Send("215 UNIX\r\n"),
                   Expect("QUIT"), Send("221 Bye.\r\n"), Close()})));
    ConnectTo(harness, server, u"u", u"p");
    ASSERT_TRUE(harness.WaitFor([](CTolvFTPDoc& doc) {
        return doc.GetCommandCount() > 0 && doc.GetCommand(0).m_code == CMD_LIST &&
               doc.IsAwaitingReply();
    })) << Narrow(harness.History());
    harness.Run([](CTolvFTPDoc& doc) {
        doc.SetInteractive(FALSE);
        doc.AbortQueue();
        doc.QueueCommand(CMD_SYST);
    });
    ASSERT_TRUE(harness.WaitFor([](CTolvFTPDoc& doc) {
        return doc.GetCommandCount() == 0 && !doc.IsAwaitingReply();
    })) << Narrow(harness.History());
    harness.Run([](CTolvFTPDoc& doc) { doc.Disconnect(FALSE); });
    ASSERT_TRUE(server.Wait(15000));
    EXPECT_TRUE(server.Failures().empty()) << server.Failures()[0];
}

TEST_F(FakeServerTest, ActiveModeAcceptsTheDataConnectionOnlyFromTheServer) {
    Server server(Join(
        {Send("220 hi\r\n")},
        Join(LoginSteps(),
             {Expect("PORT 127,0,0,1,"), Send("200 ok\r\n"), Expect("LIST"), Send("150 here\r\n"),
              ConnectData("127.0.0.2", "-rw-r--r-- 1 a b 5 Jan 1 2020 rogue.txt\r\n"),
              Await([this] {
                  return harness.HistoryHas("A data connection from 127.0.0.2 was refused.");
              }),
              ConnectData("127.0.0.1", "-rw-r--r-- 1 a b 5 Jan 1 2020 good.txt\r\n"),
              Send("226 done\r\n"), Expect("QUIT"), Send("221 Bye.\r\n"), Close()})));
    const CString port = PortText(server);
    harness.Run([&](CTolvFTPDoc& doc) {
        UseDefaultSettings(FALSE);
        doc.SetPassive(FALSE);
        doc.Connect(u"127.0.0.1", port, u"u", u"p", CString(), u"/", 0, CString(), 0);
    });
    ASSERT_TRUE(harness.WaitFor([](CTolvFTPDoc& doc) {
        return !doc.IsConnected() || (doc.GetCommandCount() == 0 && !doc.IsBusy() &&
                                      !doc.GetRemoteView()->GetListingLines().empty());
    })) << Narrow(harness.History());
    const auto lines = harness.ListingLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Contains(lines[0], "good.txt"));
    EXPECT_TRUE(Contains(harness.History(), "A data connection from 127.0.0.2 was refused."));
    harness.Run([](CTolvFTPDoc& doc) {
        doc.SetInteractive(FALSE);
        doc.Disconnect(FALSE);
    });
    ASSERT_TRUE(server.Wait(15000));
    EXPECT_TRUE(server.Failures().empty()) << server.Failures()[0];
}

TEST_F(FakeServerTest, LinesThatAreNotRepliesAreOnlyLogged) {
    // None of these is three digits followed by a blank, a hyphen or nothing.
    for (const char* text : {"1234 y", "12a x", "99 x", "abc"}) {
        const std::string line = std::string(text) + "\r\n";
        Server server({OpenData(), Send(line + "220 hi\r\n"), Expect("USER"), Send("230 in\r\n"),
                       Expect("SYST"), Send(line + "215 UNIX\r\n"), Expect("TYPE I"),
                       Send("200 ok\r\n"), Expect("CWD /"), Send("250 ok\r\n"), Expect("PASV"),
                       Send("227 ok (127,0,0,1,{P1},{P2})\r\n"), Expect("LIST"),
                       Send("150 here\r\n"), SendData("-rw-r--r-- 1 a b 5 Jan 1 2020 kept.txt\r\n"),
                       Send("226 done\r\n"), HoldOpen()});
        ConnectTo(harness, server, u"u", u"p");
        ASSERT_TRUE(harness.WaitFor([](CTolvFTPDoc& doc) {
            return !doc.IsConnected() || (doc.GetCommandCount() == 0 && !doc.IsBusy() &&
                                          !doc.GetRemoteView()->GetListingLines().empty());
        })) << text
            << "\n"
            << Narrow(harness.History());
        EXPECT_TRUE(Contains(harness.History(), "<< " + line)) << text;
        const auto lines = harness.ListingLines();
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_TRUE(Contains(lines[0], "kept.txt")) << text;
        harness.Run([](CTolvFTPDoc& doc) {
            doc.SetInteractive(FALSE);
            doc.CloseConnections(TRUE);
        });
        EXPECT_TRUE(server.Wait(15000)) << text;
        EXPECT_TRUE(server.Failures().empty()) << text << ": " << server.Failures()[0];
    }
}

TEST_F(FakeServerTest, HostNameOutsideTheCodePageDoesNotResolve) {
    // A listener that the client would reach if it took each character's low byte: 0x2E, '.'.
    const SOCKET listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string portText = std::to_string(ntohs(address.sin_port));
    const CString port(std::u16string(portText.begin(), portText.end()));
    harness.Run([&](CTolvFTPDoc& doc) {
        UseDefaultSettings(TRUE);
        doc.SetInteractive(TRUE);
        doc.Connect(u"127\u012E0\u012E0\u012E1", port, u"u", u"p", u"", u"/", 0, CString(), 0);
    });
    ASSERT_TRUE(harness.WaitFor([](CTolvFTPDoc& doc) { return !doc.IsConnected(); }));
    const auto shown = MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, std::u16string(u"Connection failed."));
    // The failure is reported after the connect would have been made: nothing came.
    fd_set pending;
    FD_ZERO(&pending);
    FD_SET(listener, &pending);
    timeval now{0, 0};
    EXPECT_EQ(select(0, &pending, nullptr, nullptr, &now), 0);
    closesocket(listener);
}

TEST_F(FakeServerTest, AcceptWithNothingToAcceptFailsWithAMessageAndAborts) {
    Server server(Join({Send("220 hi\r\n")},
                       Join(LoginSteps(), {Expect("PORT 127,0,0,1,"), Send("200 ok\r\n"),
                                           Expect("LIST"), Send("150 here\r\n"), Expect("ABOR"),
                                           Send("226 aborted\r\n"), HoldOpen()})));
    const CString port = PortText(server);
    harness.Run([&](CTolvFTPDoc& doc) {
        UseDefaultSettings(FALSE);
        doc.SetPassive(FALSE);
        doc.SetInteractive(TRUE);
        doc.Connect(u"127.0.0.1", port, u"u", u"p", CString(), u"/", 0, CString(), 0);
    });
    ASSERT_TRUE(harness.WaitFor([&](CTolvFTPDoc& doc) {
        return !doc.IsConnected() || server.Commands().size() >= 6;
    })) << Narrow(harness.History());
    // The listen socket reports a connection that is gone before it is accepted.
    harness.Run(
        [](CTolvFTPDoc& doc) { PostToMsgWnd(&doc, WM_SOCKET_ACCEPT, &doc.ListenSocket()); });
    ASSERT_TRUE(harness.WaitFor([&](CTolvFTPDoc& doc) {
        return !doc.IsConnected() || server.Commands().size() >= 7;
    })) << Narrow(harness.History());
    const auto shown = MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, std::u16string(u"Accept failed."));
    EXPECT_EQ(server.Commands().back(), "ABOR");
    harness.Run([](CTolvFTPDoc& doc) {
        doc.SetInteractive(FALSE);
        doc.CloseConnections(TRUE);
    });
    EXPECT_TRUE(server.Wait(15000));
    EXPECT_TRUE(server.Failures().empty()) << server.Failures()[0];
}

// Each row: the replies of the login after the greeting and what the document holds after.
struct LoginCase {
    const char* name;
    std::vector<Step> steps;
    bool ascii;
};

TEST_F(FakeServerTest, LoginRepliesTable) {
    const LoginCase cases[] = {
        // Several replies in one receive, one of them a bare three-digit line.
        {"replies together",
         {Expect("USER"), Send("331 pw\r\n"), Expect("PASS"), Send("230 in\r\n"), Expect("SYST"),
          Send("215 UNIX\r\n"), Expect("TYPE I"), Send("200\r\n"), Expect("CWD"),
          Send("250 ok\r\n"), Expect("PASV"), Close()},
         false},
        // A failing SYST does not stop the login; a refused TYPE I leaves ASCII on.
        {"syst and type refused",
         {Expect("USER"), Send("230 in\r\n"), Expect("SYST"), Send("502 no\r\n"), Expect("TYPE I"),
          Send("504 no\r\n"), Expect("CWD"), Send("250 ok\r\n"), Expect("PASV"), Close()},
         true},
    };
    for (const LoginCase& c : cases) {
        std::vector<Step> script{Send("220 hi\r\n")};
        script.insert(script.end(), c.steps.begin(), c.steps.end());
        Server server(script);
        ConnectTo(harness, server, u"u", u"p");
        ASSERT_TRUE(harness.WaitFor([](CTolvFTPDoc& doc) {
            return !doc.IsConnected() ||
                   (doc.GetCommandCount() > 0 && doc.GetCommand(0).m_code == CMD_DATAPORT);
        })) << c.name;
        harness.Run([&](CTolvFTPDoc& doc) {
            EXPECT_EQ(doc.IsAscii() != FALSE, c.ascii) << c.name;
            EXPECT_TRUE(doc.IsLoggedIn()) << c.name;
        });
        ASSERT_TRUE(server.Wait(15000)) << c.name;
        EXPECT_TRUE(server.Failures().empty()) << c.name << ": " << server.Failures()[0];
    }
}

} // namespace
