// What the transfer tests share: a device root for the local files, the harness, and the steps
// of connecting, listing and running transfer records until the document is idle.
#pragma once

#include "EngineHarness.h"
#include "FakeServer.h"

#include "ftp/client/LocalListView.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/client/TransferView.h"
#include "tests/platform/kernel/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <string>

inline CString WideText(const std::string& text) {
    return CString(std::u16string(text.begin(), text.end()));
}

// Bytes of every value, in an order that repeats only every 251 x 256 bytes.
inline std::string EveryByte(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) % 256);
    return bytes;
}

class TransferTestBase : public DeviceRootTest {
protected:
    void SetUp() override {
        DeviceRootTest::SetUp();
        std::filesystem::create_directories(root_ / "My Documents");
        ClearMessageBoxes();
    }
    void TearDown() override {
        harness.Run([](CFTPDoc& doc) {
            doc.SetInteractive(FALSE);
            doc.CloseConnections(TRUE);
        });
        ClearMessageBoxes();
        DeviceRootTest::TearDown();
    }

    // Connects to the port and waits until the start folder is listed.
    bool ConnectAndList(std::uint16_t port, const std::string& folder, BOOL passive,
                        const char* user = "alice", const char* password = "wonderland") {
        harness.Run([&](CFTPDoc& doc) {
            UseDefaultSettings(passive);
            doc.SetPassive(passive);
            doc.SetInteractive(TRUE);
            doc.GetLocalView()->SetLocalPath(CString(u"\\My Documents\\"));
            doc.Connect(u"127.0.0.1", WideText(std::to_string(port)), WideText(user),
                        WideText(password), CString(), WideText(folder), 0, CString(), 0);
        });
        return WaitIdle() && harness.WaitFor([](CFTPDoc& doc) { return doc.IsLoggedIn(); }, 0);
    }

    // Waits until the queue is empty and nothing is running.
    bool WaitIdle(int timeoutMs = 20000) {
        return harness.WaitFor(
            [](CFTPDoc& doc) {
                return !doc.IsConnected() || (doc.GetCommandCount() == 0 && !doc.IsBusy());
            },
            timeoutMs);
    }

    // Queues a data port and the transfer record; the size of a download is the listed one.
    void Transfer(int code, const std::string& name, ULONGLONG size = 0) {
        harness.Run([&](CFTPDoc& doc) {
            CFtpCommand record(code, WideText(name));
            record.m_size = size;
            const int listed = doc.GetRemoteView()->FindItemByName(WideText(name));
            if (code == CMD_RETR && listed >= 0)
                record.m_size = doc.GetRemoteView()->GetEntries()[static_cast<size_t>(listed)].size;
            doc.QueueCommand(CMD_DATAPORT);
            doc.QueueCommand(record);
            doc.ProcessQueue();
        });
    }

    std::string Local(const std::string& name) {
        std::ifstream in(root_ / "My Documents" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool LocalExists(const std::string& name) {
        return std::filesystem::exists(root_ / "My Documents" / name);
    }
    void WriteLocal(const std::string& name, const std::string& bytes) {
        WriteHost(root_ / "My Documents" / name, bytes);
    }
    bool HistoryHas(const char* text) { return harness.HistoryHas(text); }

    EngineHarness harness;
};

// A session with the scripted fake server: its login and first listing, and its end, at which
// the script must have run without a failed step.
class FakeSessionTest : public TransferTestBase {
protected:
    bool Start(fake::Server& server, const char* folder = "/") {
        return ConnectAndList(server.Port(), folder, TRUE, "u", "p");
    }
    bool Finish(fake::Server& server) {
        harness.Run([](CFTPDoc& doc) {
            doc.SetMirrorOn(FALSE);
            doc.SetInteractive(FALSE);
            doc.CloseConnections(TRUE);
        });
        if (!server.Wait(15000))
            return false;
        for (const std::string& failure : server.Failures())
            ADD_FAILURE() << failure;
        return server.Failures().empty();
    }
};
