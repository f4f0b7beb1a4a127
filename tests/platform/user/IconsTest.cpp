// Icons from .ico resources of every depth, drawn with their masks at any size; icons made
// from bitmaps and back; a window's two icons.
#include "IconFileBuilder.h"
#include "UiThread.h"

#include <gtest/gtest.h>

using namespace testing_icons;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// Differs from both icon colours, so a pixel that still has it after drawing was left untouched.
constexpr COLORREF kPaper = RGB(10, 200, 30);

// Left half red, right half blue, the top row see-through.
Picture Halves(int size, int bits, bool alpha = false) {
    Picture p;
    p.size = size;
    p.bits = bits;
    p.alpha = alpha;
    // The size is captured by value because the function outlives this call. At 16, columns 0 to 7
    // are red and 8 to 15 blue.
    p.colour = [size](int x, int) { return x < size / 2 ? kRed : kBlue; };
    p.clear = [](int, int y) { return y == 0; };
    return p;
}

class IconsTest : public ::testing::Test {
protected:
    void SetUp() override { resources_ = std::make_shared<hh::ResourceSet>(); }
    void TearDown() override {
        if (module_)
            hh::ReleaseModule(module_->handle);
    }
    // Adds a file under the given id and returns the one module shared by the whole test. The
    // module is made on the first call, so files added later must become visible through a set it
    // already holds.
    HINSTANCE With(UINT id, std::vector<uint8_t> file) {
        resources_->AddBytes(hh::ResourceName(RT_GROUP_ICON), hh::ResourceName(id),
                             std::move(file));
        if (!module_)
            module_ = hh::CreateModule(u"\\Windows\\icontest.exe", resources_);
        return module_->handle;
    }
    // Draws at the icon's own size, as width and height are 0 without DI_DEFAULTSIZE. The points
    // lie on the edges where a shifted row, a mirrored picture or a misread mask would show: the
    // top row, and both sides of the colour boundary.
    static void ExpectHalves(HICON icon, int size) {
        PixelCanvas canvas(size, size, kPaper);
        ASSERT_TRUE(DrawIconEx(canvas.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
        EXPECT_EQ(canvas.At(0, 0), kPaper);
        EXPECT_EQ(canvas.At(size - 1, 0), kPaper);
        EXPECT_EQ(canvas.At(0, 1), kRed);
        EXPECT_EQ(canvas.At(size / 2 - 1, size - 1), kRed);
        EXPECT_EQ(canvas.At(size / 2, 1), kBlue);
        EXPECT_EQ(canvas.At(size - 1, size - 1), kBlue);
    }

    std::shared_ptr<hh::ResourceSet> resources_;
    std::shared_ptr<hh::Module> module_;
};

TEST_F(IconsTest, EveryDepthReadsWithItsMask) {
    struct Case {
        int bits;
        bool alpha;
    };
    const Case cases[] = {{1, false}, {4, false}, {8, false}, {24, false}, {32, false}, {32, true}};
    UINT id = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        HINSTANCE instance = With(id, IconFile({Halves(16, c.bits, c.alpha)}));
        auto icon =
            static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, 0));
        ASSERT_NE(icon, nullptr);
        ExpectHalves(icon, 16);
        EXPECT_TRUE(DestroyIcon(icon));
        // A fresh id for each depth, so no case loads the resource of an earlier one.
        ++id;
    }
}

TEST_F(IconsTest, TheSizeAskedForPicksItsPicture) {
    // 16 pixels: red and blue halves; 32 pixels: all blue.
    Picture big = Halves(32, 4);
    // Only the colour is replaced; the top row is still see-through, so the checks below look at
    // lower rows.
    big.colour = [](int, int) { return kBlue; };
    HINSTANCE instance = With(128, IconFile({Halves(16, 8), big}));
    auto small =
        static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(128), IMAGE_ICON, 16, 16, 0));
    ExpectHalves(small, 16);
    // LoadIconW takes no size and uses the system's, which picks the 32-pixel picture here.
    HICON system = LoadIconW(instance, MAKEINTRESOURCEW(128));
    PixelCanvas canvas(32, 32, kPaper);
    DrawIcon(canvas.dc(), 0, 0, system);
    EXPECT_EQ(canvas.At(0, 5), kBlue);
    EXPECT_EQ(canvas.At(31, 31), kBlue);
    // No size asked: the first picture's size.
    auto first =
        static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(128), IMAGE_ICON, 0, 0, 0));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(first, &info));
    BITMAP bm{};
    GetObjectW(info.hbmColor, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 16);
    // GetIconInfo hands out bitmaps that the caller has to delete, apart from the icon itself.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    for (HICON icon : {small, system, first})
        DestroyIcon(icon);
}

