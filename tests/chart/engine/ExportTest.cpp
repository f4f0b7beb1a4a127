// The export bitmap and the device-independent image: the caption bar and the chart's copy,
// the .bmp file's layout, saving that never leaves a partial file, the clipboard's block, and
// reading .bmp files back.
#include "tests/chart/engine/RenderTestSupport.h"

#include "chart/engine/DibImage.h"
#include "platform/kernel/DevicePaths.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace chart::test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadHost(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <typename T> T At(const std::vector<uint8_t>& bytes, size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

class ExportTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "chart-export-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        hh::SetDeviceRoot(m_root);
        m_root = hh::DeviceRoot();
        m_exportDC = CreateCompatibleDC(m_canvas.m_chartDC);
    }
    void TearDown() override {
        if (m_exportBitmap) {
            SelectObject(m_exportDC, m_oldBitmap);
            DeleteObject(m_exportBitmap);
        }
        DeleteDC(m_exportDC);
        hh::SetDeviceRoot({});
        std::error_code error;
        fs::remove_all(m_root, error);
        RenderTest::TearDown();
    }
    // Renders the chart and makes its export bitmap, selected into m_exportDC to be read.
    SIZE Export() {
        Render();
        if (m_exportBitmap) {
            SelectObject(m_exportDC, m_oldBitmap);
            DeleteObject(m_exportBitmap);
        }
        m_exportBitmap = RenderExportBitmap(m_model, m_canvas);
        BITMAP description{};
        GetObjectW(m_exportBitmap, sizeof(description), &description);
        EXPECT_EQ(description.bmBitsPixel, 24);
        m_oldBitmap = SelectObject(m_exportDC, m_exportBitmap);
        return SIZE{description.bmWidth, description.bmHeight};
    }
    COLORREF Exported(int x, int y) const { return GetPixel(m_exportDC, x, y); }
    // The image of the export bitmap; the bitmap is let go by its context meanwhile, as a
    // bitmap is selected into one context at a time.
    bool MakeImage(CDibImage& image) {
        SelectObject(m_exportDC, m_oldBitmap);
        const bool made = image.CreateFromBitmap(m_exportBitmap, nullptr) != FALSE;
        SelectObject(m_exportDC, m_exportBitmap);
        return made;
    }
    // The one-pixel black frame and the caption bar in the highlight colour.
    void ExpectFrameAndCaption(SIZE size) const {
        const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        for (int x = 0; x < size.cx; x += 3) {
            EXPECT_EQ(Exported(x, 0), 0u) << x;
            EXPECT_EQ(Exported(x, size.cy - 1), 0u) << x;
        }
        for (int y = 0; y < size.cy; y += 3) {
            EXPECT_EQ(Exported(0, y), 0u) << y;
            EXPECT_EQ(Exported(size.cx - 1, y), 0u) << y;
        }
        int bar = 0;
        for (int y = 1; y < 20; ++y)
            for (int x = 1; x < size.cx - 1; ++x)
                bar += Exported(x, y) == highlight;
        // The whole bar but the title's letters.
        EXPECT_GT(bar, (size.cx - 2) * 19 * 8 / 10);
    }
    std::vector<uint8_t> SavedBytes(CDibImage& image, const char16_t* name) {
        EXPECT_TRUE(image.SaveBmpFile(name));
        return ReadHost(m_root / fs::path(std::u16string(name + 1)));
    }

    fs::path m_root;
    HDC m_exportDC = nullptr;
    HBITMAP m_exportBitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
};

TEST_F(ExportTest, TheDefaultViewExportsBelowACaptionBarInABlackFrame) {
    for (const char16_t* title : {u"Sales", u""}) {
        SCOPED_TRACE(title[0] ? "titled" : "untitled");
        m_model.m_strTitle = title;
        const SIZE size = Export();
        ASSERT_EQ(size.cx, 241);
        ASSERT_EQ(size.cy, 261);
        ExpectFrameAndCaption(size);
        // Rows 20 to 259 hold the 239 leftmost columns of the chart's first 240 rows.
        for (int y = 0; y < 240; y += 7)
            for (int x = 0; x < 239; x += 5)
                ASSERT_EQ(Exported(1 + x, 20 + y), Pixel(x, y)) << x << "," << y;
    }
}

