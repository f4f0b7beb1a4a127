// Programs linked into the device, and starting them as processes.
#include "platform/kernel/Process.h"

#include "platform/kernel/DevicePaths.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Runtime.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>

namespace hh {
namespace {

std::u16string Lower(std::u16string text) {
    for (auto& c : text)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
    return text;
}

std::u16string FileNameOf(const std::u16string& path) {
    size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

struct ProgramTable {
    std::mutex mutex;
    std::map<std::u16string, ProgramImage> programs; // by lower-case file name
};

ProgramTable& Programs() {
    static ProgramTable table;
    return table;
}

struct StartLog {
    std::mutex mutex;
    std::vector<ProcessStart> starts;
    std::function<bool(const std::u16string&)> filter;
    std::function<void(const ProcessStart&)> listener;
};

StartLog& Starts() {
    static StartLog log;
    return log;
}

// A process as a kernel object: signalled once its primary thread has returned.
class ProcessObject : public KernelObject {
public:
    explicit ProcessObject(std::shared_ptr<Process> p) : process(std::move(p)) {}
    bool Waitable() const override { return true; }
    bool IsSignalled() const override { return process->ended.load(); }
    std::shared_ptr<Process> process;
};

bool FileExists(const std::u16string& devicePath, std::filesystem::path& host) {
    if (ResolveDevicePath(devicePath.c_str(), host) != 0)
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(host, ec);
}

// A bare program name is looked up in \Windows, then in the root; ".exe" may be left out.
std::u16string FindImage(const std::u16string& name) {
    std::vector<std::u16string> candidates;
    bool bare = name.find_first_of(u"\\/") == std::u16string::npos;
    std::u16string withExe = name;
    if (FileNameOf(name).find(u'.') == std::u16string::npos)
        withExe += u".exe";
    if (bare) {
        candidates = {u"\\Windows\\" + withExe, u"\\" + withExe};
    } else {
        candidates = {withExe};
    }
    std::filesystem::path host;
    for (auto& c : candidates) {
        // The image path is the file's own spelling on the device, whatever case was asked for.
        std::u16string stored;
        if (FileExists(c, host))
            return DevicePathFromHost(host, stored) ? stored : c;
    }
    return {};
}

// Writes the file that stands for an installed program image.
bool WriteProgramImage(const std::filesystem::path& host) {
    std::error_code ec;
    std::filesystem::create_directories(host.parent_path(), ec);
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out << "handheld program image\n";
    return static_cast<bool>(out);
}

void Record(const ProcessStart& start) {
    std::function<void(const ProcessStart&)> listener;
    {
        auto& log = Starts();
        std::lock_guard lock(log.mutex);
        log.starts.push_back(start);
        listener = log.listener;
    }
    if (listener)
        listener(start);
}

} // namespace

void RegisterProgram(ProgramImage image) {
    auto& table = Programs();
    std::lock_guard lock(table.mutex);
    std::u16string key = Lower(image.fileName);
    table.programs[key] = std::move(image);
}

const ProgramImage* FindProgram(const std::u16string& fileName) {
    auto& table = Programs();
    std::lock_guard lock(table.mutex);
    auto it = table.programs.find(Lower(FileNameOf(fileName)));
    return it == table.programs.end() ? nullptr : &it->second;
}

bool InstallProgram(const std::u16string& devicePath) {
    const ProgramImage* image = FindProgram(devicePath);
    std::filesystem::path host;
    if (!image || ResolveDevicePath(devicePath.c_str(), host) != 0)
        return false;
    return WriteProgramImage(host);
}

std::vector<ProcessStart> ProcessStarts() {
    auto& log = Starts();
    std::lock_guard lock(log.mutex);
    return log.starts;
}

void ClearProcessStarts() {
    auto& log = Starts();
    std::lock_guard lock(log.mutex);
    log.starts.clear();
}

void SetProcessStartFilter(std::function<bool(const std::u16string&)> filter) {
    auto& log = Starts();
    std::lock_guard lock(log.mutex);
    log.filter = std::move(filter);
}

void SetProcessStartListener(std::function<void(const ProcessStart&)> listener) {
    auto& log = Starts();
    std::lock_guard lock(log.mutex);
    log.listener = std::move(listener);
}

} // namespace hh

BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES,
                    LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID, LPCWSTR, LPSTARTUPINFOW,
                    LPPROCESS_INFORMATION processInformation) {
    return hh::StartProgram(applicationName, commandLine, 1 /* SW_SHOWNORMAL */,
                            processInformation);
}

