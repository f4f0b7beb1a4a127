// Image lists: strips cut into pictures with a mask colour, icons copied in, and drawing with
// background and foreground colours, see-through, blended and with an overlay.
#include "tests/platform/user/IconFileBuilder.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace testing_icons;

namespace {

// Strip frames its pictures in this colour and the tests pass it as the mask colour, so frame
// pixels turn see-through; the grey faces have three equal channels and cannot match it.
constexpr COLORREF kBlue = RGB(0, 0, 255);
// No picture here contains this colour, so reading it back from a canvas means the draw left that
// pixel alone.
constexpr COLORREF kPaper = RGB(10, 200, 30);

// A strip of n 16 x 16 pictures: picture i is grey level 40 i with a pure blue frame.
HBITMAP Strip(PixelCanvas& canvas, int n) {
    for (int i = 0; i < n; ++i) {
        // Right and bottom edges are exclusive: picture 3 covers x 48 to 63 and its face x 49 to
        // 62, which leaves a frame one pixel wide.
        RECT all{16 * i, 0, 16 * i + 16, 16}, inner{16 * i + 1, 1, 16 * i + 15, 15};
        HBRUSH frame = CreateSolidBrush(kBlue),
               face = CreateSolidBrush(RGB(40 * i, 40 * i, 40 * i));
        FillRect(canvas.dc(), &all, frame);
        FillRect(canvas.dc(), &inner, face);
        DeleteObject(frame);
        DeleteObject(face);
    }
    return canvas.bitmap();
}

// Black in the mask is opaque and white lets the background through, so pixels 0 to 3 across and
// down are see-through and the rest is red. The caller owns the icon and has to destroy it.
HICON RedIcon() {
    PixelCanvas colour(16, 16, RGB(255, 0, 0));
    PixelCanvas mask(16, 16, RGB(0, 0, 0));
    RECT corner{0, 0, 4, 4};
    FillRect(mask.dc(), &corner, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // CreateIconIndirect copies both bitmaps, so the two local canvases may go away on return.
    ICONINFO info{TRUE, 0, 0, mask.bitmap(), colour.bitmap()};
    return CreateIconIndirect(&info);
}

class ImageListTest : public ::testing::Test {
protected:
    void SetUp() override { list_ = ImageList_Create(16, 16, ILC_MASK, 10, 10); }
    void TearDown() override { ImageList_Destroy(list_); }
    HIMAGELIST list_ = nullptr;
};

TEST_F(ImageListTest, AStripWithAMaskColourGivesSeeThroughPictures) {
    PixelCanvas strip(80, 16, 0);
    // The number of pictures comes from the strip's width, 80 / 16 = 5; the result is the index of
    // the first one added.
    EXPECT_EQ(ImageList_AddMasked(list_, Strip(strip, 5), kBlue), 0);
    EXPECT_EQ(ImageList_GetImageCount(list_), 5);
    PixelCanvas canvas(16, 16, kPaper);
    ASSERT_TRUE(ImageList_Draw(list_, 3, canvas.dc(), 0, 0, ILD_TRANSPARENT));
    EXPECT_EQ(canvas.At(0, 0), kPaper);
    EXPECT_EQ(canvas.At(5, 5), RGB(120, 120, 120));
    EXPECT_FALSE(ImageList_Draw(list_, 5, canvas.dc(), 0, 0, ILD_NORMAL));
}

TEST_F(ImageListTest, AnIconDestroyedAfterAddingStillDraws) {
    HICON icon = RedIcon();
    EXPECT_EQ(ImageList_AddIcon(list_, icon), 0);
    // Drawing after this works because the list holds its own copy of the icon's pixels and mask.
    DestroyIcon(icon);
    PixelCanvas canvas(16, 16, kPaper);
    ASSERT_TRUE(ImageList_Draw(list_, 0, canvas.dc(), 0, 0, ILD_NORMAL));
    EXPECT_EQ(canvas.At(1, 1), kPaper);
    EXPECT_EQ(canvas.At(8, 8), RGB(255, 0, 0));
    // This makes a new icon that the test must destroy; drawing it checks that the see-through
    // corner survives the way back out of the list.
    HICON back = ImageList_GetIcon(list_, 0, ILD_NORMAL);
    PixelCanvas again(16, 16, kPaper);
    DrawIconEx(again.dc(), 0, 0, back, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(again.At(1, 1), kPaper);
    EXPECT_EQ(again.At(8, 8), RGB(255, 0, 0));
    DestroyIcon(back);
}

TEST_F(ImageListTest, BackgroundAndForegroundColours) {
    PixelCanvas strip(16, 16, 0);
    ImageList_AddMasked(list_, Strip(strip, 1), kBlue); // picture 0: black inside a blue frame
    const COLORREF white = RGB(255, 255, 255), green = RGB(0, 250, 0);
    struct Case {
        const char* what;
        COLORREF listBackground, background, foreground;
        UINT style;
        COLORREF frame, inside;
    };
    // The face is black, so a blend leaves just the foreground's share: half of (200, 100, 0) is
    // (100, 50, 0) and a quarter is (50, 25, 0). ILD_MASK draws the mask itself, white where the
    // picture is see-through and black where it is solid.
    const Case cases[] = {
        {"list background", white, CLR_DEFAULT, CLR_DEFAULT, ILD_NORMAL, white, 0},
        {"no list background", CLR_NONE, CLR_DEFAULT, CLR_DEFAULT, ILD_NORMAL, kPaper, 0},
        {"own background", white, green, CLR_DEFAULT, ILD_NORMAL, green, 0},
        {"see-through wins", white, green, CLR_DEFAULT, ILD_TRANSPARENT, kPaper, 0},
        {"blended half", CLR_NONE, CLR_NONE, RGB(200, 100, 0), ILD_BLEND50, kPaper,
         RGB(100, 50, 0)},
        {"blended quarter", CLR_NONE, CLR_NONE, RGB(200, 100, 0), ILD_BLEND25, kPaper,
         RGB(50, 25, 0)},
        {"mask only", CLR_NONE, CLR_NONE, CLR_NONE, ILD_MASK, white, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageList_SetBkColor(list_, c.listBackground);
        PixelCanvas canvas(16, 16, kPaper);
        ASSERT_TRUE(ImageList_DrawEx(list_, 0, canvas.dc(), 0, 0, 0, 0, c.background, c.foreground,
                                     c.style));
        EXPECT_EQ(canvas.At(0, 0), c.frame);
        EXPECT_EQ(canvas.At(8, 8), c.inside);
    }
    // This reads what the table's last row set, so a row added at the end has to keep CLR_NONE.
    EXPECT_EQ(ImageList_GetBkColor(list_), CLR_NONE);
}

TEST_F(ImageListTest, AnOverlayDrawsOverThePicture) {
    PixelCanvas strip(32, 16, 0);
    ImageList_AddMasked(list_, Strip(strip, 2), kBlue);
    HICON icon = RedIcon();
    int red = ImageList_AddIcon(list_, icon);
    DestroyIcon(icon);
    // The strip took indexes 0 and 1, so red is 2. Overlay slots count from 1, and
    // INDEXTOOVERLAYMASK(1) below names this slot, not a picture.
    ASSERT_TRUE(ImageList_SetOverlayImage(list_, red, 1));
    PixelCanvas canvas(16, 16, kPaper);
    ImageList_Draw(list_, 1, canvas.dc(), 0, 0, ILD_TRANSPARENT | INDEXTOOVERLAYMASK(1));
    EXPECT_EQ(canvas.At(0, 0), kPaper);
    EXPECT_EQ(canvas.At(2, 2), RGB(40, 40, 40)); // under the overlay's see-through corner
    EXPECT_EQ(canvas.At(8, 8), RGB(255, 0, 0));
    EXPECT_TRUE(ImageList_Remove(list_, -1));
    EXPECT_EQ(ImageList_GetImageCount(list_), 0);
}

TEST(ImageListLoadTest, ABitmapResourceBecomesAList) {
    PixelCanvas strip(48, 16, 0);
    Strip(strip, 3);
    // The strip as a .bmp file among a module's resources.
    std::vector<uint8_t> bmp(54 + 48 * 16 * 4);
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(bmp.size()), 0, 0, 54};
    // The negative height marks the rows as running top down, the order in which GetBitmapBits
    // delivers them. The pixels follow the two headers, at 14 + 40 = 54.
    BITMAPINFOHEADER info{40, 48, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(bmp.data(), &file, 14);
    std::memcpy(bmp.data() + 14, &info, 40);
    GetBitmapBits(strip.bitmap(), 48 * 16 * 4, bmp.data() + 54);
    auto resources = std::make_shared<hh::ResourceSet>();
    resources->AddBytes(hh::ResourceName(RT_BITMAP), hh::ResourceName(135), bmp);
    auto module = hh::CreateModule(u"\\Windows\\listtest.exe", resources);
    HIMAGELIST list =
        ImageList_LoadImageW(module->handle, MAKEINTRESOURCEW(135), 16, 4, kBlue, IMAGE_BITMAP, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    PixelCanvas canvas(16, 16, kPaper);
    ImageList_Draw(list, 2, canvas.dc(), 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(canvas.At(0, 0), kPaper);
    EXPECT_EQ(canvas.At(4, 4), RGB(80, 80, 80));
    ImageList_Destroy(list);
    hh::ReleaseModule(module->handle);
}

} // namespace
