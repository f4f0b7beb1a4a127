// Times 100,000 records through the document's queue against a std::deque of the same records
// in the same run: queue then pop each, and queue then drop all with one run while the
// document is not connected.
#include "ftp/client/PropertyMap.h"
#include "ftp/engine/FTPDoc.h"

#include "tests/ftp/client/DocumentFrame.h"
#include <chrono>
#include <cstdio>
#include <deque>

namespace {

constexpr int kRecords = 100000;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

CFtpCommand Record(int i) {
    return CFtpCommand(CMD_DELE, CString(u"/folder/file.txt") + CString(i % 2 ? u"a" : u"b"));
}

double DequeSeconds() {
    const auto start = std::chrono::steady_clock::now();
    std::deque<CFtpCommand> queue;
    for (int i = 0; i < kRecords; ++i)
        queue.push_back(Record(i));
    int popped = 0;
    while (!queue.empty()) {
        CFtpCommand head = queue.front();
        queue.pop_front();
        popped += head.m_code == CMD_DELE ? 1 : 0;
    }
    const double seconds = Seconds(start);
    return popped == kRecords ? seconds : -1.0;
}

double PopSeconds(CFTPDoc& doc) {
    doc.ClearQueue();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRecords; ++i)
        doc.QueueCommand(Record(i));
    int popped = 0;
    while (doc.GetCommandCount() > 0)
        popped += doc.PopCommand().m_code == CMD_DELE ? 1 : 0;
    const double seconds = Seconds(start);
    return popped == kRecords ? seconds : -1.0;
}

double DropSeconds(CFTPDoc& doc) {
    doc.ClearQueue();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRecords; ++i)
        doc.QueueCommand(Record(i));
    doc.ProcessQueue();
    const double seconds = Seconds(start);
    return doc.GetCommandCount() == 0 ? seconds : -1.0;
}

} // namespace

int main() {
    SetSetting(u"DirectoryLocal", CString(u"\\My Documents\\"));
    CFTPDoc doc;
    ftptest::DocumentFrame frame;
    if (!frame.Open(doc))
        return 1;
    const double baseline = DequeSeconds();
    const double pop = PopSeconds(doc);
    const double drop = DropSeconds(doc);
    if (baseline <= 0 || pop <= 0 || drop <= 0) {
        std::printf("a run went wrong\n");
        return 1;
    }
    std::printf("%d records; std::deque queue and pop: %.4f s\n", kRecords, baseline);
    std::printf("document queue and pop:             %.4f s  (%.2fx the deque)\n", pop,
                pop / baseline);
    std::printf("document queue and drop unconnected: %.4f s  (%.2fx the deque)\n", drop,
                drop / baseline);
    return 0;
}
