// The common controls' shared values (colours, the notifications every control sends) and
// image lists: rows of same-sized pictures with see-through masks that lists, trees and bars
// draw from.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/kernel/Types.h"
#include "platform/user/Dialog.h"
#include "platform/user/Icons.h"

using HIMAGELIST = HIMAGELIST_;

// Colours of image lists and of the controls' colour messages.
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// Notifications every common control may send in WM_NOTIFY.
inline constexpr UINT NM_FIRST = 0;
inline constexpr UINT NM_OUTOFMEMORY = NM_FIRST - 1;
inline constexpr UINT NM_CLICK = NM_FIRST - 2;
inline constexpr UINT NM_DBLCLK = NM_FIRST - 3;
inline constexpr UINT NM_RETURN = NM_FIRST - 4;
inline constexpr UINT NM_RCLICK = NM_FIRST - 5;
inline constexpr UINT NM_RDBLCLK = NM_FIRST - 6;
inline constexpr UINT NM_SETFOCUS = NM_FIRST - 7;
inline constexpr UINT NM_KILLFOCUS = NM_FIRST - 8;

// Image list creation flags.
inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR = 0x0000;
inline constexpr UINT ILC_COLORDDB = 0x00FE;
inline constexpr UINT ILC_COLOR4 = 0x0004;
inline constexpr UINT ILC_COLOR8 = 0x0008;
inline constexpr UINT ILC_COLOR16 = 0x0010;
inline constexpr UINT ILC_COLOR24 = 0x0018;
inline constexpr UINT ILC_COLOR32 = 0x0020;

// Image list drawing styles. The overlay image (1 to 15) sits in bits 8 to 11.
inline constexpr UINT ILD_NORMAL = 0x0000;
inline constexpr UINT ILD_TRANSPARENT = 0x0001;
inline constexpr UINT ILD_BLEND25 = 0x0002;
inline constexpr UINT ILD_FOCUS = ILD_BLEND25;
inline constexpr UINT ILD_BLEND50 = 0x0004;
inline constexpr UINT ILD_SELECTED = ILD_BLEND50;
inline constexpr UINT ILD_BLEND = ILD_BLEND50;
inline constexpr UINT ILD_MASK = 0x0010;
inline constexpr UINT ILD_IMAGE = 0x0020;
inline constexpr UINT ILD_OVERLAYMASK = 0x0F00;
inline constexpr UINT INDEXTOOVERLAYMASK(UINT index) {
    return index << 8;
}

// Creates a list of cx x cy pictures; with ILC_MASK each picture has a see-through mask.
// The initial size and the growth only reserve room: a list holds any number of pictures.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// Adds the pictures of a strip (its width divided by cx; a narrower strip adds one), see-through
// where the mask bitmap is white; returns the index of the first, or -1. The list keeps a copy.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// The same, see-through where a pixel shows the mask colour.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
// Replaces picture index with a copy of the icon (scaled to the list's size), or adds it when
// index is -1; the icon may be destroyed afterwards. Returns the picture's index, or -1.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) {
    return ImageList_ReplaceIcon(list, -1, icon);
}
// Removes one picture, or all of them with -1.
BOOL ImageList_Remove(HIMAGELIST list, int index);
inline BOOL ImageList_RemoveAll(HIMAGELIST list) {
    return ImageList_Remove(list, -1);
}
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// The colour under see-through pixels when drawing with CLR_DEFAULT; CLR_NONE (the start
// value) leaves the destination.
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
// Makes picture `image` overlay number `overlay` (1 to 15), drawn over a picture when its
// style carries INDEXTOOVERLAYMASK(overlay).
BOOL ImageList_SetOverlayImage(HIMAGELIST list, int image, int overlay);
// Draws picture index at (x, y), cx x cy of it (0: the list's size). background: the colour
// under see-through pixels, CLR_DEFAULT the list's, CLR_NONE none (as does ILD_TRANSPARENT).
// foreground: what ILD_BLEND25 and ILD_BLEND50 mix the picture with, CLR_DEFAULT the
// highlight colour, CLR_NONE the destination.
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int cx, int cy,
                      COLORREF background, COLORREF foreground, UINT style);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
// A new icon of picture index, which the caller destroys.
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);
// A list of the strip of bitmap `name` of the module, cx wide pictures, see-through where a
// pixel shows the mask colour (CLR_NONE: no mask). type is IMAGE_BITMAP.
HIMAGELIST ImageList_LoadImageW(HINSTANCE instance, LPCWSTR name, int cx, int grow, COLORREF mask,
                                UINT type, UINT flags);
inline HIMAGELIST ImageList_LoadImage(HINSTANCE i, LPCWSTR n, int cx, int grow, COLORREF mask,
                                      UINT type, UINT flags) {
    return ImageList_LoadImageW(i, n, cx, grow, mask, type, flags);
}
