// Starts the FTP client on fresh devices and times each start until its window is up and the
// device is idle again (start-up, with the first run of the command queue, is over), beside a
// program that only makes one window, started the same way in the same run.
#include "bench/support/Timing.h"
#include "device/Device.h"
#include "device/Programs.h"
#include "ftp/client/TolvFTPApp.h"
#include "platform/kernel/Module.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr const char16_t* kBareProgram = u"\\Windows\\bare.exe";

LRESULT CALLBACK BareProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int BareMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = BareProc;
    wc.hInstance = instance;
    wc.lpszClassName = u"Bare";
    RegisterClassW(&wc);
    CreateWindowExW(0, u"Bare", u"Bare", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}

// Seconds from the program's start until its window is there and the device idle; negative
// when the window never came.
double TimedStart(const char16_t* program, const char16_t* caption) {
    hh::DeviceOptions options;
    options.install = hh::DefaultInstalledPrograms();
    options.install.push_back(kFtpProgramPath);
    options.install.push_back(kBareProgram);
    hh::Device device(options);
    device.RunUntilIdle();
    bool up = false;
    const double seconds = bench::SecondsOf([&] {
        up = device.Start(program) != 0 && device.WaitForWindow(nullptr, caption) != nullptr &&
             device.RunUntilIdle();
    });
    device.Shutdown();
    return up ? seconds : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main() {
    hh::RegisterDevicePrograms();
    hh::RegisterProgram({u"bare.exe", BareMain, nullptr});
    constexpr int kRounds = 15;
    std::vector<double> client;
    std::vector<double> bare;
    for (int round = 0; round < kRounds; ++round) {
        const double c = TimedStart(kFtpProgramPath, u"TolvFTP - Closed");
        const double b = TimedStart(kBareProgram, u"Bare");
        if (c < 0 || b < 0) {
            std::printf("a program did not come up\n");
            return 1;
        }
        client.push_back(c);
        bare.push_back(b);
    }
    const double c = Median(client);
    const double b = Median(bare);
    std::printf("FTP client start on a fresh device to its settled window (first queue run "
                "included): %.2f ms; a one-window program: %.2f ms; ratio %.1f (medians of %d)\n",
                c * 1e3, b * 1e3, c / b, kRounds);
    return 0;
}
