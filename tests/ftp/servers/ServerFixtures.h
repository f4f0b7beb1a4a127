// Real FTP servers and a real FTP proxy from Debian's packages, each started on a free port of
// 127.0.0.1 with a temporary folder and users of its own, and stopped again. Every peer of the
// tests listens and connects on 127.0.0.1 only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace servers {

struct User {
    std::string name;
    std::string password;
};

// The password that the tests send for anonymous logins.
inline constexpr const char* kAnonymousPassword = "guest@example.com";

class Process {
public:
    Process() = default;
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Starts the program with its arguments, output into the log file; false when it cannot.
    bool Spawn(const std::vector<std::string>& argv, const std::string& logFile);
    void Stop();
    bool Running() const { return m_pid > 0; }

private:
    int m_pid = -1;
};

class ServerBase {
public:
    virtual ~ServerBase();
    std::uint16_t Port() const { return m_port; }
    // The server's folder, which the users log in to.
    const std::string& Folder() const { return m_folder; }
    const std::string& Log() const { return m_log; }
    bool Started() const { return m_started; }
    // Writes a file below the folder (creating its folders).
    void WriteFile(const std::string& relative, const std::string& contents) const;
    std::string LogText() const;
    // The commands the server logged, one a line with its argument, in the server's own form.
    virtual std::string CommandLog() const { return LogText(); }
    // The server's name of a path below the folder ("sub/" gives "/sub/" when the folder is
    // the session's root, else the folder's full path followed by "/sub/").
    std::string RemotePath(const std::string& relative) const;

protected:
    // A fresh temporary folder with "root" inside it; the port is chosen free.
    bool Prepare(const char* kind);
    bool WaitUntilListening(int timeoutMs);

    std::uint16_t m_port = 0;
    std::string m_temp;
    std::string m_folder;
    std::string m_log;
    bool m_started = false;
    bool m_chrooted = true;
    Process m_process;
};

struct PyFtpdOptions {
    bool anonymous = true;
    bool refusePasv = false;
    std::vector<User> users{{"alice", "wonderland"}};
};

// pyftpdlib, run by Debian's own Python 3.
class PyFtpd : public ServerBase {
public:
    explicit PyFtpd(PyFtpdOptions options = {});
};

// proftpd, standalone and in the foreground from its own generated configuration. Its users
// come from a generated password file; "anonymous" is one of them, with the password of
// anonymous logins, because a real anonymous area needs a chroot that a test cannot rely on.
class ProFtpd : public ServerBase {
public:
    // extraConfig is added to the generated configuration ("ListStyle Windows\n", say).
    explicit ProFtpd(std::vector<User> users = {{"alice", "wonderland"}},
                     const std::string& extraConfig = "");
    std::string CommandLog() const override;
};

// ftp-proxy in the foreground, taking "USER name@host:port" logins and connecting on to
// 127.0.0.1.
class FtpProxy : public ServerBase {
public:
    FtpProxy();
};

// A port of 127.0.0.1 that was free a moment ago.
std::uint16_t FreePort();

} // namespace servers
