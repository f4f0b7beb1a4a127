// The command queue without a network: primitives, splicing order, the composite sequences,
// the run step's gates and the busy rules.
#include "ftp/client/LocalListView.h"
#include "ftp/client/PropertyMap.h"
#include "ftp/engine/ConnectRequest.h"
#include "ftp/engine/FTPDoc.h"
#include "ftp/engine/TextUtil.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include "tests/ftp/client/DocumentFrame.h"
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<int> Codes(CFTPDoc& doc) {
    std::vector<int> codes;
    for (INT_PTR i = 0; i < doc.GetCommandCount(); ++i)
        codes.push_back(doc.GetCommand(i).m_code);
    return codes;
}

// Runs the work on a thread of its own whose stack holds 256 KB. Meanwhile this thread serves
// the messages that the work sends to the windows it owns (the local pane's, when a local
// refresh runs), so that neither thread waits for the other.
void RunOnSmallStack(std::function<void()> work) {
    struct Run {
        std::function<void()> work;
        HANDLE done;
    } run{std::move(work), CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    ASSERT_NE(run.done, nullptr);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* parameter) -> void* {
                      auto* run = static_cast<Run*>(parameter);
                      run->work();
                      SetEvent(run->done);
                      return nullptr;
                  },
                  &run),
              0);
    while (MsgWaitForMultipleObjects(1, &run.done, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    CloseHandle(run.done);
}

class CommandQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetSetting(u"DirectoryLocal", CString(u"\\My Documents\\"));
        SetSetting(u"DefaultBinaryMode", CString(u"true"));
        SetSetting(u"DefaultPassiveMode", CString(u"true"));
        ASSERT_TRUE(frame.Open(doc));
    }
    CFTPDoc doc;
    ftptest::DocumentFrame frame;
};

TEST_F(CommandQueueTest, NewDocumentHoldsTheLocalStartSequenceAndItsDefaults) {
    EXPECT_EQ(Codes(doc),
              (std::vector<int>{CMD_HISTORY_NEXT_CWD, CMD_LOCAL_CWD, CMD_LOCAL_REFRESH}));
    EXPECT_EQ(doc.GetCommand(1).m_text, CString(u"\\My Documents\\"));
    EXPECT_FALSE(doc.IsAscii());
    EXPECT_TRUE(doc.IsPassive());
    EXPECT_TRUE(doc.IsInteractive());
    EXPECT_EQ(doc.GetWriteMode(), 1);
    EXPECT_EQ(doc.GetTitle(), CString(u"Closed"));

    // The local steps run in one call chain; the folder is recorded as the first history entry.
    doc.ProcessQueue();
    EXPECT_EQ(doc.GetCommandCount(), 0);
    EXPECT_EQ(doc.GetLocalView()->GetCurrentPath(), CString(u"\\My Documents\\"));
    EXPECT_EQ(doc.GetLocalView()->GetHistoryCount(), 1);
    EXPECT_EQ(doc.GetLocalView()->GetRefreshCount(), 1);
}

TEST_F(CommandQueueTest, PrimitivesInsertPopAndRemove) {
    doc.ClearQueue();
    // Popping an empty queue gives a new record and leaves the queue empty.
    CFtpCommand empty = doc.PopCommand();
    EXPECT_EQ(empty.m_code, CMD_NONE);
    EXPECT_TRUE(empty.m_text.IsEmpty());
    EXPECT_EQ(empty.m_offset, 0u);
    EXPECT_EQ(doc.GetCommandCount(), 0);

    doc.QueueCommandAt(0, CMD_LIST); // into an empty queue: the head
    doc.QueueCommandAt(1, CMD_QUIT); // index equal to the count: appended
    doc.QueueCommandAt(1, CMD_CWD);
    doc.QueueCommand(CMD_CWD);
    doc.QueueCommand(CMD_CWD);
    EXPECT_EQ(Codes(doc), (std::vector<int>{CMD_LIST, CMD_CWD, CMD_QUIT, CMD_CWD, CMD_CWD}));
    EXPECT_TRUE(doc.HasCommand(CMD_QUIT));
    EXPECT_EQ(doc.CountCommands(CMD_CWD), 3);

    doc.RemoveCommands(CMD_CWD); // adjacent ones included
    EXPECT_EQ(Codes(doc), (std::vector<int>{CMD_LIST, CMD_QUIT}));

    CFtpCommand full(CMD_RAW, CString(u"a"));
    full.m_flag = 1;
    full.m_offset = 0x100000000ull;
    full.m_size = 7;
    full.m_secondText = u"SITE X";
    doc.QueueCommandAt(0, full);
    const CFtpCommand popped = doc.PopCommand();
    EXPECT_EQ(popped.m_code, CMD_RAW);
    EXPECT_EQ(popped.m_flag, 1u);
    EXPECT_EQ(popped.m_offset, 0x100000000ull);
    EXPECT_EQ(popped.m_size, 7u);
    EXPECT_EQ(popped.m_secondText, CString(u"SITE X"));
}

