// DrawTextW's layout: line splitting, prefixes, word breaks, tabs, ellipses and alignment.
#include "platform/gdi/TextLayout.h"

#include <algorithm>
#include <string_view>

namespace hh::gdi {

namespace {

constexpr int kDefaultTabChars = 8;
// Under DT_TABSTOP the second byte of the format is the tab size, not flags.
constexpr UINT kTabStopByte = 0x0000FF00;
constexpr char16_t kEllipsis[] = u"...";

// One line after prefixes are taken out: its characters and the one a prefix marks.
struct Line {
    std::u16string text;
    int underlineIndex = -1;
};

class Layout {
public:
    Layout(UINT format, const TextLayoutFont& font) : font_(font) {
        flags_ = format;
        if ((format & DT_TABSTOP) != 0) {
            const int chars = static_cast<int>((format & kTabStopByte) >> 8);
            tabChars_ = chars;
            flags_ &= ~kTabStopByte;
        }
    }

    bool Has(UINT flag) const { return (flags_ & flag) != 0; }

    int TabWidth() const { return tabChars_ * font_.aveCharWidth; }

    // The width of a line as drawn, with tabs moving to the next stop when they are expanded.
    int Width(const char16_t* text, int count) const {
        if (count <= 0) {
            return 0;
        }
        if (!Has(DT_EXPANDTABS)) {
            return font_.measure(text, count);
        }
        int position = 0;
        int start = 0;
        for (int i = 0; i <= count; ++i) {
            if (i < count && text[i] != u'\t') {
                continue;
            }
            if (i > start) {
                position += font_.measure(text + start, i - start);
            }
            if (i < count) {
                position = NextTabStop(position);
            }
            start = i + 1;
        }
        return position;
    }

    int Width(const std::u16string& text) const {
        return Width(text.data(), static_cast<int>(text.size()));
    }

    int NextTabStop(int position) const {
        const int tab = TabWidth();
        if (tab <= 0) {
            return position;
        }
        return (position / tab + 1) * tab;
    }

    // Without DT_NOPREFIX: "&&" is '&', "&x" is x marked, a final '&' is dropped.
    Line TakePrefixes(std::u16string_view raw) const {
        Line line;
        if (Has(DT_NOPREFIX)) {
            line.text.assign(raw);
            return line;
        }
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != u'&') {
                line.text.push_back(raw[i]);
                continue;
            }
            ++i;
            if (i == raw.size()) {
                break;
            }
            if (raw[i] != u'&' && line.underlineIndex < 0) {
                line.underlineIndex = static_cast<int>(line.text.size());
            }
            line.text.push_back(raw[i]);
        }
        return line;
    }

    // The logical lines of the text: split at CR, LF and CR LF, or one line without them.
    std::vector<Line> SplitLines(std::u16string_view text) const {
        std::vector<Line> lines;
        if (text.empty()) {
            return lines;
        }
        if (Has(DT_SINGLELINE)) {
            std::u16string joined;
            for (char16_t c : text) {
                if (c != u'\r' && c != u'\n') {
                    joined.push_back(c);
                }
            }
            lines.push_back(TakePrefixes(joined));
            return lines;
        }
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != u'\r' && text[i] != u'\n') {
                continue;
            }
            lines.push_back(TakePrefixes(text.substr(start, i - start)));
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            start = i + 1;
        }
        // A line break at the very end does not start another line.
        if (start < text.size()) {
            lines.push_back(TakePrefixes(text.substr(start)));
        }
        return lines;
    }

    // Greedy word breaking at spaces; the spaces at a break are dropped. A word wider than
    // maxWidth stays whole on its own line.
    void BreakWords(const Line& line, int maxWidth, std::vector<Line>& out) const {
        const std::u16string& text = line.text;
        const std::size_t n = text.size();
        std::size_t start = 0;
        do {
            std::size_t end = start; // end of the text kept on this line (spaces excluded)
            std::size_t scan = start;
            while (scan < n) {
                std::size_t wordEnd = scan;
                while (wordEnd < n && text[wordEnd] == u' ') {
                    ++wordEnd;
                }
                while (wordEnd < n && text[wordEnd] != u' ') {
                    ++wordEnd;
                }
                const int width = Width(text.data() + start, static_cast<int>(wordEnd - start));
                if (width > maxWidth && end > start) {
                    break;
                }
                end = wordEnd;
                scan = wordEnd;
                if (width > maxWidth) {
                    break;
                }
            }
            Line piece;
            piece.text = text.substr(start, end - start);
            if (line.underlineIndex >= static_cast<int>(start) &&
                line.underlineIndex < static_cast<int>(end)) {
                piece.underlineIndex = line.underlineIndex - static_cast<int>(start);
            }
            out.push_back(std::move(piece));
            start = end;
            while (start < n && text[start] == u' ') {
                ++start;
            }
        } while (start < n);
    }

    // Cuts a line too wide for maxWidth to the longest start that fits with "..." after it.
    void EndWithEllipsis(Line& line, int maxWidth) const {
        if (Width(line.text) <= maxWidth) {
            return;
        }
        std::size_t keep = line.text.size();
        while (keep > 0) {
            --keep;
            std::u16string candidate = line.text.substr(0, keep) + kEllipsis;
            if (Width(candidate) <= maxWidth) {
                break;
            }
        }
        line.text = line.text.substr(0, keep) + kEllipsis;
        if (line.underlineIndex >= static_cast<int>(keep)) {
            line.underlineIndex = -1;
        }
    }

    // One run per stretch between tabs when tabs are expanded, else the line as one run.
    void AddRuns(const Line& line, int x, int y, std::vector<TextRun>& runs) const {
        if (!Has(DT_EXPANDTABS) || line.text.find(u'\t') == std::u16string::npos) {
            runs.push_back({line.text, x, y, Width(line.text), line.underlineIndex});
            return;
        }
        int position = 0;
        std::size_t start = 0;
        const std::size_t n = line.text.size();
        for (std::size_t i = 0; i <= n; ++i) {
            if (i < n && line.text[i] != u'\t') {
                continue;
            }
            if (i > start) {
                TextRun run;
                run.text = line.text.substr(start, i - start);
                run.x = x + position;
                run.y = y;
                run.width = font_.measure(run.text.data(), static_cast<int>(run.text.size()));
                if (line.underlineIndex >= static_cast<int>(start) &&
                    line.underlineIndex < static_cast<int>(i)) {
                    run.underlineIndex = line.underlineIndex - static_cast<int>(start);
                }
                position += run.width;
                runs.push_back(std::move(run));
            }
            if (i < n) {
                position = NextTabStop(position);
            }
            start = i + 1;
        }
    }

