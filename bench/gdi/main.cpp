// Fill and blit rates on a 540 x 432 canvas at 16, 8, 24 and 32 bits per pixel, each printed
// beside memset or memcpy of the same number of bytes in the same run: the ratio says how far
// a drawing call is from the memory bandwidth that bounds it.
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 432;
constexpr size_t kBytes = static_cast<size_t>(kWidth) * kHeight * 2;

// Seconds per call of f: the best of several rounds of enough calls to last about 40 ms, so
// that a moment's load elsewhere on the machine does not count.
double SecondsPerCall(const std::function<void()>& f) {
    using Clock = std::chrono::steady_clock;
    f();
    int calls = 1;
    double best = 1e30;
    for (int round = 0; round < 7;) {
        auto start = Clock::now();
        for (int i = 0; i < calls; ++i)
            f();
        double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (elapsed < 0.04) {
            calls *= 2;
            continue;
        }
        best = std::min(best, elapsed / calls);
        ++round;
    }
    return best;
}

struct Canvas {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
    Canvas(int w, int h, int bpp = 16) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(w, h, 1, static_cast<UINT>(bpp), nullptr);
        previous = SelectObject(dc, bitmap);
    }
    ~Canvas() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    size_t Bytes() const { return hh::gdi::SurfaceOf(dc)->ByteSize(); }
};

// Memory fills and copies of a number of bytes, the baselines of the drawing calls. Each is
// the best over a few pairs of buffers, all kept until the end so that each pair lies
// elsewhere: how fast a copy runs depends on where its two buffers lie (relative to each other
// and in which pages), which differs from run to run, and one unlucky placement would make
// every ratio look better than it is.
struct Baselines {
    double memset = 1e30, memcpy = 1e30;
    explicit Baselines(size_t bytes) {
        volatile uint8_t sink = 0;
        std::vector<std::vector<uint8_t>> buffers;
        for (size_t shift : {size_t{0}, size_t{1088}, size_t{2624}, size_t{4160}}) {
            buffers.emplace_back(bytes + shift);
            buffers.emplace_back(bytes, 1);
            uint8_t* to = buffers[buffers.size() - 2].data() + shift;
            const uint8_t* from = buffers.back().data();
            memset = std::min(memset, SecondsPerCall([&] {
                                  std::memset(to, static_cast<int>(sink + 7), bytes);
                                  sink = to[bytes / 2];
                              }));
            memcpy = std::min(memcpy, SecondsPerCall([&] {
                                  std::memcpy(to, from, bytes);
                                  sink = to[bytes / 3];
                              }));
        }
    }
};

void Report(const char* name, size_t bytes, double seconds, double baseline, const char* against) {
    std::printf("%-40s %9.1f us  %8.0f MB/s   %-7s %7.1f us   ratio %5.2f\n", name, seconds * 1e6,
                bytes / 1e6 / seconds, against, baseline * 1e6, seconds / baseline);
}

} // namespace

