/*
 * Checks two conversions without booting a device: ReadHelpPage turns HTML and an anchor name into
 * a title and plain text, and ParseHelpTopic splits a command line into a file and an anchor. Each
 * test walks its own table. Results are compared whole, so one stray space or line break fails a
 * case.
 */
#include "device/helpviewer/HelpText.h"
#include "device/helpviewer/HelpViewer.h"

#include <gtest/gtest.h>

namespace {

struct PageCase {
    const char16_t* html;
    const char16_t* anchor;
    const char16_t* title;
    const char16_t* text;
};

// Blocks and br become one line break between texts, with none at the end. White space runs shrink
// to one space, so "a  chart\nor" reads "a chart or". An unknown reference stays as written.
constexpr PageCase kPageCases[] = {
    {u"<html><head><title>Guide</title></head><body><p>Intro</p>"
     u"<a name=\"MAIN_CONTENTS\"></a><h2>Contents</h2><p>Open a  chart\nor two.</p></body>",
     u"MAIN_CONTENTS", u"Guide", u"Contents\r\nOpen a chart or two."},
    // Without the anchor in the file, the whole body.
    {u"<title>T</title><body><p>One</p><p>Two</p></body>", u"MISSING", u"T", u"One\r\nTwo"},
    {u"<body>All<br>of it</body>", u"", u"", u"All\r\nof it"},
    // Anchors by id, bare attribute values, names compared exactly.
    {u"<p id=main>A</p><a name=Next>B</a>", u"Next", u"", u"B"},
    {u"<a NAME='x'>lower</a><a name='X'>upper</a>", u"X", u"", u"upper"},
    // References, comments, scripts and styles.
    {u"<p>Q &amp; A &lt;b&gt; &#233;&#x20AC; &bogus; &</p>", u"", u"",
     u"Q & A <b> \u00E9\u20AC &bogus; &"},
    {u"<p>a<!-- <p>hidden</p> -->b</p><script>var x;</script><style>p{}</style><li>c</li>", u"",
     u"", u"ab\r\nc"},
};

TEST(HelpTextTest, TextFromTheAnchor) {
    for (const auto& c : kPageCases) {
        hh::help::HelpPage page = hh::help::ReadHelpPage(c.html, c.anchor);
        EXPECT_EQ(page.title, c.title);
        EXPECT_EQ(page.text, c.text);
    }
}

struct TopicCase {
    const char16_t* commandLine;
    const char16_t* file;
    const char16_t* anchor;
};

// A bare file name is taken to lie in \Windows, while a path that starts with a backslash is kept.
constexpr TopicCase kTopicCases[] = {
    {u"Plotivanta2.htm#MAIN_CONTENTS", u"\\Windows\\Plotivanta2.htm", u"MAIN_CONTENTS"},
    {u"\"\\My Documents\\Help File.htm#A\"", u"\\My Documents\\Help File.htm", u"A"},
    {u"guide.htm", u"\\Windows\\guide.htm", u""},
};

TEST(HelpTextTest, TopicOfTheCommandLine) {
    for (const auto& c : kTopicCases) {
        hh::help::HelpTopic topic = hh::help::ParseHelpTopic(c.commandLine);
        EXPECT_EQ(topic.file, c.file);
        EXPECT_EQ(topic.anchor, c.anchor);
    }
}

} // namespace
