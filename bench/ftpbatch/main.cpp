// Times a recursive download of 200 files of 4 KiB in 20 folders from pyftpdlib, run by the
// FTP document's batch (one folder block per folder), beside curl fetching the same 200 files in
// one invocation over one connection. Prints both times and their ratio, and what a fixed pause
// of 250 ms after each data connection (which the document once made) would add to its time.
#include "EngineHarness.h"
#include "HostTools.h"
#include "ServerFixtures.h"

#include "ftp/client/LocalListView.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/engine/SocketEngine.h"
#include "platform/kernel/DevicePaths.h"
#include "platform/kernel/Runtime.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 10;
constexpr size_t kFileSize = 4096;
// The pause after each data connection that the document no longer makes.
constexpr double kPauseSeconds = 0.25;

CString Wide(const std::string& text) {
    return CString(std::u16string(text.begin(), text.end()));
}

std::string FolderName(int folder) {
    return "f" + std::to_string(100 + folder).substr(1);
}

std::string FileName(int file) {
    return "file" + std::to_string(file) + ".bin";
}

// The listings and downloads that pyftpdlib logged: one data connection each.
size_t DataConnections(const std::string& log) {
    size_t count = 0;
    size_t begin = 0;
    while (begin < log.size()) {
        size_t end = log.find('\n', begin);
        if (end == std::string::npos)
            end = log.size();
        const std::string line = log.substr(begin, end - begin);
        if ((line.find(" LIST ") != std::string::npos ||
             line.find(" RETR ") != std::string::npos) &&
            line.find("completed=") == std::string::npos)
            ++count;
        begin = end + 1;
    }
    return count;
}

} // namespace

int main() {
    std::printf("nproc %u\n", std::thread::hardware_concurrency());
    servers::PyFtpd server;
    if (!server.Started()) {
        std::printf("pyftpdlib did not start\n");
        return 1;
    }
    for (int folder = 0; folder < kFolders; ++folder) {
        for (int file = 0; file < kFilesPerFolder; ++file)
            server.WriteFile("start/tree/" + FolderName(folder) + "/" + FileName(file),
                             std::string(kFileSize, static_cast<char>('a' + file)));
    }
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ftpbatch-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "device" / "My Documents");
    hh::SetDeviceRoot(root / "device");

    double clientSeconds = -1;
    size_t dataConnections = 0;
    {
        EngineHarness harness;
        harness.Run([&](CFTPDoc& doc) {
            UseDefaultSettings(TRUE);
            doc.SetPassive(TRUE);
            doc.SetInteractive(FALSE);
            doc.GetLocalView()->SetLocalPath(u"\\My Documents\\");
            doc.Connect(u"127.0.0.1", Wide(std::to_string(server.Port())), u"alice", u"wonderland",
                        CString(), u"/start/", 0, CString(), 0);
        });
        const auto idle = [](CFTPDoc& doc) {
            return !doc.IsConnected() || (doc.GetCommandCount() == 0 && !doc.IsBusy());
        };
        if (!harness.WaitFor(idle, 20000) || harness.EntryNames().empty()) {
            std::printf("the client did not log in\n");
            return 1;
        }
        const size_t logBefore = server.CommandLog().size();
        const auto start = std::chrono::steady_clock::now();
        harness.Run([](CFTPDoc& doc) {
            CRemoteListView& pane = *doc.GetRemoteView();
            pane.GetListCtrl().SetItemState(pane.FindItemByName(u"tree"), LVIS_SELECTED,
                                            LVIS_SELECTED);
            doc.QueueDownload();
            doc.ProcessQueue();
        });
        if (!harness.WaitFor(idle, 600000)) {
            std::printf("the batch did not end\n");
            return 1;
        }
        clientSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        dataConnections = DataConnections(server.CommandLog().substr(logBefore));
        harness.Run([](CFTPDoc& doc) { doc.CloseConnections(TRUE); });
    }
    size_t fetched = 0;
    for (const auto& item :
         std::filesystem::recursive_directory_iterator(root / "device" / "My Documents"))
        fetched += item.is_regular_file() && item.file_size() == kFileSize ? 1 : 0;

    std::vector<std::string> arguments{"--create-dirs", "-u", "alice:wonderland"};
    const std::string base = "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/start/tree/";
    for (int folder = 0; folder < kFolders; ++folder) {
        for (int file = 0; file < kFilesPerFolder; ++file) {
            const std::string relative = FolderName(folder) + "/" + FileName(file);
            arguments.push_back(base + relative);
            arguments.push_back("-o");
            arguments.push_back((root / "curl" / relative).string());
        }
    }
    const double curlSeconds = RunCurl(arguments).total;

    const double pause = static_cast<double>(dataConnections) * kPauseSeconds;
    std::printf("recursive download of %d files of %zu bytes in %d folders (%zu arrived)\n",
                kFolders * kFilesPerFolder, kFileSize, kFolders, fetched);
    std::printf("client %.2f s, curl (one connection) %.2f s, client/curl time %.1f\n",
                clientSeconds, curlSeconds, clientSeconds / curlSeconds);
    std::printf("data connections %zu; a pause of %.0f ms after each would add %.2f s: client "
                "%.2f s, %.0f%% of it the pauses, client/curl %.1f\n",
                dataConnections, kPauseSeconds * 1000, pause, clientSeconds + pause,
                100 * pause / (clientSeconds + pause), (clientSeconds + pause) / curlSeconds);
    hh::SetDeviceRoot({});
    std::filesystem::remove_all(root);
    return 0;
}
