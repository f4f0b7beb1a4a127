#include "ServerFixtures.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace servers {

namespace {

namespace fs = std::filesystem;

// Debian's own interpreter: the first python3 on PATH may be another one without pyftpdlib.
constexpr const char* kDebianPython = "/usr/bin/python3";

std::string TestsFolder() {
    return fs::path(__FILE__).parent_path().string();
}

bool CanConnect(std::uint16_t port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

std::string RunForOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    pclose(pipe);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

std::uint16_t FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

Process::~Process() {
    Stop();
}

bool Process::Spawn(const std::vector<std::string>& argv, const std::string& logFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // Servers run in UTC, so that the times their listings show are the files' own.
    std::vector<std::string> environment{"TZ=UTC"};
    for (char** variable = environ; *variable; ++variable) {
        if (std::strncmp(*variable, "TZ=", 3) != 0)
            environment.emplace_back(*variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int result = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0)
        return false;
    m_pid = pid;
    return true;
}

void Process::Stop() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

ServerBase::~ServerBase() {
    m_process.Stop();
    std::error_code ignored;
    if (!m_temp.empty())
        fs::remove_all(m_temp, ignored);
}

bool ServerBase::Prepare(const char* kind) {
    std::string pattern =
        (fs::temp_directory_path() / (std::string("ftptest-") + kind + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        return false;
    m_temp = pattern;
    m_folder = m_temp + "/root";
    m_log = m_temp + "/server.log";
    fs::create_directories(m_folder);
    // Servers that change to another user id for a session must still reach the folder.
    chmod(m_temp.c_str(), 0755);
    chmod(m_folder.c_str(), 0777);
    m_port = FreePort();
    return true;
}

bool ServerBase::WaitUntilListening(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (CanConnect(m_port))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void ServerBase::WriteFile(const std::string& relative, const std::string& contents) const {
    const fs::path path = fs::path(m_folder) / relative;
    fs::create_directories(path.parent_path());
    WriteText(path.string(), contents);
    chmod(path.parent_path().c_str(), 0777);
    chmod(path.c_str(), 0666);
}

std::string ServerBase::RemotePath(const std::string& relative) const {
    return (m_chrooted ? std::string() : m_folder) + "/" + relative;
}

std::string ServerBase::LogText() const {
    std::ifstream in(m_log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ProFtpd::CommandLog() const {
    std::ifstream in(m_temp + "/commands.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

PyFtpd::PyFtpd(PyFtpdOptions options) {
    if (!Prepare("pyftpd"))
        return;
    std::vector<std::string> argv{kDebianPython, TestsFolder() + "/ftp_test_server.py",
                                  std::to_string(m_port), m_folder};
    for (const User& user : options.users)
        argv.push_back("--user=" + user.name + ":" + user.password);
    if (options.anonymous)
        argv.push_back("--anonymous");
    if (options.refusePasv)
        argv.push_back("--no-pasv");
    m_started = m_process.Spawn(argv, m_log) && WaitUntilListening(10000);
}

ProFtpd::ProFtpd(std::vector<User> users, const std::string& extraConfig) {
    if (!Prepare("proftpd"))
        return;
    m_chrooted = false;
    users.push_back(User{"anonymous", kAnonymousPassword});
    std::string passwd;
    for (const User& user : users) {
        const std::string hash = RunForOutput("openssl passwd -6 '" + user.password + "'");
        passwd += user.name + ":" + hash + ":65534:65534::" + m_folder + ":/bin/sh\n";
    }
    WriteText(m_temp + "/passwd", passwd);
    WriteText(m_temp + "/group", "nogroup:x:65534:\n");
    chmod((m_temp + "/passwd").c_str(), 0600);
    chmod((m_temp + "/group").c_str(), 0600);
    const std::string user = RunForOutput("id -un");
    const std::string group = RunForOutput("id -gn");
    std::ostringstream config;
    config << "ServerName \"test\"\n"
           << "ServerType standalone\n"
           << "DefaultServer on\n"
           << "Port " << m_port << "\n"
           << "DefaultAddress 127.0.0.1\n"
           << "SocketBindTight on\n"
           << "UseIPv6 off\n"
           << "User " << user << "\nGroup " << group << "\n"
           << "PidFile " << m_temp << "/proftpd.pid\n"
           << "ScoreboardFile " << m_temp << "/proftpd.scoreboard\n"
           << "DelayTable " << m_temp << "/proftpd.delay\n"
           << "SystemLog " << m_temp << "/proftpd.system.log\n"
           << "TransferLog NONE\nWtmpLog off\n"
           << "AuthOrder mod_auth_file.c\n"
           << "AuthUserFile " << m_temp << "/passwd\n"
           << "AuthGroupFile " << m_temp << "/group\n"
           << "RequireValidShell off\nUseReverseDNS off\n"
           << "AllowOverwrite on\n"
           << "AllowStoreRestart on\n"
           << "LogFormat commands \"%m %J\"\n"
           << "ExtendedLog " << m_temp << "/commands.log ALL commands\n"
           << "ListOptions \"-l\"\n"
           << "MaxInstances 30\n"
           << "<IfModule mod_cap.c>\nCapabilitiesEngine off\n</IfModule>\n"
           << "<IfModule mod_delay.c>\nDelayEngine off\n</IfModule>\n"
           << extraConfig;
    WriteText(m_temp + "/proftpd.conf", config.str());
    m_started =
        m_process.Spawn({"/usr/sbin/proftpd", "-n", "-q", "-c", m_temp + "/proftpd.conf"}, m_log) &&
        WaitUntilListening(10000);
}

FtpProxy::FtpProxy() {
    if (!Prepare("ftpproxy"))
        return;
    std::ostringstream config;
    config << "[-Global-]\n"
           << "Listen 127.0.0.1\n"
           << "Port " << m_port << "\n"
           << "DestinationAddress 127.0.0.1\n"
           << "AllowMagicUser yes\n"
           << "ServerType standalone\n"
           << "PidFile " << m_temp << "/proxy.pid\n"
           << "LogDestination " << m_temp << "/proxy.log\n";
    WriteText(m_temp + "/ftp-proxy.conf", config.str());
    m_started = m_process.Spawn(
                    {"/usr/sbin/ftp-proxy", "-d", "-n", "-f", m_temp + "/ftp-proxy.conf"}, m_log) &&
                WaitUntilListening(10000);
}

} // namespace servers
