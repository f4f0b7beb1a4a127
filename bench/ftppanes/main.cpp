// The FTP client's pane switch: the document swaps the shown pane's id, shows or hides the path
// and tab bars, places the pane, changes the attached view and the frame's active view and
// lays the frame out again. Timed over 1,000 switches (remote, local, history in turn), beside
// the bare window work of a swap between two child windows of the same frame.
#include "bench/support/Timing.h"
#include "ftp/client/PropertyMap.h"
#include "tests/ftp/client/DocumentFrame.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSwitches = 1000;
constexpr UINT kOrder[] = {kRemotePaneId, kLocalPaneId, kHistoryPaneId};

// The best of three runs of 1,000 steps, in seconds per step.
double SecondsPerStep(const std::function<void(int)>& step) {
    double best = 1e9;
    for (int run = 0; run < 3; ++run)
        best = std::min(best, bench::SecondsOf([&] {
                                  for (int i = 0; i < kSwitches; ++i)
                                      step(i);
                              }) / kSwitches);
    return best;
}

} // namespace

int main() {
    SetSetting(u"DirectoryLocal", CString(u"\\"));
    CFTPDoc doc;
    ftptest::DocumentFrame frame;
    if (!frame.Open(doc))
        return 1;
    CMainFrame& mainFrame = *frame.Frame();
    mainFrame.ShowWindow(SW_SHOW);
    // The turn goes on across runs, so that every switch changes the pane.
    int turn = 0;
    int switched = 0;
    const double perSwitch =
        SecondsPerStep([&](int) { switched += doc.SwitchView(kOrder[turn++ % 3]) ? 1 : 0; });

    // Two plain children of the frame swapped the way a switch swaps panes.
    CWnd first, second;
    first.CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &mainFrame, 1,
                   nullptr);
    second.CreateEx(0, nullptr, u"", WS_CHILD, CRect(0, 0, 0, 0), &mainFrame, 2, nullptr);
    CRect place;
    mainFrame.GetWindowRect(&place);
    const double perSwap = SecondsPerStep([&](int i) {
        CWnd& shown = i % 2 == 0 ? second : first;
        CWnd& hidden = i % 2 == 0 ? first : second;
        shown.SetWindowPos(&CWnd::wndTop, place.left, place.top, place.Width(), place.Height(),
                           SWP_SHOWWINDOW | SWP_FRAMECHANGED);
        hidden.ShowWindow(SW_HIDE);
    });
    first.DestroyWindow();
    second.DestroyWindow();
    if (switched != 3 * kSwitches || perSwap <= 0) {
        std::printf("a run went wrong\n");
        return 1;
    }
    std::printf("%d pane switches (remote, local, history in turn)\n", kSwitches);
    std::printf("bare swap of two child windows: %8.2f us per swap\n", perSwap * 1e6);
    std::printf("document pane switch:           %8.2f us per switch  (%.1fx the bare swap)\n",
                perSwitch * 1e6, perSwitch / perSwap);
    return 0;
}
