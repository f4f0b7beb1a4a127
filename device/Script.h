// The `handheld` command's scripts: one step a line, each argument optionally in double quotes.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace hh {

class Device;

// Splits a script line into words; a word in double quotes keeps its spaces ("" inside quotes
// stands for one quote). Returns false, with a reason, when a quote is left open.
bool SplitScriptLine(const std::string& line, std::vector<std::string>& words, std::string& error);

class ScriptRunner {
public:
    // Failures go to out; what the steps report (windows, the front window) to report, or to
    // out when there is none.
    ScriptRunner(Device& device, std::ostream& out, std::ostream* report = nullptr)
        : m_device(device), m_out(out), m_report(report ? *report : out) {}
    // Runs every step; the first step that fails ends the run. Returns true when all passed.
    bool Run(std::istream& script, const std::string& scriptName);
    // Runs one step given as words; error tells why it failed.
    bool RunStep(const std::vector<std::string>& words, std::string& error);

private:
    Device& m_device;
    std::ostream& m_out;
    std::ostream& m_report;
};

// UTF-8 text of the command line and scripts, through the platform's code-page conversion.
std::u16string FromUtf8(const std::string& text);
std::string ToUtf8(const std::u16string& text);

} // namespace hh