int main() {
    std::printf("canvas %d x %d at 16 bits per pixel: %zu bytes\n", kWidth, kHeight, kBytes);
    volatile uint8_t sink = 0;
    HBRUSH brush = CreateSolidBrush(RGB(200, 100, 50));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    RECT all{0, 0, kWidth, kHeight};
    // A 540 x 432 canvas at each depth, the chart's own first: fills, the raster operations
    // of masks and sprites, and stretches, each beside memset or memcpy of its bytes. Each
    // call is measured on three sets of surfaces, made one after the other and all kept, and
    // the best is taken, as for the baselines: where a surface's memory happens to lie can
    // slow a copy down by half from one run to the next.
    struct Surfaces {
        Canvas canvas, source, half, twice;
        explicit Surfaces(int bpp)
            : canvas(kWidth, kHeight, bpp), source(kWidth, kHeight, bpp),
              half(kWidth / 2, kHeight / 2, bpp), twice(kWidth * 2, kHeight * 2, bpp) {}
    };
    struct Case {
        const char* name;
        bool copy;
        std::function<void(Surfaces&)> draw;
    };
    const Case cases[] = {
        {"Rectangle (one-pixel pen, brush)", false,
         [](Surfaces& s) { Rectangle(s.canvas.dc, 0, 0, kWidth, kHeight); }},
        {"FillRect", false, [&](Surfaces& s) { FillRect(s.canvas.dc, &all, brush); }},
        {"FillRect, one pixel in from each side", false,
         [&](Surfaces& s) {
             RECT inner{1, 1, kWidth - 1, kHeight - 1};
             FillRect(s.canvas.dc, &inner, brush);
         }},
        {"BitBlt SRCCOPY", true,
         [](Surfaces& s) {
             BitBlt(s.canvas.dc, 0, 0, kWidth, kHeight, s.source.dc, 0, 0, SRCCOPY);
         }},
        {"BitBlt SRCAND", true,
         [](Surfaces& s) {
             BitBlt(s.canvas.dc, 0, 0, kWidth, kHeight, s.source.dc, 0, 0, SRCAND);
         }},
        {"BitBlt SRCINVERT, one pixel off", true,
         [](Surfaces& s) {
             BitBlt(s.canvas.dc, 1, 1, kWidth - 2, kHeight - 2, s.source.dc, 0, 0, SRCINVERT);
         }},
        {"PatBlt PATINVERT", true,
         [](Surfaces& s) { PatBlt(s.canvas.dc, 0, 0, kWidth, kHeight, PATINVERT); }},
        {"StretchBlt SRCCOPY (x2)", true,
         [](Surfaces& s) {
             StretchBlt(s.canvas.dc, 0, 0, kWidth, kHeight, s.half.dc, 0, 0, kWidth / 2,
                        kHeight / 2, SRCCOPY);
         }},
        {"StretchBlt SRCCOPY (x1/2)", true,
         [](Surfaces& s) {
             StretchBlt(s.canvas.dc, 0, 0, kWidth, kHeight, s.twice.dc, 0, 0, kWidth * 2,
                        kHeight * 2, SRCCOPY);
         }},
        {"StretchBlt SRCAND (x3/2)", true,
         [](Surfaces& s) {
             StretchBlt(s.canvas.dc, 0, 0, kWidth, kHeight, s.source.dc, 0, 0, kWidth * 2 / 3,
                        kHeight * 2 / 3, SRCAND);
         }},
    };
    constexpr int kPlacements = 3;
    for (int bpp : {16, 8, 24, 32}) {
        std::vector<std::unique_ptr<Surfaces>> sets;
        for (int i = 0; i < kPlacements; ++i) {
            sets.push_back(std::make_unique<Surfaces>(bpp));
            SelectObject(sets.back()->canvas.dc, brush);
            SelectObject(sets.back()->canvas.dc, pen);
        }
        const size_t bytes = sets.front()->canvas.Bytes();
        const Baselines base(bytes);
        std::printf("-- %d bits per pixel, %zu bytes\n", bpp, bytes);
        for (const Case& c : cases) {
            double best = 1e30;
            for (auto& set : sets)
                best = std::min(best, SecondsPerCall([&] { c.draw(*set); }));
            Report(c.name, bytes, best, c.copy ? base.memcpy : base.memset,
                   c.copy ? "memcpy" : "memset");
        }
        for (auto& set : sets) {
            SelectObject(set->canvas.dc, GetStockObject(WHITE_BRUSH));
            SelectObject(set->canvas.dc, GetStockObject(BLACK_PEN));
        }
    }

    Canvas canvas(kWidth, kHeight);
    SelectObject(canvas.dc, brush);
    SelectObject(canvas.dc, pen);

    // A thousand value labels of the chart: right-aligned, transparent, 60 x 12 pixels each,
    // beside memset of the bytes of their rectangles.
    LOGFONTW lf{};
    lf.lfHeight = 12;
    std::memcpy(lf.lfFaceName, u"Arial", sizeof(u"Arial"));
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ previousFont = SelectObject(canvas.dc, font);
    SetBkMode(canvas.dc, TRANSPARENT);
    constexpr int kLabels = 1000, kLabelWidth = 60, kLabelHeight = 12;
    const size_t labelBytes = static_cast<size_t>(kLabels) * kLabelWidth * kLabelHeight * 2;
    std::vector<uint8_t> labelArea(labelBytes);
    const double labelMemset = SecondsPerCall([&] {
        std::memset(labelArea.data(), static_cast<int>(sink + 3), labelBytes);
        sink = labelArea[labelBytes / 2];
    });
    const double labels = SecondsPerCall([&] {
        for (int i = 0; i < kLabels; ++i) {
            RECT r{(i % 9) * kLabelWidth, (i / 9 % 36) * kLabelHeight, (i % 9 + 1) * kLabelWidth,
                   (i / 9 % 36 + 1) * kLabelHeight};
            DrawTextW(canvas.dc, u"1,234.5", -1, &r, DT_RIGHT | DT_SINGLELINE);
        }
    });
    std::printf("%-34s %9.1f us  %8.0f labels/ms memset %7.1f us   ratio %5.1f\n",
                "DrawTextW, 1000 labels", labels * 1e6, kLabels / (labels * 1e3), labelMemset * 1e6,
                labels / labelMemset);
    SelectObject(canvas.dc, previousFont);
    DeleteObject(font);

    SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH));
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    DeleteObject(brush);
    DeleteObject(pen);
    return 0;
}