TEST_F(IconsTest, MissingAndDamagedResourcesGiveNoIcon) {
    auto file = IconFile({Halves(16, 8)});
    // The mask rows come last and take 16 * 4 = 64 bytes, so the cut falls within them while the
    // directory still states the full length.
    file.resize(file.size() - 10);
    HINSTANCE instance = With(5, file);
    EXPECT_EQ(LoadImageW(instance, MAKEINTRESOURCEW(5), IMAGE_ICON, 16, 16, 0), nullptr);
    // Nothing was added under id 6, so this covers a missing resource rather than a damaged one.
    EXPECT_EQ(LoadIconW(instance, MAKEINTRESOURCEW(6)), nullptr);
    EXPECT_FALSE(DestroyIcon(reinterpret_cast<HICON>(0x1234)));
}

TEST_F(IconsTest, DrawingStretchesAndDrawsEitherPart) {
    HINSTANCE instance = With(7, IconFile({Halves(16, 24)}));
    auto icon =
        static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(7), IMAGE_ICON, 16, 16, 0));
    PixelCanvas canvas(32, 32, kPaper);
    // Doubling turns each source pixel into a 2 x 2 block: row 0 covers rows 0 and 1, and the
    // first blue column, 8, begins at 16.
    DrawIconEx(canvas.dc(), 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.At(5, 1), kPaper); // the see-through top row, two pixels high
    EXPECT_EQ(canvas.At(5, 2), kRed);
    EXPECT_EQ(canvas.At(16, 2), kBlue);
    PixelCanvas mask(16, 16, kPaper);
    DrawIconEx(mask.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_MASK);
    // Drawn alone, the mask shows see-through pixels white and covered ones black.
    EXPECT_EQ(mask.At(3, 0), RGB(255, 255, 255));
    EXPECT_EQ(mask.At(3, 3), RGB(0, 0, 0));
    DestroyIcon(icon);
}

TEST_F(IconsTest, BitmapsMakeAnIconAndComeBack) {
    PixelCanvas colour(8, 8, kRed);
    PixelCanvas mask(8, 8, RGB(0, 0, 0));
    // White in the mask marks the one see-through pixel; the black rest lets the red show.
    SetPixel(mask.dc(), 2, 3, RGB(255, 255, 255));
    ICONINFO in{TRUE, 0, 0, mask.bitmap(), colour.bitmap()};
    HICON icon = CreateIconIndirect(&in);
    ASSERT_NE(icon, nullptr);
    HICON copy = CopyIcon(icon);
    // The original goes before the copy is drawn, so the copy has to hold pictures of its own.
    DestroyIcon(icon);
    PixelCanvas canvas(8, 8, kPaper);
    DrawIconEx(canvas.dc(), 0, 0, copy, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.At(2, 3), kPaper);
    EXPECT_EQ(canvas.At(3, 3), kRed);
    ICONINFO out{};
    ASSERT_TRUE(GetIconInfo(copy, &out));
    EXPECT_EQ(GetObjectType(out.hbmMask), OBJ_BITMAP);
    DeleteObject(out.hbmMask);
    DeleteObject(out.hbmColor);
    DestroyIcon(copy);
}

TEST(WindowIconsTest, SetIconAnswersThePreviousOne) {
    testing_user::UiThread ui;
    ui.Run([] {
        HWND w = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
        // Plain numbers stand in for icons, because the window only has to store the handles and
        // give them back.
        auto a = reinterpret_cast<HICON>(0x100), b = reinterpret_cast<HICON>(0x200);
        EXPECT_EQ(SendMessageW(w, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(a)), 0);
        // Answers 0 although the big icon is already set, which shows that the two sizes are kept
        // apart. Replacing the big one below then answers the handle it held.
        EXPECT_EQ(SendMessageW(w, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(b)), 0);
        EXPECT_EQ(SendMessageW(w, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(b)),
                  reinterpret_cast<LRESULT>(a));
        EXPECT_EQ(SendMessageW(w, WM_GETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(b));
        DestroyWindow(w);
    });
}

} // namespace
