// A scripted FTP server of the tests' own, for the replies real servers never send: it accepts
// one control connection on 127.0.0.1 and plays its script, recording the command lines.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fake {

struct Step {
    enum Kind {
        Send,             // sends the bytes as they are
        Expect,           // reads the next command line; it must start with the text
        Await,            // waits until the client has acknowledged every byte sent and the
                          // condition (a later event in the client) holds
        Quiet,            // as Await, then no command line may have come meanwhile
        OpenData,         // listens on a data port of 127.0.0.1 (its port is DataPort())
        SendData,         // accepts the data connection, sends the bytes and closes it
        ConnectData,      // connects from the source address in text to the port of the last PORT
                          // command, sends the data and closes
        Close,            // closes the control connection
        HoldOpen,         // waits until the client closes the connection
        SendDataBytewise, // accepts the data connection and sends the bytes one at a time,
                          // each acknowledged by the client before the next, then closes
        ReceiveData,      // accepts the data connection and keeps what arrives until the client
                          // closes it; with a count, reads nothing until that many bytes wait
    } kind;
    std::string text;
    std::function<bool()> condition;
};

Step Send(std::string bytes);
Step Expect(std::string prefix);
// The condition is checked on the server's thread until it holds (at most 10 s).
Step Await(std::function<bool()> condition);
Step Quiet(std::function<bool()> condition);
Step OpenData();
Step SendData(std::string bytes);
Step ConnectData(std::string source, std::string bytes);
Step Close();
Step HoldOpen();
Step SendDataBytewise(std::string bytes);
Step ReceiveData(size_t pauseUntilWaiting = 0);

class Server {
public:
    explicit Server(std::vector<Step> script);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    std::uint16_t Port() const;
    // The data port opened by the script's OpenData step; 0 before.
    std::uint16_t DataPort() const;
    // Waits for the script to end; false on a time-out. Failed steps are in Failures().
    bool Wait(int timeoutMs);
    std::vector<std::string> Commands() const;
    std::vector<std::string> Failures() const;
    // The bytes of every ReceiveData step, one after the other.
    std::string Received() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace fake
