// A file pane of 10,000 entries (a tenth of them folders, every seventh row selected) sorted
// by name, date and size the way a tap on a column title sorts it: the selection read from the
// list, the entries sorted and the selection put back. The baseline is std::sort of the same
// keys (names without regard to case, times, sizes) in the same run.
#include "bench/support/DeviceThread.h"
#include "ftp/client/DirListViewEx.h"
#include "platform/kernel/Runtime.h"
#include "platform/user/WindowManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kEntries = 10000;
constexpr int kRounds = 5;

using Clock = std::chrono::steady_clock;

std::vector<FileItem> MakeEntries() {
    std::mt19937 random(7);
    std::vector<FileItem> entries;
    CString name;
    for (int i = 0; i < kEntries; ++i) {
        FileItem entry;
        const unsigned key = random();
        name.Format(u"%s%08x.%s", i % 3 ? u"File" : u"data", key, i % 2 ? u"txt" : u"BIN");
        entry.name = name;
        entry.type = i % 10 == 0 ? FILE_ITEM_FOLDER : FILE_ITEM_FILE;
        entry.size = random() % 50000000;
        entry.time = CTime(static_cast<std::int64_t>(random() % 2000000000));
        entry.permissions = u"-rw-r--r--";
        entries.push_back(entry);
    }
    return entries;
}

struct Figures {
    double pane[3] = {1e9, 1e9, 1e9};
    double keys[3] = {1e9, 1e9, 1e9};
    bool kept = true;
};

Figures Run(const std::vector<FileItem>& entries) {
    Figures f;
    CWnd parent;
    parent.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 240, 320, nullptr, nullptr);
    CDirListViewEx pane;
    pane.SetLocal(FALSE);
    pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 240, 300), &parent, 59649,
                nullptr);
    pane.SendMessage(WM_INITIALUPDATE);
    CListCtrl& list = pane.GetListCtrl();
    for (int column = 0; column < 3; ++column) {
        for (int round = 0; round < kRounds; ++round) {
            pane.ClearList();
            for (const FileItem& entry : entries)
                pane.AddFileItem(entry);
            list.SetItemCountEx(kEntries);
            for (int row = 0; row < kEntries; row += 7)
                list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            const auto start = Clock::now();
            pane.Sort(column, FALSE, TRUE);
            f.pane[column] = std::min(f.pane[column],
                                      std::chrono::duration<double>(Clock::now() - start).count());
            f.kept = f.kept && list.GetSelectedCount() == (kEntries + 6) / 7;
        }
    }
    pane.DestroyWindow();
    parent.DestroyWindow();
    return f;
}

template <typename Key, typename Less> double SortKeys(const std::vector<Key>& keys, Less less) {
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<Key> copy = keys;
        const auto start = Clock::now();
        std::sort(copy.begin(), copy.end(), less);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

} // namespace

int main() {
    const std::vector<FileItem> entries = MakeEntries();
    Figures f = bench::OnDeviceThread([&] { return Run(entries); });

    std::vector<CString> names;
    std::vector<time32_t> times;
    std::vector<ULONGLONG> sizes;
    for (const FileItem& entry : entries) {
        names.push_back(entry.name);
        times.push_back(entry.time.GetTime());
        sizes.push_back(entry.size);
    }
    f.keys[0] =
        SortKeys(names, [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    f.keys[1] = SortKeys(times, std::less<>());
    f.keys[2] = SortKeys(sizes, std::less<>());

    const char* const columns[] = {"name", "date", "size"};
    for (int column = 0; column < 3; ++column)
        std::printf("%d entries by %s, selection kept: pane %.2f ms, std::sort of the keys %.2f "
                    "ms; ratio %.2f\n",
                    kEntries, columns[column], f.pane[column] * 1e3, f.keys[column] * 1e3,
                    f.pane[column] / f.keys[column]);
    std::printf("selection kept in every round: %s\n", f.kept ? "yes" : "no");
    hh::JoinAllThreads(5000);
    return f.kept ? 0 : 1;
}