TEST_F(CommandQueueTest, SplicedBlocksRunBeforeWhatWasQueuedInReverseInsertionOrder) {
    doc.ClearQueue();
    doc.QueueCommand(CMD_LOCAL_REFRESH);
    for (int code : {CMD_LIST, CMD_DATAPORT, CMD_CWD, CMD_TYPE, CMD_USER})
        doc.QueueCommandAt(0, code);
    EXPECT_EQ(Codes(doc), (std::vector<int>{CMD_USER, CMD_TYPE, CMD_CWD, CMD_DATAPORT, CMD_LIST,
                                            CMD_LOCAL_REFRESH}));
}

struct CompositeCase {
    const char* name;
    void (*queue)(CFTPDoc&);
    std::vector<int> codes;
};

TEST_F(CommandQueueTest, CompositeSequencesAppendTheirRecords) {
    const CompositeCase cases[] = {
        {"remote list", [](CFTPDoc& d) { d.QueueRemoteList(); }, {CMD_DATAPORT, CMD_LIST}},
        {"local refresh", [](CFTPDoc& d) { d.QueueLocalRefresh(); }, {CMD_LOCAL_REFRESH}},
        {"remote cwd",
         [](CFTPDoc& d) { d.QueueRemoteCwd(u"/a/", TRUE); },
         {CMD_HISTORY_NEXT_CWD, CMD_CWD}},
        {"remote cwd unrecorded", [](CFTPDoc& d) { d.QueueRemoteCwd(u"/a/", FALSE); }, {CMD_CWD}},
        {"local cwd",
         [](CFTPDoc& d) { d.QueueLocalCwd(u"\\a\\", TRUE); },
         {CMD_HISTORY_NEXT_CWD, CMD_LOCAL_CWD}},
        {"mkdir", [](CFTPDoc& d) { d.QueueRemoteMkdir(u"n"); }, {CMD_MKD}},
        {"local mkdir", [](CFTPDoc& d) { d.QueueLocalMkdir(u"\\n"); }, {CMD_LOCAL_MKDIR}},
        {"download", [](CFTPDoc& d) { d.QueueDownload(); }, {CMD_EXPAND_DOWNLOAD, CMD_END_BATCH}},
        {"upload", [](CFTPDoc& d) { d.QueueUpload(); }, {CMD_EXPAND_UPLOAD, CMD_END_BATCH}},
        {"remote delete",
         [](CFTPDoc& d) { d.QueueRemoteDelete(); },
         {CMD_EXPAND_DELETE, CMD_END_BATCH}},
        {"local delete", [](CFTPDoc& d) { d.QueueLocalDelete(); }, {CMD_LOCAL_DELETE}},
        {"remote rename",
         [](CFTPDoc& d) { d.QueueRemoteRename(u"new", u"old"); },
         {CMD_RNFR, CMD_RNTO, CMD_END_BATCH}},
        {"local rename",
         [](CFTPDoc& d) { d.QueueLocalRename(u"new", u"old"); },
         {CMD_LOCAL_RENAME}},
        {"raw", [](CFTPDoc& d) { d.QueueRawCommand(u"NOOP"); }, {CMD_RAW}},
        {"select all", [](CFTPDoc& d) { d.QueueRemoteSelect(1); }, {CMD_REMOTE_SELECT_ALL}},
        {"select invert", [](CFTPDoc& d) { d.QueueLocalSelect(2); }, {CMD_LOCAL_SELECT_INVERT}},
        {"select other", [](CFTPDoc& d) { d.QueueRemoteSelect(7); }, {CMD_REMOTE_SELECT_NONE}},
        {"ascii offline", [](CFTPDoc& d) { d.QueueToggleAscii(); }, {CMD_TOGGLE_ASCII}},
        {"passive", [](CFTPDoc& d) { d.QueueTogglePassive(); }, {CMD_TOGGLE_PASSIVE}},
        {"resume", [](CFTPDoc& d) { d.QueueToggleResume(); }, {CMD_TOGGLE_RESUME}},
    };
    for (const CompositeCase& c : cases) {
        doc.ClearQueue();
        c.queue(doc);
        EXPECT_EQ(Codes(doc), c.codes) << c.name;
    }
    doc.ClearQueue();
    doc.QueueRemoteRename(u"new", u"old");
    EXPECT_EQ(doc.GetCommand(0).m_text, CString(u"old"));
    EXPECT_EQ(doc.GetCommand(1).m_text, CString(u"new"));
    doc.ClearQueue();
    doc.QueueLocalRename(u"\\new", u"\\old");
    EXPECT_EQ(doc.GetCommand(0).m_text, CString(u"\\old"));
    EXPECT_EQ(doc.GetCommand(0).m_secondText, CString(u"\\new"));
}

