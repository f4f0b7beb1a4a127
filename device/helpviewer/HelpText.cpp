/*
 * Turns HTML into plain text in one walk over the characters, without building a tree.
 * ReadHelpPage splits the input into comments, tags and text; ReadTag and AttributeValue look into
 * the tags, DecodeReference resolves character references, and a TextBuilder joins the resulting
 * characters into lines. Text is dropped until the wanted anchor is met. If the walk ends without
 * meeting it, a second walk starts at the body and keeps the text from there on. Broken markup
 * raises no error: what cannot be read is taken as text or ends the walk.
 */
#include "device/helpviewer/HelpText.h"

#include <array>
#include <cstdint>

namespace hh::help {
namespace {

// Changes A to Z only and keeps the length, so a position in the result is also valid in the
// original text. AttributeValue relies on that.
std::u16string Lower(std::u16string_view text) {
    std::u16string lower(text);
    for (auto& c : lower)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
    return lower;
}

// The white space that is joined. U+00A0 is not in it, so a space written as &#160; is kept as it
// stands.
bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

struct Tag {
    std::u16string name; // lower case, without "/"
    bool closing = false;
    std::u16string_view attributes;
};

// Splits what stands between "<" and ">". The name ends at white space or "/", so "br/" gives the
// name "br" and "/P" gives a closing "p". The attributes stay a view into the caller's HTML, which
// must outlive the Tag.
Tag ReadTag(std::u16string_view inside) {
    Tag tag;
    size_t at = 0;
    if (at < inside.size() && inside[at] == u'/') {
        tag.closing = true;
        ++at;
    }
    size_t end = at;
    while (end < inside.size() && !IsSpace(inside[end]) && inside[end] != u'/')
        ++end;
    tag.name = Lower(inside.substr(at, end - at));
    tag.attributes = inside.substr(end);
    return tag;
}

// The value of an attribute (name in lower case), quoted or bare; false when it is absent.
bool AttributeValue(std::u16string_view attributes, std::u16string_view name,
                    std::u16string& value) {
    std::u16string lower = Lower(attributes);
    for (size_t at = lower.find(name); at != std::u16string::npos; at = lower.find(name, at + 1)) {
        // The name must stand at the start or after white space: in width="3" id="x", a search for
        // id first hits the middle of "width", which follows a "w", and goes on to the real one.
        bool startsWord = at == 0 || IsSpace(lower[at - 1]);
        size_t after = at + name.size();
        while (after < lower.size() && IsSpace(lower[after]))
            ++after;
        // A longer name that begins the same way, or an attribute without a value, has no "=" here
        // and is passed over.
        if (!startsWord || after >= lower.size() || lower[after] != u'=')
            continue;
        ++after;
        while (after < lower.size() && IsSpace(lower[after]))
            ++after;
        if (after >= attributes.size())
            return false;
        // From here on the original text is read, not the lower-case copy, because anchors are
        // compared with their case.
        char16_t quote = attributes[after];
        if (quote == u'"' || quote == u'\'') {
            size_t close = attributes.find(quote, after + 1);
            if (close == std::u16string_view::npos)
                return false;
            value = std::u16string(attributes.substr(after + 1, close - after - 1));
            return true;
        }
        size_t end = after;
        while (end < attributes.size() && !IsSpace(attributes[end]) && attributes[end] != u'>')
            ++end;
        value = std::u16string(attributes.substr(after, end - after));
        return true;
    }
    return false;
}

// ReadHelpPage also asks this for closing tags, so text after "</p>" starts a new line as well.
// LineBreak merges the two breaks of "</p><p>" into one.
bool StartsLine(const std::u16string& name) {
    static constexpr std::array<std::u16string_view, 16> kBlocks = {
        u"p",  u"br", u"div", u"h1", u"h2", u"h3",    u"h4", u"h5",
        u"h6", u"li", u"tr",  u"ul", u"ol", u"table", u"hr", u"blockquote"};
    for (auto block : kBlocks)
        if (name == block)
            return true;
    return false;
}

// Writes one code point as UTF-16. Zero, lone surrogates and values above 0x10FFFF become U+FFFD.
// Above 0xFFFF a pair is written: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give
// 0xD83D and whose lower ten bits 0x200 give 0xDE00.
void AppendCodePoint(std::u16string& out, std::uint32_t c) {
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        out.push_back(u'\uFFFD');
    } else if (c >= 0x10000) {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(c));
    }
}

