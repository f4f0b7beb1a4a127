// Image lists: each picture is kept as plain pixels with its mask, copied from the bitmap or
// icon it came from, so the caller may delete those right after adding them.
#include "platform/commctrl/CommCtrl.h"
#include "platform/kernel/Errors.h"
#include "platform/user/HandleTable.h"
#include "platform/user/IconsInternal.h"

#include <algorithm>

using hh::user::MaskedDraw;
using hh::user::MaskedImage;

namespace {

constexpr int kOverlays = 15;

// Pictures are shared and const: a replacement swaps the pointer in `images`, so a drawing that
// took the old picture under the lock can finish with it afterwards.
struct ImageList {
    int cx = 0;
    int cy = 0;
    bool masked = false;
    COLORREF background = CLR_NONE;
    std::vector<std::shared_ptr<const MaskedImage>> images;
    // Indexed by overlay number, 1 to 15. Each entry holds the image index plus one, so the
    // initial 0 means no overlay and image 0 is stored as 1.
    int overlays[kOverlays + 1] = {};
};

hh::user::HandleTable<HIMAGELIST, ImageList>& TheTable() {
    static hh::user::HandleTable<HIMAGELIST, ImageList> table(0x7200000);
    return table;
}

// Runs fn on the list under the table's lock; `failure` for an unknown handle.
template <typename R, typename F> R WithList(HIMAGELIST handle, R failure, F fn) {
    // Tells an unknown handle apart from fn returning the failure value itself; only the former
    // sets ERROR_INVALID_HANDLE here.
    bool known = false;
    R result = TheTable().With(handle, failure, [&](ImageList& list) {
        known = true;
        return fn(list);
    });
    if (!known)
        SetLastError(ERROR_INVALID_HANDLE);
    return result;
}

// Cuts a strip into the list's pictures and appends them; the index of the first, or -1.
int AppendStrip(HIMAGELIST handle, const MaskedImage& strip) {
    return WithList(handle, -1, [&](ImageList& list) {
        if (strip.Empty())
            return -1;
        int first = static_cast<int>(list.images.size());
        // Counts whole pictures, but at least one. With cx 16, a strip 40 wide gives 2 and drops
        // the last 8 columns, while one 10 wide gives 1, padded on the right. cx is not 0 here, as
        // ImageList_Create refuses that.
        int count = std::max(1, strip.width / list.cx);
        for (int n = 0; n < count; ++n) {
            MaskedImage picture(list.cx, list.cy);
            for (int y = 0; y < list.cy; ++y)
                for (int x = 0; x < list.cx; ++x) {
                    int sx = n * list.cx + x;
                    // Pixels beyond the strip get colour 0 and are transparent in a masked list. A
                    // list without a mask drops all transparency, the strip's own included.
                    bool inside = sx < strip.width && y < strip.height;
                    size_t to = picture.At(x, y);
                    picture.colours[to] = inside ? strip.colours[strip.At(sx, y)] : 0;
                    picture.transparent[to] =
                        list.masked && (!inside || strip.transparent[strip.At(sx, y)]);
                }
            list.images.push_back(std::make_shared<const MaskedImage>(std::move(picture)));
        }
        return first;
    });
}

} // namespace

// The two unnamed counts, initial size and growth, have no effect, as the vector grows by itself.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
    if (cx <= 0 || cy <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto list = std::make_shared<ImageList>();
    list->cx = cx;
    list->cy = cy;
    list->masked = (flags & ILC_MASK) != 0;
    return TheTable().Insert(std::move(list));
}

