// Icons: pictures with a see-through mask, loaded from a program's .ico resources, made from a
// colour bitmap and a mask, drawn at any size and destroyed by their owner. An icon resource
// is a whole .ico file stored under RT_GROUP_ICON with the icon's id; it may hold several
// sizes and depths (1, 4, 8, 24 or 32 bits per pixel), and loading picks the nearest size.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/kernel/Types.h"

inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT LR_DEFAULTSIZE = 0x0040;

// DrawIconEx flags.
inline constexpr UINT DI_MASK = 0x0001;
inline constexpr UINT DI_IMAGE = 0x0002;
inline constexpr UINT DI_NORMAL = DI_MASK | DI_IMAGE;
inline constexpr UINT DI_DEFAULTSIZE = 0x0008;

// WM_SETICON and WM_GETICON: which of the window's two icons.
inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;

// The sizes of the system's icons.
inline constexpr int kSystemIconSize = 32;
inline constexpr int kSmallIconSize = 16;

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;  // monochrome: 1 where the background shows
    HBITMAP hbmColor; // the picture; null for a monochrome icon
};
using PICONINFO = ICONINFO*;

// The icon at the system size (32 x 32).
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
inline HICON LoadIcon(HINSTANCE instance, LPCWSTR name) {
    return LoadIconW(instance, name);
}
// LoadImageW(IMAGE_ICON) takes cx and cy as the size wanted; 0 with LR_DEFAULTSIZE is the
// system size, 0 without it the size of the resource's first picture.

// A copy of the bitmaps: the caller may delete them afterwards. Without a colour bitmap the
// mask holds two halves, the AND mask above the XOR picture.
HICON CreateIconIndirect(PICONINFO info);
// New bitmaps of the icon's picture and mask, which the caller deletes.
BOOL GetIconInfo(HICON icon, PICONINFO info);
HICON CopyIcon(HICON icon);
BOOL DestroyIcon(HICON icon);

// Draws the icon at (x, y), stretched to cx x cy (0: its own size, or with DI_DEFAULTSIZE the
// system size). DI_IMAGE alone draws the picture without its mask, DI_MASK alone the mask.
// The step and the flicker-free brush are accepted and not used.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flickerFree,
                UINT flags);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
