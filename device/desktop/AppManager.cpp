// The desktop's application manager: takes the path of a setup information file, shows what it
// will install and from where, asks, copies the package to the handheld and runs the
// handheld's application installer on it.
#include "device/desktop/Desktop.h"
#include "device/installer/AppInstaller.h"
#include "device/installer/SetupInfo.h"
#include "platform/kernel/DevicePaths.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace hh::desktop {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kLargestSetupFile = 64 * 1024;

void Tell(const std::u16string& text) {
    MessageBoxW(nullptr, text.c_str(), kManagerCaption, MB_OK | MB_ICONEXCLAMATION);
}

std::u16string FolderOf(const std::u16string& path) {
    size_t slash = path.find_last_of(u"\\/");
    std::u16string folder =
        slash == std::u16string::npos ? std::u16string() : path.substr(0, slash);
    return folder.size() == 2 ? folder + u"\\" : folder; // "C:" is the root "C:\"
}

std::u16string Join(const std::u16string& folder, const std::u16string& name) {
    return folder.back() == u'\\' ? folder + name : folder + u"\\" + name;
}

bool ReadDesktopFile(const std::u16string& path, std::string& bytes) {
    fs::path host;
    std::error_code error;
    if (ResolveDesktopPath(path.c_str(), host) != 0 || !fs::is_regular_file(host, error) ||
        fs::file_size(host, error) > kLargestSetupFile)
        return false;
    std::ifstream in(host, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    bytes = text.str();
    return static_cast<bool>(in);
}

bool DesktopFileExists(const std::u16string& path) {
    fs::path host;
    std::error_code error;
    return ResolveDesktopPath(path.c_str(), host) == 0 && fs::is_regular_file(host, error);
}

// Copies the setup file and the package's files to a folder of the handheld.
bool CopyPackage(const std::u16string& setupPath, const installer::SetupInfo& info,
                 const std::u16string& deviceFolder) {
    fs::path target;
    if (ResolveDevicePath(deviceFolder.c_str(), target) != 0)
        return false;
    std::error_code error;
    fs::remove_all(target, error);
    fs::create_directories(target, error);
    if (error)
        return false;
    std::vector<std::u16string> names{setupPath.substr(setupPath.find_last_of(u'\\') + 1)};
    names.insert(names.end(), info.files.begin(), info.files.end());
    const std::u16string folder = FolderOf(setupPath);
    for (const auto& name : names) {
        fs::path from;
        fs::path to;
        if (ResolveDesktopPath(Join(folder, name).c_str(), from) != 0 ||
            ResolveDevicePath(Join(deviceFolder, name).c_str(), to) != 0 ||
            !fs::copy_file(from, to, fs::copy_options::overwrite_existing, error))
            return false;
    }
    return true;
}

int Manage(const std::u16string& setupPath) {
    std::string text;
    if (!DesktopFileExists(setupPath)) {
        Tell(u"The setup information file " + setupPath + u" cannot be found.");
        return 1;
    }
    installer::SetupInfo info;
    if (!ReadDesktopFile(setupPath, text) || !installer::ParseSetupInfo(text, info)) {
        Tell(setupPath + u" is no setup information file that can be installed.");
        return 1;
    }
    const std::u16string folder = FolderOf(setupPath);
    for (const auto& file : info.files) {
        if (!DesktopFileExists(Join(folder, file))) {
            Tell(u"The file " + file + u" that " + setupPath + u" names cannot be found in " +
                 folder + u".");
            return 1;
        }
    }
    std::u16string question = u"Install \"" + info.product + u"\" from " + folder +
                              u" onto the handheld, into " + info.folder + u"?";
    if (MessageBoxW(nullptr, question.c_str(), kManagerCaption, MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return 1;
    const std::u16string deviceFolder = Join(installer::kInstallerFolder, info.product);
    if (!CopyPackage(setupPath, info, deviceFolder)) {
        Tell(info.product + u" could not be copied to the handheld.");
        return 1;
    }
    std::u16string arguments =
        u"\"" + Join(deviceFolder, setupPath.substr(setupPath.find_last_of(u'\\') + 1)) + u"\"";
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(installer::kInstallerPath, arguments.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, nullptr, &started)) {
        Tell(u"The handheld's application installer could not be started.");
        return 1;
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return 0;
}

} // namespace

bool ParseManagerArgument(std::u16string_view line, std::u16string& path) {
    if (line.size() >= 2 && line.front() == u'"' && line.back() == u'"') {
        line = line.substr(1, line.size() - 2);
        if (line.empty() || line.find(u'"') != std::u16string_view::npos)
            return false;
    } else if (line.empty() || line.find_first_of(u"\" ") != std::u16string_view::npos) {
        return false;
    }
    path = std::u16string(line);
    return IsDesktopPath(path);
}

int ManagerMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
    std::u16string path;
    if (!ParseManagerArgument(commandLine ? commandLine : u"", path)) {
        Tell(u"Start the application manager with the path of one setup information file.");
        return 1;
    }
    return Manage(path);
}

} // namespace hh::desktop
