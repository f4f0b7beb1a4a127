// The help viewer's reading of a help file: HTML turned into the text a person reads.
#pragma once

#include <string>
#include <string_view>

namespace hh::help {

struct HelpPage {
    std::u16string title; // the file's <title>, empty without one
    std::u16string text;  // lines separated by CR LF
};

// The text from the anchor (<a name="ANCHOR"> or an element with id="ANCHOR", matched
// exactly) to the end of the file, or the whole body when the anchor is empty or not found.
// Tags are dropped, paragraphs, headings, list items and line breaks start lines, runs of
// white space become one space, and character references (&amp;, &#233;) are decoded.
HelpPage ReadHelpPage(std::u16string_view html, std::u16string_view anchor);

} // namespace hh::help