BOOL ImageList_Destroy(HIMAGELIST handle) {
    if (!TheTable().Erase(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

// White in the mask means transparent, and a pixel the mask bitmap does not reach is opaque. With
// a null mask the strip keeps the transparency ImageOfBitmap gave it.
int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask) {
    MaskedImage strip = hh::user::ImageOfBitmap(image);
    if (mask) {
        MaskedImage bits = hh::user::ImageOfBitmap(mask);
        for (int y = 0; y < strip.height; ++y)
            for (int x = 0; x < strip.width; ++x)
                strip.transparent[strip.At(x, y)] =
                    x < bits.width && y < bits.height &&
                    bits.colours[bits.At(x, y)] == RGB(255, 255, 255);
    }
    return AppendStrip(handle, strip);
}

int ImageList_AddMasked(HIMAGELIST handle, HBITMAP image, COLORREF mask) {
    MaskedImage strip = hh::user::ImageOfBitmap(image);
    // The bitmap's pixels show colours of its own format, so the mask colour is compared as
    // that format shows it.
    HDC memory = CreateCompatibleDC(nullptr);
    // Selecting fails if the bitmap is already in another DC, for example; the mask colour is then
    // compared only as given.
    HGDIOBJ old = SelectObject(memory, image);
    COLORREF shown = old ? GetNearestColor(memory, mask) : mask;
    // The bitmap must leave the DC again, or the caller could not delete it.
    if (old)
        SelectObject(memory, old);
    DeleteDC(memory);
    for (size_t i = 0; i < strip.colours.size(); ++i)
        strip.transparent[i] = strip.colours[i] == shown || strip.colours[i] == mask;
    return AppendStrip(handle, strip);
}

// Index -1 appends; any other index must name an existing picture. The icon is scaled to the
// list's size, so it fits beside the pictures cut from strips.
int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON icon) {
    auto image = hh::user::IconImage(icon);
    if (!image) {
        SetLastError(ERROR_INVALID_HANDLE);
        return -1;
    }
    return WithList(handle, -1, [&](ImageList& list) {
        auto copy = std::make_shared<const MaskedImage>(hh::user::Scaled(*image, list.cx, list.cy));
        if (index == -1) {
            list.images.push_back(std::move(copy));
            return static_cast<int>(list.images.size()) - 1;
        }
        if (index < 0 || index >= static_cast<int>(list.images.size()))
            return -1;
        list.images[static_cast<size_t>(index)] = std::move(copy);
        return index;
    });
}

// Index -1 empties the list. Otherwise the later pictures move down by one, so an index a caller
// holds for one of them no longer names the same picture.
BOOL ImageList_Remove(HIMAGELIST handle, int index) {
    return WithList(handle, FALSE, [&](ImageList& list) -> BOOL {
        if (index == -1) {
            list.images.clear();
            return TRUE;
        }
        if (index < 0 || index >= static_cast<int>(list.images.size()))
            return FALSE;
        list.images.erase(list.images.begin() + index);
        return TRUE;
    });
}

int ImageList_GetImageCount(HIMAGELIST handle) {
    return WithList(handle, 0,
                    [](ImageList& list) { return static_cast<int>(list.images.size()); });
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) {
    return WithList(handle, FALSE, [&](ImageList& list) -> BOOL {
        if (!cx || !cy)
            return FALSE;
        *cx = list.cx;
        *cy = list.cy;
        return TRUE;
    });
}

// CLR_NONE comes back both when no colour was set before and for an unknown handle; only the
// latter sets the last error.
COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF colour) {
    return WithList(handle, CLR_NONE, [&](ImageList& list) {
        COLORREF previous = list.background;
        list.background = colour;
        return previous;
    });
}

COLORREF ImageList_GetBkColor(HIMAGELIST handle) {
    return WithList(handle, CLR_NONE, [](ImageList& list) { return list.background; });
}

BOOL ImageList_SetOverlayImage(HIMAGELIST handle, int image, int overlay) {
    return WithList(handle, FALSE, [&](ImageList& list) -> BOOL {
        if (overlay < 1 || overlay > kOverlays || image < 0 ||
            image >= static_cast<int>(list.images.size()))
            return FALSE;
        list.overlays[overlay] = image + 1;
        return TRUE;
    });
}

