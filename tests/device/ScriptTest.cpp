#include "device/Script.h"
#include "device/Device.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(Script, LinesSplitIntoWordsWithQuotes) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    } cases[] = {
        {"tap 10 20", {"tap", "10", "20"}},
        {"  wait  Dialog   \"Pocket Excel   \" 500", {"wait", "Dialog", "Pocket Excel   ", "500"}},
        {"type \"say \"\"hi\"\"\"", {"type", "say \"hi\""}},
        {"wait BOOKWIN \"\"", {"wait", "BOOKWIN", ""}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        std::string error;
        EXPECT_TRUE(hh::SplitScriptLine(c.line, words, error)) << c.line;
        EXPECT_EQ(words, c.words) << c.line;
    }
    std::vector<std::string> words;
    std::string error;
    EXPECT_FALSE(hh::SplitScriptLine("wait Dialog \"open", words, error));
    EXPECT_EQ(error, "unclosed quote");
}

TEST(Script, TheFirstFailingStepEndsTheRunWithItsLine) {
    hh::Device device;
    std::ostringstream out;
    hh::ScriptRunner runner(device, out);
    std::istringstream script("# comment\n"
                              "wait HHTaskBar \"\" 100\n"
                              "tap 5 5\n"
                              "wait Nothing \"Here\" 50\n"
                              "tap 1 1\n");
    EXPECT_FALSE(runner.Run(script, "s.txt"));
    EXPECT_EQ(out.str(), "s.txt:4: wait Nothing \"Here\" 50: no window Nothing \"Here\" appeared "
                         "after 50 ms\n");

    std::ostringstream out2;
    hh::ScriptRunner runner2(device, out2);
    std::istringstream bad("tap ten 20\n");
    EXPECT_FALSE(runner2.Run(bad, "b"));
    EXPECT_EQ(out2.str(), "b:1: tap ten 20: 'ten' is not a number\n");
}

TEST(Script, KeyNames) {
    EXPECT_EQ(hh::VirtualKeyFromName("Enter"), 0x0Du);
    EXPECT_EQ(hh::VirtualKeyFromName("a"), static_cast<UINT>('A'));
    EXPECT_EQ(hh::VirtualKeyFromName("f5"), 0x74u);
    EXPECT_EQ(hh::VirtualKeyFromName("nokey"), 0u);
}

TEST(Script, KeysWithModifiers) {
    struct Case {
        std::string name;
        bool known;
        UINT key;
        std::vector<UINT> held;
    } cases[] = {
        {"ctrl+q", true, 'Q', {0x11}}, {"Shift+Control+Tab", true, 0x09, {0x10, 0x11}},
        {"delete", true, 0x2E, {}},    {"hyper+q", false, 0, {}},
        {"ctrl+nokey", false, 0, {}},
    };
    for (const auto& c : cases) {
        UINT key = 0;
        std::vector<UINT> held;
        EXPECT_EQ(hh::KeyChordFromName(c.name, key, held), c.known) << c.name;
        if (!c.known)
            continue;
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(held, c.held) << c.name;
    }
}

} // namespace

namespace {

TEST(Script, TextConvertsFromAndToUtf8) {
    EXPECT_EQ(hh::FromUtf8("Sales\xC3\x8E"
                           "Euros"),
              u"Sales\u00CEEuros");
    EXPECT_EQ(hh::ToUtf8(u"Q\u00D0 1 \U0001F600"), "Q\xC3\x90 1 \xF0\x9F\x98\x80");
    EXPECT_EQ(hh::FromUtf8("bad \xFF byte"), u"bad \uFFFD byte");
    EXPECT_EQ(hh::FromUtf8(""), u"");
}

} // namespace
