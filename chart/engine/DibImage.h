// CDibImage: one device-independent image (a bitmap header with its colour table, a DIB
// section and a palette), made from the chart's export bitmap and written as a .bmp file or
// put on the clipboard as a packed device-independent bitmap.
#pragma once

#include "afx/afx.h"

class CDibImage : public CObject {
public:
    CDibImage();
    ~CDibImage() override;
    CDibImage(const CDibImage&) = delete;
    CDibImage& operator=(const CDibImage&) = delete;

    void Serialize(CArchive&) override {}

    // Colour-table entries of an image of bitCount bits per pixel: 2, 4, 16 or 256 for 1, 2, 4
    // and 8 bits, 3 (the colour masks) for 16 and 32 bits, else 0; clrUsed when it is not 0
    // and not larger.
    static UINT NumColorEntries(int bitCount, UINT clrUsed);
    // The row stride, padded to whole 32-bit words.
    static UINT BytesPerLine(int width, int bitCount);
    // Entry i (0..255) of the standard palette.
    static RGBQUAD StandardColor(int index);

    // Empties the image: no DIB section, no palette, a zero header.
    void Reset();
    // Makes the image a copy of a device-dependent bitmap; with a palette, its entries become
    // the colour table. FALSE (and an empty image) when the bitmap cannot be read or copied.
    BOOL CreateFromBitmap(HBITMAP bitmap, CPalette* palette);
    // Writes the image as a .bmp file. The bytes go to a new file beside the target, which
    // replaces the target only once every byte is written: on any failure the new file is
    // removed, an existing target stays as it was and the result is FALSE.
    BOOL SaveBmpFile(LPCWSTR path);
    // Puts the image on the clipboard as CF_DIB. FALSE, with nothing left behind, when the
    // clipboard cannot be opened or does not take the data.
    BOOL CopyToClipboard();

    // An image from a header and its pixel bytes (the colour table follows the header).
    BOOL Create(const BITMAPINFOHEADER* header, const void* bits);
    // Reads a .bmp file; FALSE when its offsets, sizes or colour count do not fit the file.
    BOOL LoadBmpFile(LPCWSTR path);
    BOOL LoadFromResource(HINSTANCE instance, UINT id);
    BOOL CopyFrom(const CDibImage& other);
    // Replaces colour-table entries of an image of at most 8 bits per pixel.
    BOOL SetColorTable(UINT first, UINT count, const RGBQUAD* colors);
    // Makes the image's palette a copy of the given one.
    BOOL SetPaletteFrom(CPalette* palette);
    // Copies the image into dc at (x, y), stretched to width x height by StretchDraw.
    BOOL Draw(HDC dc, int x, int y);
    BOOL StretchDraw(HDC dc, int x, int y, int width, int height);

    HBITMAP GetBitmap() const { return m_hBitmap; }
    const BITMAPINFOHEADER& Header() const { return m_bmi.header; }
    const RGBQUAD* ColorTable() const { return m_bmi.colors; }
    const BYTE* Bits() const { return static_cast<const BYTE*>(m_pBits); }
    UINT NumColors() const { return m_nColors; }
    CPalette& Palette() { return m_palette; }

private:
    // The header followed by a colour table of 256 entries (1,064 bytes).
    struct HeaderAndColors {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    };

    // The DIB section of the header in m_bmi, with its pixels.
    BOOL CreateSection(HDC screen);
    BOOL CreatePaletteFromColorTable();
    BOOL MakeStandardPalette(int count);
    // Reads colours of the DIB section selected into dc (at most 8 bits per pixel) through
    // its pixels; the number read.
    static UINT ReadDibColors(HDC dc, UINT first, UINT count, RGBQUAD* out);
    // The drawing context holding the DIB section (and the palette), made on first use.
    BOOL PrepareDrawDC();
    void ReleaseDrawDC();
    // The packed image: header, colour table or masks, pixels.
    UINT PackedSize() const;

    HBITMAP m_hBitmap = nullptr;
    HeaderAndColors m_bmi{};
    void* m_pBits = nullptr;
    UINT m_nUsage = DIB_RGB_COLORS;
    UINT m_nColors = 0;
    CDC m_drawDC;
    CPalette m_palette;
    HPALETTE m_hOldPalette = nullptr;
    HBITMAP m_hOldBitmap = nullptr;
};