TEST_F(CommandQueueTest, TogglingAsciiWhileConnectedAlsoQueuesType) {
    doc.ClearQueue();
    doc.SetConnected(TRUE);
    doc.QueueToggleAscii();
    EXPECT_EQ(Codes(doc), (std::vector<int>{CMD_TOGGLE_ASCII, CMD_TYPE}));
    doc.SetConnected(FALSE);
}

struct BusyCase {
    BOOL transfer, awaiting, batch, mirror;
    bool busy;
};

TEST_F(CommandQueueTest, BusyRules) {
    const BusyCase cases[] = {
        {FALSE, FALSE, FALSE, FALSE, false}, {TRUE, FALSE, FALSE, FALSE, true},
        {FALSE, TRUE, FALSE, FALSE, true},   {FALSE, FALSE, TRUE, FALSE, true},
        {FALSE, FALSE, FALSE, TRUE, true},   {TRUE, TRUE, TRUE, TRUE, true},
    };
    for (const BusyCase& c : cases) {
        doc.SetTransferRunning(c.transfer);
        doc.SetAwaitingReply(c.awaiting);
        doc.SetBatch(c.batch);
        doc.SetMirrorOn(c.mirror);
        EXPECT_EQ(doc.IsBusy() != FALSE, c.busy) << c.transfer << c.awaiting << c.batch << c.mirror;
        // A remote folder change is refused while busy.
        doc.ClearQueue();
        doc.QueueRemoteCwd(u"/x/", TRUE);
        EXPECT_EQ(doc.GetCommandCount(), c.busy ? 0 : 2);
    }
}

TEST_F(CommandQueueTest, RunStepWaitsWhileAReplyIsAwaitedOrTheDataConnectionIsInUse) {
    const struct {
        BOOL awaiting, transfer;
        bool runs;
    } cases[] = {
        {FALSE, FALSE, true}, {TRUE, FALSE, false}, {FALSE, TRUE, false}, {TRUE, TRUE, false}};
    for (const auto& c : cases) {
        doc.ClearQueue();
        doc.QueueCommand(CMD_TOGGLE_PASSIVE);
        doc.QueueCommand(CMD_LOCAL_REFRESH);
        const BOOL passive = doc.IsPassive();
        doc.SetAwaitingReply(c.awaiting);
        doc.SetTransferRunning(c.transfer);
        doc.ProcessQueue();
        EXPECT_EQ(doc.GetCommandCount(), c.runs ? 0 : 2);
        EXPECT_EQ(doc.IsPassive() != passive, c.runs);
    }
}