namespace hh {
namespace {

std::function<bool(const std::u16string&)> StartFilter() {
    auto& log = Starts();
    std::lock_guard lock(log.mutex);
    return log.filter;
}

// Starts the program found at image (empty when no file was found) as a new process.
BOOL Launch(ProcessStart start, const std::u16string& image, bool desktop,
            const std::u16string& currentFolder, int show,
            LPPROCESS_INFORMATION processInformation) {
    const ProgramImage* program = image.empty() ? nullptr : FindProgram(image);
    if (!image.empty())
        start.imagePath = image;
    auto filter = StartFilter();
    if (!program || (filter && !filter(start.imagePath))) {
        Record(start);
        SetLastError(image.empty() ? ERROR_FILE_NOT_FOUND : ERROR_BAD_EXE_FORMAT);
        return FALSE;
    }

    auto process = std::make_shared<Process>();
    process->imagePath = image;
    process->commandLine = start.commandLine;
    process->desktop = desktop;
    process->currentFolder = currentFolder;
    process->module = CreateModule(image, program->resources);
    ProgramEntry entry = program->entry;
    HINSTANCE instance = process->module->handle;
    HANDLE thread = nullptr;
    // The program runs once its start is recorded, so that whatever it reports comes after it.
    auto recorded = std::make_shared<std::promise<void>>();
    std::shared_future<void> startRecorded = recorded->get_future().share();
    DWORD threadId = StartDeviceThread(
        process,
        [entry, instance, process, show, startRecorded]() -> DWORD {
            startRecorded.wait();
            std::u16string line = process->commandLine;
            line.push_back(0);
            return static_cast<DWORD>(entry(instance, nullptr, line.data(), show));
        },
        &thread, true);
    if (threadId == 0) {
        Record(start);
        return FALSE;
    }
    start.succeeded = true;
    Record(start);
    recorded->set_value();
    if (processInformation) {
        processInformation->hProcess = InsertHandle(std::make_shared<ProcessObject>(process));
        processInformation->hThread = thread;
        processInformation->dwProcessId = process->id;
        processInformation->dwThreadId = threadId;
    } else {
        CloseHandle(thread);
    }
    return TRUE;
}

} // namespace
} // namespace hh

BOOL hh::StartProgram(LPCWSTR applicationName, LPWSTR commandLine, int show,
                      LPPROCESS_INFORMATION processInformation) {
    std::u16string requested = applicationName ? applicationName : u"";
    std::u16string arguments = commandLine ? commandLine : u"";
    if (requested.empty()) {
        // Without an application name the program is the first word of the command line.
        size_t end = arguments.find(u' ');
        requested = arguments.substr(0, end);
        arguments = end == std::u16string::npos ? u"" : arguments.substr(end + 1);
    }
    std::u16string image = requested.empty() ? std::u16string() : FindImage(requested);
    return Launch({requested, arguments, false}, image, false, {}, show, processInformation);
}

BOOL hh::StartDesktopProgram(LPCWSTR path, LPCWSTR commandLine, LPCWSTR currentFolder, int show,
                             LPPROCESS_INFORMATION processInformation) {
    std::u16string requested = path ? path : u"";
    std::filesystem::path host;
    std::error_code ec;
    bool found = ResolveDesktopPath(requested.c_str(), host) == 0 &&
                 std::filesystem::is_regular_file(host, ec);
    std::u16string folder = currentFolder && *currentFolder ? currentFolder : u"C:\\";
    return Launch({requested, commandLine ? commandLine : u"", false}, found ? requested : u"",
                  true, folder, show, processInformation);
}

bool hh::InstallDesktopProgram(const std::u16string& desktopPath) {
    std::filesystem::path host;
    if (ResolveDesktopPath(desktopPath.c_str(), host) != 0)
        return false;
    return WriteProgramImage(host);
}

LPWSTR GetCommandLineW() {
    auto process = hh::CurrentProcess();
    // The string lives as long as the process; callers only read it.
    return process->commandLine.data();
}

BOOL GetExitCodeProcess(HANDLE handle, LPDWORD exitCode) {
    auto object = hh::LookupHandleAs<hh::ProcessObject>(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (exitCode)
        *exitCode = object->process->ended ? object->process->exitCode : STILL_ACTIVE;
    return TRUE;
}

BOOL TerminateProcess(HANDLE handle, UINT exitCode) {
    auto object = hh::LookupHandleAs<hh::ProcessObject>(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Every thread of the process unwinds at its next blocking call.
    hh::MarkProcessEnded(*object->process, exitCode);
    return TRUE;
}

HANDLE OpenProcess(DWORD, BOOL, DWORD processId) {
    auto process = hh::FindProcess(processId);
    if (!process) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return hh::InsertHandle(std::make_shared<hh::ProcessObject>(process));
}