TEST_F(ExportTest, ALandscapeChartIsExportedUpright) {
    m_model.m_strTitle = u"Sales";
    UseLandscape();
    const SIZE size = Export();
    ASSERT_EQ(size.cx, 321);
    ASSERT_EQ(size.cy, 261);
    ExpectFrameAndCaption(size);
    // Landscape pixel (x, y) is the turned canvas's pixel (239 - y, x).
    for (int y = 0; y < 240; y += 3)
        for (int x = 0; x < 319; x += 4)
            ASSERT_EQ(Exported(1 + x, 20 + y), Pixel(239 - y, x)) << x << "," << y;
}

TEST_F(ExportTest, AZoomedExportTakesTheWholeCanvasHeight) {
    UseZoom(2);
    const SIZE size = Export();
    EXPECT_EQ(size.cx, 441);
    EXPECT_EQ(size.cy, 360);
    EXPECT_EQ(Exported(1 + 300, 20 + 300), Pixel(300, 300));
}

TEST(DibImage, ColourEntriesAndRowStrides) {
    struct Case {
        int bits;
        UINT clrUsed;
        UINT entries;
        int width;
        UINT stride;
    } cases[] = {{1, 0, 2, 33, 8},  {2, 0, 4, 5, 4},       {4, 0, 16, 9, 8}, {4, 7, 7, 8, 4},
                 {4, 20, 16, 1, 4}, {8, 0, 256, 241, 244}, {16, 0, 3, 3, 8}, {24, 0, 0, 241, 724},
                 {24, 5, 0, 1, 4},  {32, 0, 3, 2, 8},      {12, 0, 0, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits * 1000 + c.clrUsed);
        EXPECT_EQ(CDibImage::NumColorEntries(c.bits, c.clrUsed), c.entries);
        EXPECT_EQ(CDibImage::BytesPerLine(c.width, c.bits), c.stride);
    }
}

TEST(DibImage, TheStandardPalette) {
    struct Case {
        int index;
        BYTE red, green, blue;
    } cases[] = {{0, 0, 0, 0},      {9, 166, 202, 240},   {10, 44, 0, 0},      {222, 255, 255, 255},
                 {223, 17, 17, 17}, {245, 255, 255, 255}, {255, 255, 255, 255}};
    for (const Case& c : cases) {
        const RGBQUAD q = CDibImage::StandardColor(c.index);
        EXPECT_EQ(q.rgbRed, c.red) << c.index;
        EXPECT_EQ(q.rgbGreen, c.green) << c.index;
        EXPECT_EQ(q.rgbBlue, c.blue) << c.index;
    }
}

TEST_F(ExportTest, TheBmpFileOfTheExport) {
    Export();
    CDibImage image;
    ASSERT_TRUE(MakeImage(image));
    EXPECT_EQ(image.Header().biSizeImage, 188964u);
    const std::vector<uint8_t> file = SavedBytes(image, u"\\chart.bmp");
    ASSERT_EQ(file.size(), 189018u);
    EXPECT_EQ(At<uint16_t>(file, 0), 0x4D42);
    EXPECT_EQ(At<uint32_t>(file, 2), 189018u);
    EXPECT_EQ(At<uint32_t>(file, 10), 54u);
    EXPECT_EQ(At<uint32_t>(file, 14), 40u);
    EXPECT_EQ(At<int32_t>(file, 18), 241);
    EXPECT_EQ(At<int32_t>(file, 22), 261);
    EXPECT_EQ(At<uint16_t>(file, 28), 24);
    EXPECT_EQ(At<uint32_t>(file, 30), 0u);
    // Rows run bottom-up in blue, green, red bytes; the first row stored is the frame's.
    const COLORREF chart = Exported(100, 100);
    const size_t row = 724, y = 261 - 1 - 100;
    EXPECT_EQ(file[54 + y * row + 100 * 3], GetBValue(chart));
    EXPECT_EQ(file[54 + y * row + 100 * 3 + 1], GetGValue(chart));
    EXPECT_EQ(file[54 + y * row + 100 * 3 + 2], GetRValue(chart));
    EXPECT_EQ(file[54], 0);
    // The clipboard's block is the file without its 14-byte file header.
    ASSERT_TRUE(image.CopyToClipboard());
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE block = GetClipboardData(CF_DIB);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(GlobalSize(block), file.size() - 14);
    const auto* packed = static_cast<const uint8_t*>(GlobalLock(block));
    EXPECT_EQ(std::memcmp(packed, file.data() + 14, file.size() - 14), 0);
    GlobalUnlock(block);
    CloseClipboard();
}

