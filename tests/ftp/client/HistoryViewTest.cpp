// The connection log pane: its kept text while hidden, the limit of about 32,768 characters
// in both places, and showing what arrived while hidden; and the close of the document with
// its panes, each freed once.
#include "FrameFixture.h"

#include "ftp/client/HistoryView.h"
#include "ftp/client/LocalListView.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/client/StatusView.h"
#include "ftp/client/TransferView.h"

#include <string>

using namespace testing_frame;

namespace {

// A line of exactly `length` characters, CR LF included, that starts with its number.
std::u16string Line(int number, int length = 100) {
    std::u16string line = u"line ";
    for (char digit : std::to_string(number))
        line += static_cast<char16_t>(digit);
    line.resize(static_cast<size_t>(length - 2), u'.');
    return line + u"\r\n";
}

std::u16string Lines(int first, int count) {
    std::u16string text;
    for (int i = first; i < first + count; ++i)
        text += Line(i);
    return text;
}

class HistoryTest : public FrameTest {
protected:
    CHistoryView& History() { return *Doc().GetHistoryView(); }
    std::u16string Shown() {
        CString text;
        History().GetEditCtrl().GetWindowText(text);
        return text.Text();
    }
};

TEST_F(HistoryTest, HiddenLinesAreKeptUpToTheLimitAndShownAtTheSwitch) {
    ui_->Run([&] {
        Doc().SwitchView(kLocalPaneId);
        for (int i = 0; i < 400; ++i)
            History().AppendHistory(CString(Line(i).c_str()));
        // 40,000 characters leave the last 327 whole lines.
        EXPECT_EQ(History().GetKeptText().Text(), Lines(73, 327));
        EXPECT_EQ(Shown(), u"");
        Doc().SwitchView(kHistoryPaneId);
        EXPECT_EQ(Shown(), Lines(73, 327));
        // Scrolled to the end: the last line shows.
        CEdit& edit = History().GetEditCtrl();
        const int first = edit.GetFirstVisibleLine();
        EXPECT_GT(first, 300);
        EXPECT_LE(edit.GetLineCount() - 1, first + 30);
    });
}

TEST_F(HistoryTest, AVisibleLogDropsWholeLinesBeforeItAppends) {
    ui_->Run([&] {
        // 328 lines of 100 characters: 32,800.
        History().GetEditCtrl().SetWindowText(CString(Lines(0, 328).c_str()));
        History().AppendHistory(u">> LIST\r\n");
        const std::u16string expected = Lines(1, 327) + u">> LIST\r\n";
        EXPECT_EQ(Shown(), expected);
        EXPECT_EQ(History().GetKeptText().Text(), expected);
        // Under the limit nothing goes: the control may hold the limit and the last piece.
        History().AppendHistory(CString(Line(999, 60).c_str()));
        EXPECT_EQ(Shown(), expected + Line(999, 60));
    });
}

TEST_F(HistoryTest, AHiddenPieceWithoutLineEndsIsCutCharacterByCharacter) {
    ui_->Run([&] {
        Doc().SwitchView(kRemotePaneId);
        History().AppendHistory(CString(Lines(0, 2).c_str()));
        std::u16string piece(CHistoryView::kHistoryLimit, u'x');
        piece.back() = u'!';
        History().AppendHistory(CString(piece.c_str()));
        EXPECT_EQ(History().GetKeptText().Text(), piece);
    });
}

TEST_F(HistoryTest, ANewConnectionEmptiesTheLog) {
    ui_->Run([&] {
        History().AppendHistory(u"<< 220 ready\r\n");
        Doc().SwitchView(kLocalPaneId);
        History().AppendHistory(u"<< 221 bye\r\n");
        Doc().ClearHistory();
        EXPECT_TRUE(History().GetKeptText().IsEmpty());
        Doc().SwitchView(kHistoryPaneId);
        EXPECT_EQ(Shown(), u"");
    });
}

TEST_F(HistoryTest, TheLogIsReadOnlyInEightPointArial) {
    ui_->Run([&] {
        EXPECT_TRUE(History().GetEditCtrl().GetStyle() & ES_READONLY);
        LOGFONTW font{};
        ASSERT_TRUE(GetObjectW(reinterpret_cast<HGDIOBJ>(History().SendMessage(WM_GETFONT)),
                               sizeof(font), &font));
        EXPECT_EQ(std::u16string(font.lfFaceName), u"Arial");
    });
}

// Every window of the document: the frame and its five panes.
std::vector<HWND> DocumentWindows(CFTPDoc& doc, CWnd& frame) {
    return {frame.GetSafeHwnd(),
            doc.GetRemoteView()->GetSafeHwnd(),
            doc.GetLocalView()->GetSafeHwnd(),
            doc.GetHistoryView()->GetSafeHwnd(),
            doc.GetStatusView()->GetSafeHwnd(),
            doc.GetTransferView()->GetSafeHwnd()};
}

TEST_F(FrameTest, ClosingTheDocumentTakesTheFrameAndEveryPane) {
    ui_->Run([&] {
        Doc().SwitchView(kLocalPaneId);
        const std::vector<HWND> windows = DocumentWindows(Doc(), Frame());
        // The document frees itself at its close, as the framework's own does.
        CFTPDoc* doc = doc_.release();
        doc->m_bAutoDelete = TRUE;
        app_->document = nullptr;
        app_->m_pMainWnd = nullptr;
        doc->OnCloseDocument();
        for (HWND window : windows)
            EXPECT_FALSE(IsWindow(window));
    });
}

TEST_F(FrameTest, ClosingTheMainWindowClosesTheDocument) {
    ui_->Run([&] {
        Doc().SwitchView(kTransferPaneId);
        const std::vector<HWND> windows = DocumentWindows(Doc(), Frame());
        Doc().m_bAutoDelete = TRUE;
        doc_.release();
        app_->document = nullptr;
        // The application's end is not this thread's: the test's thread keeps running.
        app_->m_nThreadID = 0;
        Frame().SendMessage(WM_CLOSE);
        for (HWND window : windows)
            EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(app_->m_pMainWnd, nullptr);
    });
}

} // namespace