private:
    const TextLayoutFont& font_;
    UINT flags_ = 0;
    int tabChars_ = kDefaultTabChars;
};

RECT Normalised(const RECT& rect) {
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
            std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
}

} // namespace

TextLayoutResult LayOutText(const char16_t* text, int count, const RECT& rect, UINT format,
                            const TextLayoutFont& font) {
    TextLayoutResult result;
    const Layout layout(format, font);
    result.rect = Normalised(rect);
    result.clip = !layout.Has(DT_NOCLIP);
    if (text == nullptr) {
        count = 0;
    }
    if (count < 0) {
        count = static_cast<int>(std::char_traits<char16_t>::length(text));
    }
    const std::u16string_view source(text == nullptr ? u"" : text, static_cast<std::size_t>(count));
    const int rectWidth = result.rect.right - result.rect.left;
    const int rectHeight = result.rect.bottom - result.rect.top;

    std::vector<Line> lines;
    for (Line& line : layout.SplitLines(source)) {
        if (layout.Has(DT_WORDBREAK) && !layout.Has(DT_SINGLELINE)) {
            layout.BreakWords(line, rectWidth, lines);
            continue;
        }
        lines.push_back(std::move(line));
    }
    if (layout.Has(DT_END_ELLIPSIS)) {
        for (Line& line : lines) {
            layout.EndWithEllipsis(line, rectWidth);
        }
    }

    const int lineStep =
        font.lineHeight + (layout.Has(DT_EXTERNALLEADING) ? font.externalLeading : 0);
    const int lineCount = static_cast<int>(lines.size());
    // Text starts at the edge its flags name, as the caller gave that edge: the left edge of a
    // rectangle given right to left lies on the right. Only centring is independent of the
    // order of the edges.
    int y = rect.top;
    bool placedVertically = false;
    if (lineCount == 1 && layout.Has(DT_VCENTER)) {
        y = result.rect.top + (rectHeight - font.lineHeight) / 2;
        placedVertically = true;
    } else if (lineCount == 1 && layout.Has(DT_BOTTOM)) {
        y = rect.bottom - font.lineHeight;
        placedVertically = true;
    }
    result.height = placedVertically ? y - result.rect.top + font.lineHeight : lineCount * lineStep;

    if (layout.Has(DT_CALCRECT)) {
        int widest = 0;
        for (const Line& line : lines) {
            widest = std::max(widest, layout.Width(line.text));
        }
        result.rect.right = result.rect.left + widest;
        result.rect.bottom = result.rect.top + lineCount * lineStep;
        return result;
    }

    for (const Line& line : lines) {
        const int width = layout.Width(line.text);
        int x = rect.left;
        if (layout.Has(DT_CENTER)) {
            x = result.rect.left + (rectWidth - width) / 2;
        } else if (layout.Has(DT_RIGHT)) {
            x = rect.right - width;
        }
        if (!line.text.empty()) {
            layout.AddRuns(line, x, y, result.runs);
        }
        y += lineStep;
    }
    return result;
}

} // namespace hh::gdi
