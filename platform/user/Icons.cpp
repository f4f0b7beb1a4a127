// Icons: the table of icon handles, loading from .ico resources, making icons from bitmaps and
// back, drawing, and the two icons a window keeps (WM_SETICON, WM_GETICON).
#include "platform/gdi/GdiInternal.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Module.h"
#include "platform/user/HandleTable.h"
#include "platform/user/IconsInternal.h"
#include "platform/user/WindowManager.h"

#include <cstdlib>
#include <mutex>
#include <unordered_map>

namespace hh::user {
namespace {

HandleTable<HICON, const MaskedImage>& TheIconTable() {
    static HandleTable<HICON, const MaskedImage> table(0x7100000);
    return table;
}

// The big and small icon of each window that was given one.
struct WindowIcons {
    std::mutex mutex;
    std::unordered_map<HWND, std::pair<HICON, HICON>> icons; // small, big
};

WindowIcons& TheWindowIcons() {
    static WindowIcons table;
    return table;
}

// The picture of the size wanted: the same size with the most colours, else the nearest size
// (a larger one before a smaller one), scaled.
MaskedImage PickPicture(const std::vector<IconPicture>& pictures, int cx, int cy) {
    const IconPicture* best = nullptr;
    auto distance = [&](const IconPicture& p) {
        int d = std::abs(p.image.width - cx) + std::abs(p.image.height - cy);
        return 2 * d + (p.image.width < cx ? 1 : 0);
    };
    for (const auto& p : pictures) {
        if (!best || distance(p) < distance(*best) ||
            (distance(p) == distance(*best) && p.bitsPerPixel > best->bitsPerPixel))
            best = &p;
    }
    return Scaled(best->image, cx, cy);
}

HANDLE LoadIconResource(HINSTANCE instance, LPCWSTR name, int cx, int cy, UINT flags) {
    HRSRC resource = FindResourceW(instance, name, RT_GROUP_ICON);
    if (!resource) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const void* data = LockResource(LoadResource(instance, resource));
    DWORD size = SizeofResource(instance, resource);
    auto pictures = ReadIconFile(static_cast<const uint8_t*>(data), size);
    if (pictures.empty()) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    if (cx == 0)
        cx = (flags & LR_DEFAULTSIZE) ? kSystemIconSize : pictures.front().image.width;
    if (cy == 0)
        cy = (flags & LR_DEFAULTSIZE) ? kSystemIconSize : pictures.front().image.height;
    return CreateIconFromImage(PickPicture(pictures, cx, cy));
}

LRESULT SetIconDefault(HWND window, UINT, WPARAM which, LPARAM lParam) {
    auto& table = TheWindowIcons();
    std::lock_guard lock(table.mutex);
    auto& pair = table.icons[window];
    HICON& slot = which == ICON_BIG ? pair.second : pair.first;
    HICON previous = slot;
    slot = reinterpret_cast<HICON>(lParam);
    return reinterpret_cast<LRESULT>(previous);
}

LRESULT GetIconDefault(HWND window, UINT, WPARAM which, LPARAM) {
    auto& table = TheWindowIcons();
    std::lock_guard lock(table.mutex);
    auto it = table.icons.find(window);
    if (it == table.icons.end())
        return 0;
    return reinterpret_cast<LRESULT>(which == ICON_BIG ? it->second.second : it->second.first);
}

// LoadImageW knows icons from the start, also before any window exists.
const bool iconLoaderRegistered = (gdi::SetImageLoader(IMAGE_ICON, LoadIconResource), true);

} // namespace

std::shared_ptr<const MaskedImage> IconImage(HICON icon) {
    return TheIconTable().Find(icon);
}

HICON CreateIconFromImage(MaskedImage image) {
    if (image.Empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return TheIconTable().Insert(std::make_shared<const MaskedImage>(std::move(image)));
}

void RegisterIconHandlers() {
    (void)iconLoaderRegistered;
    gdi::SetImageLoader(IMAGE_ICON, LoadIconResource);
    SetDefaultHandler(WM_SETICON, SetIconDefault);
    SetDefaultHandler(WM_GETICON, GetIconDefault);
}

} // namespace hh::user

using namespace hh::user;

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
    return static_cast<HICON>(
        LoadIconResource(instance, name, kSystemIconSize, kSystemIconSize, LR_DEFAULTSIZE));
}

HICON CreateIconIndirect(PICONINFO info) {
    if (!info || !info->hbmMask) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    MaskedImage mask = ImageOfBitmap(info->hbmMask);
    MaskedImage colour = info->hbmColor ? ImageOfBitmap(info->hbmColor) : MaskedImage();
    if (mask.Empty()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // A monochrome icon: the mask's lower half is the picture.
    int height = info->hbmColor ? mask.height : mask.height / 2;
    int width = mask.width;
    if (info->hbmColor && (colour.width < width || colour.height < height)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    MaskedImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool clear = mask.colours[mask.At(x, y)] == RGB(255, 255, 255);
            COLORREF c = info->hbmColor ? colour.colours[colour.At(x, y)]
                                        : mask.colours[mask.At(x, y + height)];
            image.colours[image.At(x, y)] = c;
            image.transparent[image.At(x, y)] = clear ? 1 : 0;
        }
    return CreateIconFromImage(std::move(image));
}

BOOL GetIconInfo(HICON icon, PICONINFO info) {
    auto image = IconImage(icon);
    if (!image || !info) {
        SetLastError(image ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    HDC screen = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(image->width, image->height, 1, 1, nullptr);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = image->width;
    bi.bmiHeader.biHeight = -image->height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP colour = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    DeleteDC(screen);
    {
        std::lock_guard lock(hh::gdi::GdiLock());
        auto maskSurface = hh::gdi::SurfaceOfBitmap(mask);
        auto colourSurface = hh::gdi::SurfaceOfBitmap(colour);
        if (!maskSurface || !colourSurface)
            return FALSE;
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) {
                bool clear = image->transparent[image->At(x, y)];
                maskSurface->SetRaw(x, y, maskSurface->RawFromColour(clear ? 0xFFFFFF : 0));
                colourSurface->SetRaw(
                    x, y, colourSurface->RawFromColour(image->colours[image->At(x, y)]));
            }
    }
    *info = ICONINFO{TRUE, static_cast<DWORD>(image->width / 2),
                     static_cast<DWORD>(image->height / 2), mask, colour};
    return TRUE;
}

HICON CopyIcon(HICON icon) {
    auto image = IconImage(icon);
    if (!image) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return CreateIconFromImage(*image);
}

BOOL DestroyIcon(HICON icon) {
    if (!TheIconTable().Erase(icon)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT flags) {
    auto image = IconImage(icon);
    if (!image) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (cx == 0)
        cx = (flags & DI_DEFAULTSIZE) ? kSystemIconSize : image->width;
    if (cy == 0)
        cy = (flags & DI_DEFAULTSIZE) ? kSystemIconSize : image->height;
    MaskedDraw how;
    if ((flags & DI_NORMAL) == DI_IMAGE)
        how.part = MaskedDraw::Part::ImageOnly;
    else if ((flags & DI_NORMAL) == DI_MASK)
        how.part = MaskedDraw::Part::MaskOnly;
    return DrawMaskedImage(dc, x, y, cx, cy, *image, 0, 0, image->width, image->height, how);
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}