TEST_F(ExportTest, OneAndSixteenBitImagesCarryTheirTablesAndMasks) {
    HBITMAP mono = CreateBitmap(9, 3, 1, 1, nullptr);
    CDibImage image;
    ASSERT_TRUE(image.CreateFromBitmap(mono, nullptr));
    std::vector<uint8_t> file = SavedBytes(image, u"\\mono.bmp");
    EXPECT_EQ(At<uint32_t>(file, 10), 62u);
    EXPECT_EQ(file.size(), 62u + 4 * 3);
    DeleteObject(mono);

    HBITMAP high = CreateBitmap(3, 2, 1, 16, nullptr);
    ASSERT_TRUE(image.CreateFromBitmap(high, nullptr));
    file = SavedBytes(image, u"\\high.bmp");
    EXPECT_EQ(At<uint32_t>(file, 30), 3u);
    EXPECT_EQ(At<uint32_t>(file, 10), 66u);
    EXPECT_EQ(At<uint32_t>(file, 54), 0x7C00u);
    EXPECT_EQ(At<uint32_t>(file, 58), 0x03E0u);
    EXPECT_EQ(At<uint32_t>(file, 62), 0x001Fu);
    DeleteObject(high);

    EXPECT_FALSE(image.CreateFromBitmap(nullptr, nullptr));
    EXPECT_EQ(image.GetBitmap(), nullptr);
    EXPECT_EQ(image.Header().biSize, 0u);
}

// Holds the file-size limit of the process low for its life, so that writes beyond it fail.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_previous = signal(SIGXFSZ, SIG_IGN);
        rlimit low = m_saved;
        low.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &low);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_previous);
    }

private:
    rlimit m_saved{};
    sighandler_t m_previous = nullptr;
};

// The names of the files in the device root, hidden ones left out.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string()[0] != '.')
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ExportTest, AFailedSaveLeavesNoPartialFileAndTheTargetAsItWas) {
    Export();
    CDibImage image;
    ASSERT_TRUE(MakeImage(image));
    std::ofstream(m_root / "chart.bmp", std::ios::binary) << "the earlier export";
    // Files of the user's with the names a save might have taken beside the target.
    std::ofstream(m_root / "chart.bmp.new1", std::ios::binary) << "mine";
    std::ofstream(m_root / "chart.bmp.old1", std::ios::binary) << "mine too";
    const std::vector<std::string> before = FilesIn(m_root);
    {
        // A write that stops after 10,000 of the 189,018 bytes.
        FileSizeLimit limit(10000);
        EXPECT_FALSE(image.SaveBmpFile(u"\\chart.bmp"));
    }
    EXPECT_EQ(ReadHost(m_root / "chart.bmp").size(), std::string("the earlier export").size());
    // A folder that does not exist.
    EXPECT_FALSE(image.SaveBmpFile(u"\\No Such Folder\\chart.bmp"));
    EXPECT_FALSE(image.SaveBmpFile(nullptr));
    EXPECT_EQ(FilesIn(m_root), before);
    // A save that succeeds replaces the target and leaves nothing beside it.
    EXPECT_TRUE(image.SaveBmpFile(u"\\chart.bmp"));
    EXPECT_EQ(ReadHost(m_root / "chart.bmp").size(), 189018u);
    EXPECT_EQ(FilesIn(m_root), before);
    EXPECT_EQ(ReadHost(m_root / "chart.bmp.new1").size(), 4u);
    EXPECT_EQ(ReadHost(m_root / "chart.bmp.old1").size(), 8u);
}

