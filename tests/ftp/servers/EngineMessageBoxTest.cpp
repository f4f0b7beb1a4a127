// The engine's message boxes are the framework's: real windows of the class "Dialog" in the
// device's record, captioned with the application's name, and the button that ends a box
// decides how the engine goes on.
#include "EngineHarness.h"
#include "FakeServer.h"

#include "ftp/engine/FtpMessageBox.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace fake;

class EngineMessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override { ClearMessageBoxes(); }
    void TearDown() override { ClearMessageBoxes(); }
    EngineHarness harness;
};

// Each row: the running application's name (none: no application object), the style, the
// scripted button and the caption the box must carry.
struct BoxCase {
    LPCWSTR appName;
    UINT type;
    int answer;
    const char* caption;
};

TEST_F(EngineMessageBoxTest, BoxesAreDialogWindowsCaptionedWithTheApplicationsName) {
    const BoxCase cases[] = {
        {nullptr, MB_OK | MB_ICONERROR, IDOK, "TolvFTP"},
        {nullptr, MB_OKCANCEL | MB_ICONERROR, IDCANCEL, "TolvFTP"},
        {u"Client Under Test", MB_OKCANCEL | MB_ICONINFORMATION, IDCANCEL, "Client Under Test"},
        {u"Client Under Test", MB_OK | MB_ICONINFORMATION, IDOK, "Client Under Test"},
    };
    for (const BoxCase& c : cases) {
        ClearMessageBoxes();
        AnswerMessageBoxesWith(c.answer);
        int returned = 0;
        harness.Run([&](CTolvFTPDoc&) {
            if (c.appName == nullptr) {
                returned = FtpMessageBox(CString(u"Something went wrong."), c.type);
                return;
            }
            CWinApp app(c.appName);
            returned = FtpMessageBox(CString(u"Something went wrong."), c.type);
        });
        EXPECT_EQ(returned, c.answer) << c.caption;
        const auto shown = MessageBoxesShown();
        ASSERT_EQ(shown.size(), 1u) << c.caption;
        EXPECT_EQ(Narrow(shown[0].windowClass), "Dialog");
        EXPECT_EQ(Narrow(shown[0].caption), c.caption);
        EXPECT_EQ(Narrow(shown[0].text), "Something went wrong.");
        EXPECT_EQ(shown[0].type, c.type) << c.caption;
        EXPECT_EQ(shown[0].answer, c.answer) << c.caption;
    }
}

// Each row: the button that ends the box of a refused folder change, the answer to the name
// prompt that follows OK (none: Cancel) and the command that follows: a cancelled prompt goes
// on with the listing, an entered path is changed to first, Cancel on the box aborts the queue
// without a prompt.
struct RefusedCwdCase {
    int answer;
    std::optional<std::string> prompt;
    const char* next;
    size_t prompts;
};

