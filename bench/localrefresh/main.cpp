// The local pane re-reading a device folder of 5,000 entries (a tenth of them folders) the way
// the engine's local refresh does: the list emptied, the folder searched through the file
// finder, each entry filled in and added, then sorted by name. The baseline is the file
// finder's bare walk of the same folder (search and step to every entry) in the same run.
#include "bench/support/DeviceThread.h"
#include "bench/support/Timing.h"
#include "ftp/client/LocalListView.h"
#include "ftp/engine/FileFinder.h"
#include "platform/kernel/DevicePaths.h"
#include "platform/kernel/Runtime.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kEntries = 5000;

struct Figures {
    double refresh = 0;
    double walk = 0;
    int listed = 0;
    int walked = 0;
};

int Walk(CFileFinder& finder) {
    int count = 0;
    BOOL more = finder.FindFile(u"\\bench\\*");
    while (more) {
        more = finder.FindNextFile();
        ++count;
    }
    return count;
}

Figures Run() {
    Figures f;
    CWnd parent;
    parent.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 240, 320, nullptr, nullptr);
    CLocalListView pane;
    pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 240, 300), &parent, 59650,
                nullptr);
    pane.SendMessage(WM_INITIALUPDATE);
    pane.SetCurrentPath(u"\\bench\\");
    CFileFinder finder;
    f.walk = bench::SecondsPerCall([&] { f.walked = Walk(finder); });
    f.refresh = bench::SecondsPerCall([&] { pane.Refresh(); });
    f.listed = pane.GetEntryCount();
    pane.DestroyWindow();
    parent.DestroyWindow();
    return f;
}

} // namespace

int main() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bench-localrefresh-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return 1;
    const std::filesystem::path root = pattern;
    const std::filesystem::path folder = root / "bench";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < kEntries; ++i) {
        const std::string name =
            (i % 10 == 0 ? "folder" : "file") + std::to_string(i * 7919 % kEntries);
        if (i % 10 == 0)
            std::filesystem::create_directory(folder / name);
        else
            std::ofstream(folder / (name + ".txt"), std::ios::binary) << std::string(i % 97, 'x');
    }
    hh::SetDeviceRoot(root);

    const Figures f = bench::OnDeviceThread([] { return Run(); });

    std::printf("local refresh of %d entries: %.2f ms per refresh (%d listed); file finder's bare "
                "walk %.2f ms (%d entries); ratio %.2f\n",
                kEntries, f.refresh * 1e3, f.listed, f.walk * 1e3, f.walked, f.refresh / f.walk);
    hh::JoinAllThreads(5000);
    hh::SetDeviceRoot({});
    std::error_code error;
    std::filesystem::remove_all(root, error);
    return f.listed == kEntries && f.walked == kEntries ? 0 : 1;
}