TEST_F(ExportTest, ACopyToAClipboardHeldElsewhereFailsAndKeepsItsContent) {
    Export();
    CDibImage image;
    ASSERT_TRUE(MakeImage(image));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    std::promise<void> opened, done;
    std::thread holder([&] {
        OpenClipboard(nullptr);
        opened.set_value();
        done.get_future().wait();
        CloseClipboard();
    });
    opened.get_future().wait();
    EXPECT_FALSE(image.CopyToClipboard());
    done.set_value();
    holder.join();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_FALSE(CDibImage().CopyToClipboard()) << "an empty image";
}

TEST_F(ExportTest, LoadBmpFileRefusesFilesThatDoNotFitTheirHeader) {
    // A valid 24-bit file of 2 x 2 pixels, and mutations of it.
    std::vector<uint8_t> valid(54 + 16, 0);
    auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
    valid[0] = 'B';
    valid[1] = 'M';
    put32(valid, 2, 70);
    put32(valid, 10, 54);
    put32(valid, 14, 40);
    put32(valid, 18, 2);
    put32(valid, 22, 2);
    put32(valid, 34, 16);
    valid[26] = 1;
    valid[28] = 24;
    for (size_t i = 54; i < valid.size(); ++i)
        valid[i] = static_cast<uint8_t>(i);
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
        size_t size; // 0: the whole file
        bool loads;
    } cases[] = {
        {"valid", 0, 'B', 0, true},
        {"not BM", 0, 'X', 0, false},
        {"pixels offset beyond the file", 10, 71, 0, false},
        {"pixels offset inside the header", 10, 40, 0, false},
        {"pixels cut short", 0, 'B', 60, false},
        {"a header of another size", 14, 12, 0, false},
        {"no width", 18, 0, 0, false},
        {"an unknown bit count", 28, 7, 0, false},
        {"more colours than eight bits hold", 28, 8, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = valid;
        if (c.offset == 0)
            bytes[0] = static_cast<uint8_t>(c.value);
        else if (c.offset == 28)
            bytes[28] = static_cast<uint8_t>(c.value);
        else
            put32(bytes, c.offset, c.value);
        if (std::string(c.what).find("colours") != std::string::npos)
            put32(bytes, 46, 300);
        if (c.size)
            bytes.resize(c.size);
        std::ofstream(m_root / "in.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        CDibImage image;
        EXPECT_EQ(image.LoadBmpFile(u"\\in.bmp") != FALSE, c.loads);
        if (!c.loads)
            continue;
        EXPECT_EQ(image.Header().biWidth, 2);
        EXPECT_EQ(std::memcmp(image.Bits(), valid.data() + 54, 16), 0);
        // Saved again it is the same file.
        EXPECT_EQ(SavedBytes(image, u"\\out.bmp"), valid);
    }
}

TEST_F(ExportTest, AnEightBitImageDrawsThroughItsColourTable) {
    // 2 x 1 pixels of colours 0 and 1; colour 1 then changes from red to green.
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = 2;
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biClrUsed = 2;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info{header, {{0, 0, 0, 0}, {0, 0, 255, 0}}};
    const BYTE pixels[4] = {0, 1, 0, 0};
    CDibImage image;
    ASSERT_TRUE(image.Create(&info.header, pixels));
    EXPECT_EQ(image.NumColors(), 2u);
    const RGBQUAD green{0, 255, 0, 0};
    ASSERT_TRUE(image.SetColorTable(1, 1, &green));
    CDibImage copy;
    ASSERT_TRUE(copy.CopyFrom(image));
    HDC dc = CreateCompatibleDC(m_canvas.m_chartDC);
    HBITMAP target = CreateBitmap(4, 2, 1, 24, nullptr);
    HGDIOBJ previous = SelectObject(dc, target);
    ASSERT_TRUE(copy.Draw(dc, 1, 1));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 255, 0));
    ASSERT_TRUE(copy.StretchDraw(dc, 0, 0, 4, 1));
    EXPECT_EQ(GetPixel(dc, 3, 0), RGB(0, 255, 0));
    SelectObject(dc, previous);
    DeleteObject(target);
    DeleteDC(dc);
}

} // namespace
} // namespace chart::test