// Decodes the reference at text[0] == '&'; returns how many characters it took (0 when it is
// not one, and the '&' stands for itself).
size_t DecodeReference(std::u16string_view text, std::u16string& out) {
    // The limit keeps a plain "&" in running text from reaching for a distant semicolon. It also
    // leaves at most eight decimal or seven hexadecimal digits, so the value below cannot overflow
    // 32 bits.
    size_t semicolon = text.find(u';');
    if (semicolon == std::u16string_view::npos || semicolon > 10)
        return 0;
    std::u16string_view name = text.substr(1, semicolon - 1);
    if (name.size() >= 2 && name[0] == u'#') {
        bool hex = name[1] == u'x' || name[1] == u'X';
        std::uint32_t value = 0;
        size_t digits = 0;
        for (char16_t c : name.substr(hex ? 2 : 1)) {
            int digit = c >= u'0' && c <= u'9'          ? c - u'0'
                        : hex && c >= u'a' && c <= u'f' ? c - u'a' + 10
                        : hex && c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                        : -1;
            // Nothing has been written to out yet, so the caller can still take the "&" as text.
            if (digit < 0)
                return 0;
            value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
            ++digits;
        }
        if (digits == 0)
            return 0;
        AppendCodePoint(out, value);
        return semicolon + 1;
    }
    struct Named {
        std::u16string_view name;
        char16_t character;
    };
    // Names are matched with their case. Any other name returns 0, and the reference stays in the
    // text as it was written.
    static constexpr Named kNamed[] = {{u"amp", u'&'},       {u"lt", u'<'},      {u"gt", u'>'},
                                       {u"quot", u'"'},      {u"apos", u'\''},   {u"nbsp", u' '},
                                       {u"copy", u'\u00A9'}, {u"reg", u'\u00AE'}};
    for (const auto& named : kNamed)
        if (name == named.name) {
            out.push_back(named.character);
            return semicolon + 1;
        }
    return 0;
}

// Builds the readable text, joining white space and starting lines at block tags.
class TextBuilder {
public:
    void Character(char16_t c) {
        if (IsSpace(c)) {
            // A space is only noted here and written once a visible character follows. Spaces at
            // the start or end of a line therefore vanish, and a run of them leaves one.
            m_pendingSpace = !m_text.empty() && !m_atLineStart;
            return;
        }
        if (m_pendingSpace)
            m_text.push_back(u' ');
        m_pendingSpace = false;
        m_atLineStart = false;
        m_text.push_back(c);
    }
    void Text(std::u16string_view text) {
        for (char16_t c : text)
            Character(c);
    }
    // Breaks in a row count once, so empty paragraphs make no blank lines, and a break before the
    // first text adds nothing.
    void LineBreak() {
        m_pendingSpace = false;
        if (!m_text.empty() && !m_atLineStart)
            m_text += u"\r\n";
        m_atLineStart = true;
    }
    // Drops the line break at the end and moves the text out, so this must be the last call on the
    // builder.
    std::u16string Take() {
        while (m_text.size() >= 2 && m_text.substr(m_text.size() - 2) == u"\r\n")
            m_text.resize(m_text.size() - 2);
        return std::move(m_text);
    }

private:
    std::u16string m_text;
    bool m_pendingSpace = false;
    bool m_atLineStart = true;
};

} // namespace

HelpPage ReadHelpPage(std::u16string_view html, std::u16string_view anchor) {
    HelpPage page;
    TextBuilder text;
    bool reading = anchor.empty();
    bool sawAnchor = false;
    bool inTitle = false;
    bool skipping = false; // inside <script> or <style>
    size_t bodyStart = std::u16string_view::npos;
    // The first pass looks for the anchor and collects the title. The second runs only when a
    // wanted anchor was not found; until then no text was kept, so nothing appears twice.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t at = pass == 0 ? 0 : bodyStart; at < html.size();) {
            char16_t c = html[at];
            if (html.substr(at, 4) == u"<!--") {
                // A comment without an end takes the rest of the file with it.
                size_t end = html.find(u"-->", at + 4);
                at = end == std::u16string_view::npos ? html.size() : end + 3;
                continue;
            }
            if (c == u'<') {
                size_t close = html.find(u'>', at + 1);
                if (close == std::u16string_view::npos)
                    break;
                std::u16string_view inside = html.substr(at + 1, close - at - 1);
                at = close + 1;
                Tag tag = ReadTag(inside);
                // The title is collected in the first pass alone; a second one would append it
                // again.
                if (tag.name == u"title")
                    inTitle = !tag.closing && pass == 0;
                if (tag.name == u"script" || tag.name == u"style")
                    skipping = !tag.closing;
                if (tag.name == u"body" && !tag.closing && bodyStart == std::u16string_view::npos)
                    bodyStart = at;
                std::u16string value;
                // Reading is switched on before the line break below, and the text that follows
                // the anchor's tag is the first to be kept.
                if (!reading && !tag.closing &&
                    ((tag.name == u"a" && AttributeValue(tag.attributes, u"name", value) &&
                      value == anchor) ||
                     (AttributeValue(tag.attributes, u"id", value) && value == anchor))) {
                    reading = true;
                    sawAnchor = true;
                }
                if (reading && StartsLine(tag.name))
                    text.LineBreak();
                continue;
            }
            std::u16string decoded;
            size_t used = c == u'&' ? DecodeReference(html.substr(at), decoded) : 0;
            if (used == 0) {
                decoded.assign(1, c);
                used = 1;
            }
            at += used;
            // The title is kept whether or not the anchor has been reached, and it does not go
            // into the page text.
            if (inTitle)
                page.title += decoded;
            else if (reading && !skipping)
                text.Text(decoded);
        }
        // An anchor that is not in the file shows the whole body instead.
        if (sawAnchor || anchor.empty())
            break;
        reading = true;
        inTitle = false;
        skipping = false;
        // A file without a body tag is read from its start.
        if (bodyStart == std::u16string_view::npos)
            bodyStart = 0;
    }
    // The title as one line.
    TextBuilder title;
    title.Text(page.title);
    page.title = title.Take();
    page.text = text.Take();
    return page;
}

} // namespace hh::help
