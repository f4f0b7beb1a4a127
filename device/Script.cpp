#include "device/Script.h"

#include "device/Device.h"
#include "device/Snapshot.h"
#include "device/traystandin/TrayStandIn.h"

#include <charconv>
#include <chrono>
#include <istream>
#include <ostream>
#include <thread>

namespace hh {

bool SplitScriptLine(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        word.push_back('"');
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                word.push_back(line[i++]);
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word.push_back(line[i++]);
        }
        words.push_back(std::move(word));
    }
    return true;
}

std::u16string FromUtf8(const std::string& text) {
    // Script text comes from the user: a malformed sequence becomes U+FFFD rather than failing.
    std::u16string result(text.size(), u'\0');
    int length = text.empty()
                     ? 0
                     : MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           result.data(), static_cast<int>(result.size()));
    result.resize(static_cast<size_t>(length));
    return result;
}

std::string ToUtf8(const std::u16string& text) {
    if (text.empty())
        return {};
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                     nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        length, nullptr, nullptr);
    return result;
}

namespace {

bool ParseInt(const std::string& word, long long& value) {
    auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

// Reads integer arguments first..first+count-1; false with a message when one is missing or bad.
bool Ints(const std::vector<std::string>& words, size_t first, size_t count,
          std::vector<long long>& values, std::string& error) {
    values.clear();
    if (words.size() < first + count) {
        error = "'" + words[0] + "' needs " + std::to_string(count) + " number(s)";
        return false;
    }
    for (size_t i = first; i < first + count; ++i) {
        long long v = 0;
        if (!ParseInt(words[i], v)) {
            error = "'" + words[i] + "' is not a number";
            return false;
        }
        values.push_back(v);
    }
    return true;
}

// A window argument: "-" or "*" matches any class or caption.
std::u16string WindowWord(const std::string& word, bool& any) {
    any = word == "*";
    return FromUtf8(word);
}

std::string WindowText(HWND window) {
    WCHAR text[256] = {};
    GetWindowTextW(window, text, 256);
    return ToUtf8(text);
}

std::string ClassText(HWND window) {
    WCHAR name[256] = {};
    GetClassNameW(window, name, 256);
    return ToUtf8(name);
}

// The window named by a step's class and caption words (1 and 2), or null with a message.
HWND FindStepWindow(const std::vector<std::string>& words, std::string& error) {
    bool anyClass = false;
    bool anyCaption = false;
    std::u16string cls = WindowWord(words[1], anyClass);
    std::u16string caption = WindowWord(words[2], anyCaption);
    HWND window =
        FindWindowW(anyClass ? nullptr : cls.c_str(), anyCaption ? nullptr : caption.c_str());
    if (!window)
        error = "no window " + words[1] + " \"" + words[2] + "\"";
    return window;
}

DWORD OptionalMs(const std::vector<std::string>& words, size_t index, DWORD fallback) {
    long long v = 0;
    if (words.size() > index && ParseInt(words[index], v) && v >= 0)
        return static_cast<DWORD>(v);
    return fallback;
}

} // namespace

bool ScriptRunner::RunStep(const std::vector<std::string>& words, std::string& error) {
    const std::string& step = words[0];
    std::vector<long long> n;
    if (step == "start") {
        if (words.size() < 2) {
            error = "'start' needs a program path";
            return false;
        }
        std::string args;
        for (size_t i = 2; i < words.size(); ++i)
            args += (i > 2 ? " " : "") + words[i];
        if (m_device.Start(FromUtf8(words[1]), FromUtf8(args)) == 0) {
            error =
                "could not start " + words[1] + " (error " + std::to_string(GetLastError()) + ")";
            return false;
        }
        m_device.RunUntilIdle();
        return true;
    }
    if (step == "tray") {
        // The tray launcher's stand-in, waited for so that the next step can rely on it.
        if (m_device.Start(traystandin::kTrayStandInPath) == 0) {
            error = "could not start the tray stand-in";
            return false;
        }
        if (!m_device.WaitForWindow(u"Dialog", traystandin::kTrayCaption)) {
            error = "the tray stand-in showed no window";
            return false;
        }
        m_device.RunUntilIdle();
        return true;
    }
    if (step == "tap") {
        if (!Ints(words, 1, 2, n, error))
            return false;
        m_device.Tap(static_cast<int>(n[0]), static_cast<int>(n[1]));
        return true;
    }
    if (step == "drag") {
        if (!Ints(words, 1, 4, n, error))
            return false;
        m_device.Drag(static_cast<int>(n[0]), static_cast<int>(n[1]), static_cast<int>(n[2]),
                      static_cast<int>(n[3]));
        return true;
    }
    if (step == "type") {
        if (words.size() < 2) {
            error = "'type' needs a text";
            return false;
        }
        std::string text;
        for (size_t i = 1; i < words.size(); ++i)
            text += (i > 1 ? " " : "") + words[i];
        m_device.Type(FromUtf8(text));
        return true;
    }
    if (step == "key") {
        UINT vk = 0;
        std::vector<UINT> held;
        if (words.size() < 2 || !KeyChordFromName(words[1], vk, held)) {
            error = words.size() > 1 ? "unknown key '" + words[1] + "'" : "'key' needs a key name";
            return false;
        }
        m_device.Key(vk, held);
        return true;
    }
    if (step == "wait" || step == "gone") {
        if (words.size() < 3) {
            error = "'" + step + "' needs a class and a caption (* for any)";
            return false;
        }
        bool anyClass = false;
        bool anyCaption = false;
        std::u16string cls = WindowWord(words[1], anyClass);
        std::u16string caption = WindowWord(words[2], anyCaption);
        DWORD ms = OptionalMs(words, 3, 5000);
        LPCWSTR c = anyClass ? nullptr : cls.c_str();
        LPCWSTR t = anyCaption ? nullptr : caption.c_str();
        bool ok = step == "wait" ? m_device.WaitForWindow(c, t, ms) != nullptr
                                 : m_device.WaitGone(c, t, ms);
        if (!ok) {
            error = step == "wait" ? "no window " + words[1] + " \"" + words[2] + "\" appeared"
                                   : "window " + words[1] + " \"" + words[2] + "\" is still there";
            error += " after " + std::to_string(ms) + " ms";
        }
        return ok;
    }
    if (step == "command") {
        if (words.size() < 4 || !Ints(words, 3, 1, n, error)) {
            if (error.empty())
                error = "'command' needs a class, a caption and an id";
            return false;
        }
        HWND window = FindStepWindow(words, error);
        if (!window)
            return false;
        PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(n[0]), 0);
        m_device.RunUntilIdle();
        return true;
    }
    if (step == "where" || step == "close") {
        if (words.size() < 3) {
            error = "'" + step + "' needs a class and a caption (* for any)";
            return false;
        }
        m_device.RunUntilIdle();
        HWND window = FindStepWindow(words, error);
        if (!window)
            return false;
        if (step == "close") {
            PostMessageW(window, WM_CLOSE, 0, 0);
            m_device.RunUntilIdle();
            return true;
        }
        RECT r{};
        GetWindowRect(window, &r);
        m_report << "window: " << ClassText(window) << " \"" << WindowText(window) << "\" at "
                 << r.left << " " << r.top << " size " << (r.right - r.left) << " "
                 << (r.bottom - r.top) << (IsWindowVisible(window) ? " shown" : " hidden")
                 << std::endl;
        return true;
    }
    if (step == "front") {
        m_device.RunUntilIdle();
        HWND front = GetForegroundWindow();
        m_report << "front: "
                 << (front ? ClassText(front) + " \"" + WindowText(front) + "\"" : "none")
                 << std::endl;
        return true;
    }
    if (step == "advance") {
        if (!Ints(words, 1, 1, n, error))
            return false;
        m_device.Advance(static_cast<std::uint32_t>(n[0]));
        return true;
    }
    if (step == "sleep") {
        if (!Ints(words, 1, 1, n, error))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(n[0]));
        return true;
    }
    if (step == "snapshot") {
        if (words.size() < 2) {
            error = "'snapshot' needs a file name";
            return false;
        }
        m_device.RunUntilIdle();
        if (!WriteScreenSnapshot(words[1], error))
            return false;
        return true;
    }
    error = "unknown step '" + step + "'";
    return false;
}

bool ScriptRunner::Run(std::istream& script, const std::string& scriptName) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        std::vector<std::string> words;
        std::string error;
        if (!SplitScriptLine(line, words, error)) {
            m_out << scriptName << ":" << number << ": " << error << "\n";
            return false;
        }
        if (words.empty() || words[0][0] == '#')
            continue;
        if (!RunStep(words, error)) {
            m_out << scriptName << ":" << number << ": " << line << ": " << error << "\n";
            return false;
        }
    }
    return true;
}

} // namespace hh