TEST_F(EngineMessageBoxTest, TheAnswerToARefusedFolderChangeDecidesWhatFollows) {
    const RefusedCwdCase cases[] = {{IDOK, std::nullopt, "PASV", 1},
                                    {IDOK, "/other", "CWD /other/", 1},
                                    {IDCANCEL, std::nullopt, "ABOR", 0}};
    for (const RefusedCwdCase& c : cases) {
        ClearMessageBoxes();
        AnswerMessageBoxesWith(c.answer);
        harness.AnswerNamePromptsWith({c.prompt});
        Server server({Send("220 hi\r\n"), Expect("USER"), Send("230 in\r\n"), Expect("SYST"),
                       Send("215 UNIX\r\n"), Expect("TYPE"), Send("200 ok\r\n"),
                       Expect("CWD /missing/"), Send("550 No such folder.\r\n"), Expect(c.next),
                       HoldOpen()});
        const std::string portText = std::to_string(server.Port());
        const CString port(std::u16string(portText.begin(), portText.end()));
        harness.Run([&](CTolvFTPDoc& doc) {
            UseDefaultSettings(TRUE);
            doc.SetPassive(TRUE);
            doc.SetInteractive(TRUE);
            doc.Connect(u"127.0.0.1", port, u"u", u"p", u"", u"/missing", 0, CString(), 0);
        });
        ASSERT_TRUE(harness.WaitFor([&](CTolvFTPDoc& doc) {
            return !doc.IsConnected() || server.Commands().size() >= 5;
        })) << c.next
            << Narrow(harness.History());
        harness.Run([](CTolvFTPDoc& doc) {
            doc.SetInteractive(FALSE);
            doc.CloseConnections(TRUE);
        });
        ASSERT_TRUE(server.Wait(15000)) << c.next;
        EXPECT_TRUE(server.Failures().empty()) << c.next << ": " << server.Failures()[0];
        const auto shown = MessageBoxesShown();
        ASSERT_EQ(shown.size(), 1u) << c.next;
        EXPECT_TRUE(shown[0].text.find(u"No such folder.") != std::u16string::npos)
            << Narrow(shown[0].text);
        EXPECT_EQ(shown[0].type, MB_OKCANCEL | MB_ICONERROR) << c.next;
        EXPECT_EQ(shown[0].answer, c.answer) << c.next;
        // The prompt offers the refused path for correction.
        const auto prompts = harness.PromptsShown();
        ASSERT_EQ(prompts.size(), c.prompts) << c.next;
        if (!prompts.empty()) {
            EXPECT_EQ(prompts[0], "/missing/") << c.next;
        }
    }
}

TEST_F(EngineMessageBoxTest, ARefusedRenameIsReportedAndTheSequenceGoesOn) {
    for (int answer : {IDOK, IDCANCEL}) {
        ClearMessageBoxes();
        AnswerMessageBoxesWith(answer);
        Server server({Send("220 hi\r\n"), Expect("USER"), Send("230 in\r\n"), Expect("SYST"),
                       Send("215 UNIX\r\n"), Expect("TYPE"), Send("200 ok\r\n"), Expect("CWD /"),
                       Send("250 ok\r\n"), Expect("PASV"), Expect("RNFR old"),
                       Send("350 Ready for the new name.\r\n"), Expect("RNTO new"),
                       Send("553 Not allowed.\r\n"), Expect("PASV"), HoldOpen()});
        const std::string portText = std::to_string(server.Port());
        const CString port(std::u16string(portText.begin(), portText.end()));
        harness.Run([&](CTolvFTPDoc& doc) {
            UseDefaultSettings(TRUE);
            doc.SetPassive(TRUE);
            doc.SetInteractive(TRUE);
            doc.Connect(u"127.0.0.1", port, u"u", u"p", u"", u"/", 0, CString(), 0);
        });
        ASSERT_TRUE(harness.WaitFor([](CTolvFTPDoc& doc) {
            return !doc.IsConnected() ||
                   (doc.IsAwaitingReply() && doc.GetCommand(0).m_code == CMD_DATAPORT);
        }));
        // The login's listing is left unanswered; the rename runs in its place.
        harness.Run([](CTolvFTPDoc& doc) {
            doc.SetAwaitingReply(FALSE);
            doc.ClearQueue();
            doc.QueueRemoteRename(u"new", u"old");
            doc.QueueRemoteList();
            doc.ProcessQueue();
        });
        ASSERT_TRUE(harness.WaitFor([&](CTolvFTPDoc& doc) {
            return !doc.IsConnected() || server.Commands().size() >= 8;
        })) << answer;
        harness.Run([](CTolvFTPDoc& doc) {
            doc.SetInteractive(FALSE);
            doc.CloseConnections(TRUE);
        });
        ASSERT_TRUE(server.Wait(15000)) << answer;
        EXPECT_TRUE(server.Failures().empty()) << answer << ": " << server.Failures()[0];
        const auto shown = MessageBoxesShown();
        ASSERT_EQ(shown.size(), 1u) << answer;
        EXPECT_EQ(Narrow(shown[0].text), "Not allowed.");
        EXPECT_EQ(shown[0].type, MB_OK | MB_ICONERROR) << answer;
    }
}

} // namespace