TEST_F(CommandQueueTest, GreetingWaitsAndProtocolRecordsWithoutConnectionAreDropped) {
    doc.ClearQueue();
    doc.QueueCommand(CMD_GREETING);
    doc.QueueCommand(CMD_LOCAL_REFRESH);
    doc.ProcessQueue();
    EXPECT_EQ(Codes(doc), (std::vector<int>{CMD_GREETING, CMD_LOCAL_REFRESH}));

    // An ABOR queued after the connection was lost can never get a reply; the local refresh
    // behind it still runs.
    doc.ClearQueue();
    doc.QueueCommand(CMD_ABOR);
    doc.QueueCommand(CMD_LOCAL_REFRESH);
    const int refreshes = doc.GetLocalView()->GetRefreshCount();
    doc.ProcessQueue();
    EXPECT_EQ(doc.GetCommandCount(), 0);
    EXPECT_EQ(doc.GetLocalView()->GetRefreshCount(), refreshes + 1);
}

TEST_F(CommandQueueTest, LongQueuesPopInOrderAndDropWithoutDeepCalls) {
    constexpr int kRecords = 100000;
    doc.ClearQueue();
    for (int i = 0; i < kRecords; ++i)
        doc.QueueCommand(CFtpCommand(
            CMD_DELE, CString(std::u16string_view(Utf8ToWide(std::to_string(i).c_str(), -1)))));
    for (int i = 0; i < kRecords; ++i)
        ASSERT_EQ(doc.PopCommand().m_text.Text(), Utf8ToWide(std::to_string(i).c_str(), -1));
    EXPECT_EQ(doc.GetCommandCount(), 0);

    // Without a connection every protocol record is dropped and every local step runs, all in
    // one call of the run step.
    for (int i = 0; i < kRecords / 2; ++i) {
        doc.QueueCommand(CMD_DELE);
        doc.QueueCommand(CMD_LOCAL_REFRESH);
    }
    const int refreshes = doc.GetLocalView()->GetRefreshCount();
    // On a small stack: a call per record would overflow it.
    RunOnSmallStack([this] { doc.ProcessQueue(); });
    EXPECT_EQ(doc.GetCommandCount(), 0);
    EXPECT_EQ(doc.GetLocalView()->GetRefreshCount(), refreshes + kRecords / 2);
}

TEST_F(CommandQueueTest, LocalHistoryStepsDoNotAddEntries) {
    doc.ProcessQueue();
    doc.QueueLocalCwd(u"\\A", TRUE);
    doc.QueueLocalCwd(u"\\B", TRUE);
    doc.ProcessQueue();
    ASSERT_EQ(doc.GetLocalView()->GetHistoryCount(), 3);
    doc.LocalHistoryBack();
    doc.ProcessQueue();
    EXPECT_EQ(doc.GetLocalView()->GetCurrentPath(), CString(u"\\A\\"));
    doc.LocalHistoryForward();
    doc.ProcessQueue();
    EXPECT_EQ(doc.GetLocalView()->GetCurrentPath(), CString(u"\\B\\"));
    EXPECT_EQ(doc.GetLocalView()->GetHistoryCount(), 3);
}

TEST(ConnectRequestTest, NewRequestIsEmpty) {
    CConnectRequest request;
    EXPECT_TRUE(request.m_address.IsEmpty());
    EXPECT_TRUE(request.m_password.IsEmpty());
    EXPECT_EQ(request.m_automationFlags, 0u);
    EXPECT_EQ(request.m_mirrorInterval, 0);
    CTolvCommandLineInfo info;
    info.ParseParam(u"x", TRUE, FALSE);
    EXPECT_TRUE(info.m_fileName.IsEmpty());
    info.ParseParam(u"\\file.dat", FALSE, TRUE);
    EXPECT_EQ(info.m_fileName, CString(u"\\file.dat"));
    EXPECT_FALSE(info.m_connectAtStart);
    EXPECT_FALSE(info.m_hideWindow);
}

} // namespace
