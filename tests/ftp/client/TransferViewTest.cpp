// The transfer pane's texts on the device's manual clock: percentages, rates, estimates, an
// unknown total, a hidden pane and a resumed transfer.
#include "ftp/client/TransferView.h"
#include "ftp/engine/TransferStream.h"
#include "platform/kernel/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A stream whose count the test sets; it reads and writes nothing.
class CountStream : public CTransferStream {
public:
    explicit CountStream(LPCWSTR name) { Open(CString(name), 0); }
};

class TransferViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        bias = hh::DeviceClock::BiasMinutes();
        hh::DeviceClock::Reset(hh::ClockMode::Manual, 1700000000000LL, bias);
    }
    void TearDown() override {
        hh::DeviceClock::Reset(hh::ClockMode::Real, hh::DeviceClock::UnixMs(), bias);
    }
    // Resets the pane for a download of total bytes that starts at done, and starts it.
    void Begin(LONGLONG total, LONGLONG done) {
        source.SetPosition(total);
        destination.SetPosition(done);
        view.ResetTransfer();
        view.SetSource(&source);
        view.SetDestination(&destination);
        view.SetVisible(TRUE);
        view.OnDataReadable();
    }
    void After(int seconds, LONGLONG done) {
        hh::DeviceClock::Advance(static_cast<std::uint64_t>(seconds) * 1000);
        destination.SetPosition(done);
        view.UpdateTransfer();
    }
    std::string Text(UINT id) const {
        const std::u16string text = view.GetItemText(id).Text();
        return std::string(text.begin(), text.end());
    }

    int bias = 0;
    CountStream source{u"/pub/file.bin"};
    CountStream destination{u"\\My Documents\\file.bin"};
    CTransferView view;
};

struct Refresh {
    int seconds;
    LONGLONG done;
};

struct TextCase {
    const char* name;
    LONGLONG total;
    LONGLONG start;
    std::vector<Refresh> refreshes;
    const char* time;
    const char* status;
    const char* rate;
    const char* percent;
    int progress;
};

TEST_F(TransferViewTest, TextsFollowTheCountsAndTheClock) {
    const TextCase cases[] = {
        {"99 of 100", 100, 0, {{1, 99}}, "00:00:01 / 00:00:00 (Est.)", "99 / 100", "99 bytes/sec",
         "98%", 98},
        {"half", 100, 0, {{1, 50}}, "00:00:01 / 00:00:00 (Est.)", "50 / 100", "50 bytes/sec",
         "49%", 49},
        {"all", 100, 0, {{1, 100}}, "00:00:01 / 00:00:00 (Est.)", "100 / 100", "100 bytes/sec",
         "100%", 100},
        {"1,024 a second", 1 << 20, 0, {{1, 1024}}, "00:00:01 / 00:00:00 (Est.)",
         "1,024 / 1,048,576", "1024 bytes/sec", "0%", 0},
        {"1,025 a second", 1 << 20, 0, {{1, 1025}}, "00:00:01 / 00:00:00 (Est.)",
         "1,025 / 1,048,576", "1.00 Kb/sec", "0%", 0},
        {"1,048,577 a second", 4 << 20, 0, {{1, 1048577}}, "00:00:01 / 00:00:00 (Est.)",
         "1,048,577 / 4,194,304", "1.00 Mb/sec", "25%", 25},
        // Two seconds for the first half: four in all; the rate averages 500 and 0.
        {"estimate", 1000, 0, {{1, 500}, {1, 500}}, "00:00:02 / 00:00:04 (Est.)", "500 / 1,000",
         "250 bytes/sec", "49%", 49},
        {"unknown total", 0, 0, {{1, 12345}, {1, 12345}}, "00:00:02 / 00:00:00 (Est.)", "12,345",
         "6.03 Kb/sec", "0%", 0},
        // Resumed at 1,000 of 3,000: the offset is not taken for bytes moved in this run.
        {"resumed", 3000, 1000, {{1, 2024}}, "00:00:01 / 00:00:00 (Est.)", "2,024 / 3,000",
         "1024 bytes/sec", "67%", 67},
        {"resumed estimate", 3000, 1000, {{1, 1500}, {1, 2000}}, "00:00:02 / 00:00:04 (Est.)",
         "2,000 / 3,000", "500 bytes/sec", "66%", 66},
        {"a day and an hour", 100, 0, {{25 * 3600, 99}}, "01:00:00 / 01:15:09 (Est.)",
         "99 / 100", "49 bytes/sec", "98%", 98},
    };
    for (const TextCase& c : cases) {
        Begin(c.total, c.start);
        for (const Refresh& r : c.refreshes)
            After(r.seconds, r.done);
        EXPECT_EQ(Text(IDC_TRANSFER_TIME), c.time) << c.name;
        EXPECT_EQ(Text(IDC_TRANSFER_STATUS), c.status) << c.name;
        EXPECT_EQ(Text(IDC_TRANSFER_RATE), c.rate) << c.name;
        EXPECT_EQ(Text(IDC_TRANSFER_PERCENT), c.percent) << c.name;
        EXPECT_EQ(view.GetProgress(), c.progress) << c.name;
    }
}

TEST_F(TransferViewTest, AResetShowsTheStartingTextsAndTheShortenedNames) {
    CountStream longName{u"/a/very/long/folder/name/for/the/transfer/file.bin"};
    view.ResetTransfer();
    view.SetSource(&longName);
    view.SetDestination(&destination);
    EXPECT_EQ(Text(IDC_TRANSFER_TIME), "00:00:00 / 00:00:00 (Est.)");
    EXPECT_EQ(Text(IDC_TRANSFER_STATUS), "0");
    EXPECT_EQ(Text(IDC_TRANSFER_RATE), "0 bytes/sec");
    EXPECT_EQ(Text(IDC_TRANSFER_PERCENT), "0%");
    EXPECT_EQ(Text(IDC_TRANSFER_BUTTON), "Cancel");
    EXPECT_EQ(Text(IDC_TRANSFER_SOURCE), ".../for/the/transfer/file.bin");
    EXPECT_EQ(Text(IDC_TRANSFER_DESTINATION), "\\My Documents\\file.bin");
}

TEST_F(TransferViewTest, AHiddenPaneChangesNoTextAndKeepsItsRate) {
    Begin(1000, 0);
    After(1, 100);
    view.SetVisible(FALSE);
    After(1, 900);
    EXPECT_EQ(Text(IDC_TRANSFER_STATUS), "100 / 1,000");
    EXPECT_EQ(Text(IDC_TRANSFER_RATE), "100 bytes/sec");
    view.SetVisible(TRUE);
    After(0, 900);
    // The rate was not updated while hidden: (900 - 100 + 100) / 2.
    EXPECT_EQ(Text(IDC_TRANSFER_RATE), "450 bytes/sec");
}

TEST_F(TransferViewTest, FailedAndCancellingTextsStayAndDoneEndsTheBatch) {
    Begin(1000, 0);
    view.SetFailed(TRUE);
    After(1, 500);
    EXPECT_EQ(Text(IDC_TRANSFER_STATUS), "Failed!");
    EXPECT_EQ(Text(IDC_TRANSFER_RATE), "");
    Begin(1000, 0);
    view.OnCancel();
    view.OnCancel();
    After(1, 500);
    EXPECT_TRUE(view.IsCancelling());
    EXPECT_EQ(Text(IDC_TRANSFER_STATUS), "Cancelling...");
    EXPECT_EQ(Text(IDC_TRANSFER_RATE), "");
    view.SetDone();
    EXPECT_EQ(Text(IDC_TRANSFER_BUTTON), "Done");
}

} // namespace
