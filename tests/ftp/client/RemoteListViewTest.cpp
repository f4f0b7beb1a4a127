// The remote pane's reader: listing bytes cut into lines however the receives split them.
#include "ftp/client/RemoteListView.h"
#include "ftp/client/HistoryView.h"
#include "ftp/client/PropertyMap.h"
#include "ftp/engine/FTPDoc.h"

#include <gtest/gtest.h>

#include "tests/ftp/client/DocumentFrame.h"
#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

// A data socket that hands out one scripted piece per receive (less when the room is smaller)
// and records every size it was asked for.
class ScriptedSocket : public CFtpSocket {
public:
    ScriptedSocket(CFTPDoc* owner, std::vector<std::string> pieces)
        : CFtpSocket(owner), m_pieces(pieces.begin(), pieces.end()) {}

    int Receive(void* buffer, int length, int) override {
        m_asked.push_back(length);
        if (length <= 0)
            return -1;
        if (m_pieces.empty())
            return 0;
        std::string& piece = m_pieces.front();
        const int taken = std::min(length, static_cast<int>(piece.size()));
        std::memcpy(buffer, piece.data(), static_cast<size_t>(taken));
        piece.erase(0, static_cast<size_t>(taken));
        if (piece.empty())
            m_pieces.pop_front();
        return taken;
    }
    bool Drained() const { return m_pieces.empty(); }
    const std::vector<int>& Asked() const { return m_asked; }

private:
    std::deque<std::string> m_pieces;
    std::vector<int> m_asked;
};

struct ReaderCase {
    const char* name;
    std::vector<std::string> pieces; // one per receive notification
    std::vector<std::u16string> lines;
    bool skipped; // the history reports a skipped line
};

std::vector<std::u16string> LinesOf(CRemoteListView& pane) {
    std::vector<std::u16string> lines;
    for (const CString& line : pane.GetListingLines())
        lines.push_back(line.Text());
    return lines;
}

TEST(RemoteListViewTest, EveryLineArrivesHoweverTheReceivesSplitIt) {
    SetSetting(u"DirectoryLocal", CString(u"\\My Documents\\"));
    const std::string overlong(9000, 'z');
    const ReaderCase cases[] = {
        {"line end split between receives",
         {"a\r\nb\r", "\nc\r\nd\r\n"},
         {u"a", u"b", u"c", u"d"},
         false},
        {"empty lines inside", {"a\r\n\r\n\r\nb\n"}, {u"a", u"b"}, false},
        {"last line without line end", {"x\r\n", "y"}, {u"x", u"y"}, false},
        {"overlong line in the middle",
         {"first\r\n" + overlong.substr(0, 5000), overlong.substr(5000) + "\r\nafter\r\n"},
         {u"first", u"after"},
         true},
        {"overlong last line", {"first\r\n" + overlong}, {u"first"}, true},
    };
    for (const ReaderCase& c : cases) {
        CFTPDoc doc;
        ftptest::DocumentFrame frame;
        ASSERT_TRUE(frame.Open(doc));
        doc.ClearQueue();
        CRemoteListView& pane = *doc.GetRemoteView();
        pane.Refresh();
        ScriptedSocket socket(&doc, c.pieces);
        for (int i = 0; i < 10 && !socket.Drained(); ++i)
            pane.OnSocketMessage(WM_SOCKET_RECEIVE, &socket);
        pane.OnSocketMessage(WM_SOCKET_CLOSE, &socket);
        EXPECT_EQ(LinesOf(pane), c.lines) << c.name;
        EXPECT_TRUE(socket.Drained()) << c.name;
        for (int asked : socket.Asked())
            EXPECT_GT(asked, 0) << c.name;
        const bool reported =
            doc.GetHistoryView()->GetKeptText().Text().find(
                u"A listing line longer than 8192 bytes was skipped.") != std::u16string::npos;
        EXPECT_EQ(reported, c.skipped) << c.name;
    }
}

} // namespace