BOOL ImageList_DrawEx(HIMAGELIST handle, int index, HDC dc, int x, int y, int cx, int cy,
                      COLORREF background, COLORREF foreground, UINT style) {
    std::shared_ptr<const MaskedImage> image, overlay;
    COLORREF listBackground = CLR_NONE;
    // Only the shared pointers and the colour are fetched under the table's lock; the drawing
    // itself runs after it is released.
    bool found = WithList(handle, false, [&](ImageList& list) {
        if (index < 0 || index >= static_cast<int>(list.images.size()))
            return false;
        image = list.images[static_cast<size_t>(index)];
        listBackground = list.background;
        // The overlay number sits in bits 8 to 11 of the style: 0x0300 asks for overlay 3, and 0
        // for none.
        UINT number = (style & ILD_OVERLAYMASK) >> 8;
        if (number >= 1 && list.overlays[number] > 0)
            overlay = list.images[static_cast<size_t>(list.overlays[number] - 1)];
        return true;
    });
    if (!found)
        return FALSE;
    if (cx == 0)
        cx = image->width;
    if (cy == 0)
        cy = image->height;
    MaskedDraw how;
    if (style & ILD_MASK)
        how.part = MaskedDraw::Part::MaskOnly;
    else if (style & ILD_IMAGE)
        how.part = MaskedDraw::Part::ImageOnly;
    // CLR_DEFAULT stands for the list's own background. If that is CLR_NONE, as in a new list,
    // nothing is filled even without ILD_TRANSPARENT.
    COLORREF under = background == CLR_DEFAULT ? listBackground : background;
    how.fillBackground = !(style & ILD_TRANSPARENT) && under != CLR_NONE;
    how.background = under;
    if (style & (ILD_BLEND50 | ILD_BLEND25)) {
        // ILD_BLEND50 wins when both bits are set. A foreground of CLR_NONE blends with what the
        // DC already shows, and CLR_DEFAULT with the highlight colour.
        how.blendPercent = (style & ILD_BLEND50) ? 50 : 25;
        how.blendWithDestination = foreground == CLR_NONE;
        how.blend = foreground == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : foreground;
    }
    // The size can crop but not stretch: for a picture 16 wide, a cx of 32 draws 16 columns and a
    // cx of 8 draws the left 8.
    int w = std::min(cx, image->width), h = std::min(cy, image->height);
    if (!hh::user::DrawMaskedImage(dc, x, y, w, h, *image, 0, 0, w, h, how))
        return FALSE;
    if (overlay && how.part == MaskedDraw::Part::Normal) {
        // A second background fill would cover the picture just drawn wherever the overlay is
        // transparent.
        how.fillBackground = false;
        hh::user::DrawMaskedImage(dc, x, y, w, h, *overlay, 0, 0, w, h, how);
    }
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT style) {
    return ImageList_DrawEx(handle, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

HICON ImageList_GetIcon(HIMAGELIST handle, int index, UINT) {
    std::shared_ptr<const MaskedImage> image;
    WithList(handle, false, [&](ImageList& list) {
        if (index >= 0 && index < static_cast<int>(list.images.size()))
            image = list.images[static_cast<size_t>(index)];
        return true;
    });
    // An unknown handle and a bad index both end here, so ERROR_INVALID_PARAMETER replaces the
    // error WithList may have set.
    if (!image) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return hh::user::CreateIconFromImage(*image);
}

// The bitmap's height becomes the pictures' height: a bitmap of 64 by 16 with cx 16 gives four
// pictures of 16 by 16. A mask of CLR_NONE makes a list without a mask.
HIMAGELIST ImageList_LoadImageW(HINSTANCE instance, LPCWSTR name, int cx, int grow, COLORREF mask,
                                UINT type, UINT flags) {
    if (type != IMAGE_BITMAP) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    auto bitmap = static_cast<HBITMAP>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, flags));
    if (!bitmap)
        return nullptr;
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    // The test on cx avoids a division by zero; ImageList_Create then refuses such a cx itself.
    HIMAGELIST list = ImageList_Create(cx, info.bmHeight, mask == CLR_NONE ? 0 : ILC_MASK,
                                       cx > 0 ? info.bmWidth / cx : 1, grow);
    if (list) {
        int added = mask == CLR_NONE ? ImageList_Add(list, bitmap, nullptr)
                                     : ImageList_AddMasked(list, bitmap, mask);
        // A list that got no pictures is destroyed, so the caller receives either a filled list or
        // null.
        if (added < 0) {
            ImageList_Destroy(list);
            list = nullptr;
        }
    }
    // The list holds its own copy of the pixels, so the bitmap can go whether or not the list was
    // made.
    DeleteObject(bitmap);
    return list;
}
