/*
 * Keeps one bitmap as a DIB section whose pixels the program can read directly, together with its
 * header, colour table and a matching logical palette. An image comes in from a GDI bitmap, a
 * resource, a BMP file, a packed header or another image. Each of these ways clears the old
 * content through Reset first, and a failed load leaves the image empty. Files, copies and colour
 * table changes end in Create, while resources go through CreateFromBitmap, which lets GDI copy
 * the pixels. Drawing uses a memory context that is made on first need and holds the bitmap until
 * Reset, and saving and the clipboard write the same header, table and pixels.
 */
#include "chart/engine/DibImage.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr WORD kBmpSignature = 0x4D42; // "BM"
constexpr UINT kFileHeaderSize = sizeof(BITMAPFILEHEADER);
constexpr UINT kInfoHeaderSize = sizeof(BITMAPINFOHEADER);
constexpr UINT kMaxColors = 256;
// The colour masks of 16-bit images (5-5-5) and of 32-bit images (8-8-8).
constexpr DWORD kMasks16[3] = {0x7C00, 0x03E0, 0x001F};
// The three masks take the place of the first three colour table entries, four bytes each, so code
// that stores, copies or writes the table handles masks without a case of its own.
constexpr DWORD kMasks32[3] = {0xFF0000, 0x00FF00, 0x0000FF};
// The clipboard's packed image grows in steps of this many bytes, through an archive buffer
// of kArchiveBuffer bytes.
constexpr UINT kPackedGrowth = 66;
constexpr int kArchiveBuffer = 4096;
// Images larger than this on either side are refused when read from a file.
constexpr LONG kLargestSide = 32767;

// RGBQUAD stores blue first, so the arguments, given as red, green, blue, are turned round here.
RGBQUAD Quad(int red, int green, int blue) {
    return RGBQUAD{static_cast<BYTE>(blue), static_cast<BYTE>(green), static_cast<BYTE>(red), 0};
}

// The standard palette: twenty fixed system colours around a 6 x 6 x 6 colour cube and a run
// of greys.
struct StandardPaletteTable {
    RGBQUAD colors[kMaxColors];

    // The parts must fill the table exactly: 10 first colours, 6 x 6 x 6 = 216 cube colours less
    // the 3 skipped, 23 greys and 10 last colours make 10 + 213 + 23 + 10 = 256. There is no
    // bounds check on i, so a colour added to one part has to be taken from another.
    StandardPaletteTable() {
        const int first[10][3] = {{0, 0, 0},       {128, 0, 0},    {0, 128, 0},   {128, 128, 0},
                                  {0, 0, 128},     {128, 0, 128},  {0, 128, 128}, {192, 192, 192},
                                  {192, 220, 192}, {166, 202, 240}};
        const int levels[6] = {0, 44, 86, 135, 192, 255};
        const int greys[23] = {17,  24,  30,  37,  44,  52,  60,  68,  77,  86,  95, 105,
                               114, 125, 146, 157, 168, 180, 204, 216, 229, 242, 255};
        const int last[10][3] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                                 {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                                 {0, 255, 255},   {255, 255, 255}};
        int i = 0;
        for (const auto& c : first)
            colors[i++] = Quad(c[0], c[1], c[2]);
        // Red changes fastest; black, silver and cyan are already among the fixed colours.
        for (int b : levels) {
            for (int g : levels) {
                for (int r : levels) {
                    if ((r == 0 && g == 0 && b == 0) || (r == 192 && g == 192 && b == 192) ||
                        (r == 0 && g == 255 && b == 255))
                        continue;
                    colors[i++] = Quad(r, g, b);
                }
            }
        }
        for (int grey : greys)
            colors[i++] = Quad(grey, grey, grey);
        for (const auto& c : last)
            colors[i++] = Quad(c[0], c[1], c[2]);
    }
};

// The table is built on the first call and shared by every image afterwards.
const StandardPaletteTable& StandardPalette() {
    static const StandardPaletteTable table;
    return table;
}

// The depths that Create and LoadBmpFile accept. Two bits is not among them, although
// NumColorEntries has a count for it.
bool SupportedBitCount(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// A logical palette of the colours (blue, green, red) given.
BOOL CreateLogicalPalette(CPalette& palette, const RGBQUAD* colors, UINT count) {
    // LOGPALETTE already contains one entry, so the block has room for one more than count and
    // stays valid even for a count of 0.
    std::vector<BYTE> memory(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * count);
    auto* logical = reinterpret_cast<LOGPALETTE*>(memory.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(count);
    for (UINT i = 0; i < count; ++i)
        logical->palPalEntry[i] =
            PALETTEENTRY{colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue, 0};
    return palette.CreatePalette(logical);
}

// A name beside the target that no file has yet: the target's name with the tag and a
// number, so that saving never overwrites or removes a file of the user's. Empty when every
// number is taken.
CString UnusedNameBeside(const CString& target, const char16_t* tag) {
    // For a target chart.bmp and the tag .new the first name tried is chart.bmp.new1, then
    // chart.bmp.new2. The name stays in the target's folder, so the later move is a plain rename.
    constexpr int kMostTries = 1000;
    for (int n = 1; n <= kMostTries; ++n) {
        CString name;
        name.Format(u"%s%s%d", static_cast<LPCWSTR>(target), tag, n);
        if (GetFileAttributesW(name) == INVALID_FILE_ATTRIBUTES)
            return name;
    }
    return CString();
}

// Deletes a file that a failed save left behind; its failure changes nothing more.
void RemoveQuietly(const CString& path) {
    DeleteFileW(path);
}

} // namespace

CDibImage::CDibImage() {
    // Reset tests the bitmap handle and the drawing context before it clears them, so these
    // members need their null initial values by the time the constructor body runs.
    Reset();
}

CDibImage::~CDibImage() {
    Reset();
}

// Gives the number of four-byte entries between header and pixels. For 16 and 32 bits these are
// the three colour masks, for 24 bits there are none. A clrUsed within the limit wins: 8 bits with
// 10 used gives 10, while 0 or 300 gives the full 256.
UINT CDibImage::NumColorEntries(int bitCount, UINT clrUsed) {
    UINT count = 0;
    switch (bitCount) {
    case 1:
        count = 2;
        break;
    case 2:
        count = 4;
        break;
    case 4:
        count = 16;
        break;
    case 8:
        count = 256;
        break;
    case 16:
    case 32:
        count = 3;
        break;
    default:
        count = 0;
    }
    if (clrUsed != 0 && clrUsed <= count)
        return clrUsed;
    return count;
}

UINT CDibImage::BytesPerLine(int width, int bitCount) {
    // Rows are padded to whole 32-bit units, as DIBs require. A row of 5 pixels at 24 bits has 120
    // bits: (120 + 31) / 32 = 4 units, so 16 bytes.
    return static_cast<UINT>(((width * bitCount + 31) / 32) * 4);
}

RGBQUAD CDibImage::StandardColor(int index) {
    // The mask wraps the index into the table instead of failing: 256 gives entry 0 and -1 gives
    // entry 255.
    return StandardPalette().colors[index & 0xFF];
}

// Puts the context's first bitmap and palette back before deleting it. GDI does not delete a
// bitmap that is still selected into a context, so this has to come before the image's own objects
// are deleted.
void CDibImage::ReleaseDrawDC() {
    if (!m_drawDC.GetSafeHdc())
        return;
    if (m_hOldBitmap)
        ::SelectObject(m_drawDC, m_hOldBitmap);
    if (m_hOldPalette)
        ::SelectPalette(m_drawDC, m_hOldPalette, FALSE);
    m_hOldBitmap = nullptr;
    m_hOldPalette = nullptr;
    m_drawDC.DeleteDC();
}

void CDibImage::Reset() {
    ReleaseDrawDC();
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    // The pixel memory belongs to the DIB section and went with it, so the pointer is only
    // cleared, not freed. Pointers to the pixels that a caller kept are invalid from here on.
    m_pBits = nullptr;
    m_palette.DeleteObject();
    std::memset(&m_bmi, 0, sizeof(m_bmi));
    m_nUsage = DIB_RGB_COLORS;
    m_nColors = 0;
}

// Makes the section from m_bmi, so header, colours or masks must be filled in before the call. The
// pixel memory is allocated by GDI. After a failure the members may be half set, and both callers
// then run Reset.
BOOL CDibImage::CreateSection(HDC screen) {
    void* bits = nullptr;
    m_hBitmap = ::CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&m_bmi), m_nUsage,
                                   &bits, nullptr, 0);
    m_pBits = bits;
    return m_hBitmap != nullptr && m_pBits != nullptr;
}

// Reads the colours of the DIB section selected into dc by drawing no more than one pixel's worth
// of memory: each index is written into the first pixel and GetPixel tells which colour it shows.
// Returns 0 for a device-dependent bitmap or more than 8 bits, and callers then fall back on
// standard colours.
UINT CDibImage::ReadDibColors(HDC dc, UINT first, UINT count, RGBQUAD* out) {
    DIBSECTION dib{};
    HGDIOBJ bitmap = ::GetCurrentObject(dc, OBJ_BITMAP);
    if (::GetObjectW(bitmap, sizeof(dib), &dib) != static_cast<int>(sizeof(dib)))
        return 0;
    const int bits = dib.dsBmih.biBitCount;
    if (bits > 8 || bits < 1 || !dib.dsBm.bmBits)
        return 0;
    UINT colors = dib.dsBmih.biClrUsed ? dib.dsBmih.biClrUsed : (1u << (dib.dsBm.bmPlanes * bits));
    if (colors > count)
        colors = count;
    // The first byte of the pixel memory belongs to the row stored first: the last row of a
    // bottom-up image.
    auto* firstByte = static_cast<BYTE*>(dib.dsBm.bmBits);
    // The whole byte is kept because at 1 or 4 bits it also holds neighbouring pixels. The index
    // goes into the top bits, which are the leftmost pixel: at 4 bits, a saved 0xA3 and index 5
    // give 0x03 | 0x50 = 0x53. The byte is put back after the loop, so the image is unchanged.
    const BYTE saved = *firstByte;
    const int row = dib.dsBmih.biHeight > 0 ? dib.dsBm.bmHeight - 1 : 0;
    const BYTE keep = static_cast<BYTE>(0xFF >> bits);
    UINT read = 0;
    for (UINT index = first; index < colors; ++index) {
        *firstByte = static_cast<BYTE>((saved & keep) | (index << (8 - bits)));
        const COLORREF c = ::GetPixel(dc, 0, row);
        out[read++] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
    }
    *firstByte = saved;
    return read;
}

BOOL CDibImage::MakeStandardPalette(int count) {
    m_palette.DeleteObject();
    const RGBQUAD* standard = StandardPalette().colors;
    // Two colours are the table's ends, black and white.
    if (count <= 2 && count > 0) {
        const RGBQUAD two[2] = {standard[0], standard[255]};
        return CreateLogicalPalette(m_palette, two, 2);
    }
    // Sixteen colours are the first eight and the last eight of the table, entries 0 to 7 and 248
    // to 255. A count of 0 or above 16 falls through to all 256.
    if (count >= 3 && count <= 16) {
        RGBQUAD sixteen[16];
        for (int i = 0; i < 8; ++i) {
            sixteen[i] = standard[i];
            sixteen[8 + i] = standard[248 + i];
        }
        return CreateLogicalPalette(m_palette, sixteen, 16);
    }
    return CreateLogicalPalette(m_palette, standard, kMaxColors);
}

// Builds m_palette from the colours the section really shows. Both callers run it before
// PrepareDrawDC has selected the bitmap, which matters because GDI allows a bitmap in only one
// context at a time.
BOOL CDibImage::CreatePaletteFromColorTable() {
    m_palette.DeleteObject();
    if (!m_hBitmap)
        return FALSE;
    if (m_nColors == 0)
        return MakeStandardPalette(kMaxColors);
    RGBQUAD colors[kMaxColors] = {};
    UINT read = 0;
    HDC memory = ::CreateCompatibleDC(nullptr);
    if (memory) {
        HGDIOBJ previous = ::SelectObject(memory, m_hBitmap);
        read = ReadDibColors(memory, 0, m_nColors, colors);
        ::SelectObject(memory, previous);
        ::DeleteDC(memory);
    }
    if (read == 0)
        return MakeStandardPalette(static_cast<int>(m_nColors));
    return CreateLogicalPalette(m_palette, colors, read);
}

// Copies the picture through BitBlt rather than reading its bits, so device-dependent bitmaps work
// as well. The source stays the caller's and must not be selected into another context, or
// SelectObject fails and the image ends up empty. The new section has a positive height, so its
// rows are stored bottom up.
BOOL CDibImage::CreateFromBitmap(HBITMAP bitmap, CPalette* palette) {
    Reset();
    BITMAP description{};
    if (!bitmap || ::GetObjectW(bitmap, sizeof(description), &description) == 0)
        return FALSE;
    const LONG width = description.bmWidth;
    const LONG height = description.bmHeight < 0 ? -description.bmHeight : description.bmHeight;
    const int bits = description.bmBitsPixel;

    HDC screen = ::GetDC(nullptr);
    m_nColors = NumColorEntries(bits, 0);
    BITMAPINFOHEADER& h = m_bmi.header;
    h.biSize = kInfoHeaderSize;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    h.biCompression = bits == 16 || bits == 32 ? BI_BITFIELDS : BI_RGB;
    h.biSizeImage = BytesPerLine(width, bits) * static_cast<UINT>(height);

    if (m_nColors != 0) {
        if (bits == 16 || bits == 32) {
            std::memcpy(m_bmi.colors, bits == 16 ? kMasks16 : kMasks32, sizeof(kMasks16));
        } else {
            UINT read = 0;
            HDC source = ::CreateCompatibleDC(screen);
            if (source) {
                HGDIOBJ previous = ::SelectObject(source, bitmap);
                read = ReadDibColors(source, 0, m_nColors, m_bmi.colors);
                ::SelectObject(source, previous);
                ::DeleteDC(source);
            }
            // A device-dependent bitmap, such as LoadBitmapW returns, has no colour table to read,
            // so the standard colours stand in.
            if (read == 0) {
                for (UINT i = 0; i < m_nColors && i < kMaxColors; ++i)
                    m_bmi.colors[i] = StandardColor(static_cast<int>(i));
            }
        }
    }
    if (palette && palette->GetSafeHandle()) {
        PALETTEENTRY entries[kMaxColors] = {};
        const UINT count = palette->GetPaletteEntries(0, kMaxColors, entries);
        for (UINT i = 0; i < count; ++i)
            m_bmi.colors[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
        SetPaletteFrom(palette);
    }

    BOOL ok = CreateSection(screen);
    // A palette that was passed in has already been taken over by SetPaletteFrom; only without one
    // is it derived from the section.
    if (ok && !(palette && palette->GetSafeHandle()))
        CreatePaletteFromColorTable();
    if (ok) {
        HDC from = ::CreateCompatibleDC(screen);
        HDC to = ::CreateCompatibleDC(screen);
        ok = from && to;
        if (ok) {
            // Both contexts get the same palette, so that source and destination pixels are
            // matched against the same colours on a palette device.
            HPALETTE held = static_cast<HPALETTE>(m_palette.GetSafeHandle());
            if (held) {
                ::SelectPalette(from, held, FALSE);
                ::RealizePalette(from);
                ::SelectPalette(to, held, FALSE);
                ::RealizePalette(to);
            }
            HGDIOBJ previousFrom = ::SelectObject(from, bitmap);
            HGDIOBJ previousTo = ::SelectObject(to, m_hBitmap);
            ok = previousFrom && previousTo &&
                 ::BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY);
            ::SelectObject(from, previousFrom);
            ::SelectObject(to, previousTo);
            // The stock palette goes back in so that m_palette is no longer selected anywhere and
            // can be deleted later.
            if (held) {
                HPALETTE standard = static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE));
                ::SelectPalette(from, standard, FALSE);
                ::SelectPalette(to, standard, FALSE);
            }
        }
        if (from)
            ::DeleteDC(from);
        if (to)
            ::DeleteDC(to);
    }
    ::ReleaseDC(nullptr, screen);
    if (!ok)
        Reset();
    return ok;
}

UINT CDibImage::PackedSize() const {
    // The size of the block that CopyToClipboard writes, without a file header. An image of 10 x
    // 10 pixels at 8 bits needs 40 + 4 x 256 + 12 x 10 = 1184 bytes.
    return kInfoHeaderSize + 4 * m_nColors + m_bmi.header.biSizeImage;
}

// Writes the whole image to a new file beside the target and renames it only when it is complete,
// so a full disk or a failed write leaves the existing file as it was.
BOOL CDibImage::SaveBmpFile(LPCWSTR path) {
    if (!path || !m_hBitmap)
        return FALSE;
    const CString target(path);
    // A folder or a read-only file is not replaced.
    const DWORD attributes = GetFileAttributesW(target);
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        return FALSE;

    BITMAPFILEHEADER file{};
    file.bfType = kBmpSignature;
    // Pixels start right after the table: at 14 + 40 + 1024 = 1078 for 256 colours, at 54 for 24
    // bits, and at 66 for 16 or 32 bits with their three masks.
    file.bfOffBits = kFileHeaderSize + kInfoHeaderSize + 4 * m_nColors;
    file.bfSize = file.bfOffBits + m_bmi.header.biSizeImage;

    const CString fresh = UnusedNameBeside(target, u".new");
    CFile out;
    if (fresh.IsEmpty() ||
        !out.Open(fresh, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
        return FALSE;
    bool written = false;
    try {
        out.Write(&file, kFileHeaderSize);
        out.Write(&m_bmi.header, kInfoHeaderSize);
        if (m_nColors != 0)
            out.Write(m_bmi.colors, 4 * m_nColors);
        out.Write(m_pBits, m_bmi.header.biSizeImage);
        // Closing belongs inside the try block, since an error on the last flush also means the
        // file is not complete.
        out.Close();
        written = true;
    } catch (CException* e) {
        e->Delete();
        // Abort closes the file without throwing. It was opened exclusively, so it has to be
        // closed before RemoveQuietly can delete it.
        out.Abort();
    }
    if (!written) {
        RemoveQuietly(fresh);
        return FALSE;
    }

    // The new file takes the target's name; the old target steps aside until it has.
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (MoveFileW(fresh, target))
            return TRUE;
        RemoveQuietly(fresh);
        return FALSE;
    }
    // MoveFileW does not replace an existing file, which is why the target is first renamed to a
    // free .old name.
    const CString old = UnusedNameBeside(target, u".old");
    if (old.IsEmpty() || !MoveFileW(target, old)) {
        RemoveQuietly(fresh);
        return FALSE;
    }
    if (!MoveFileW(fresh, target)) {
        // The second rename failed, so the old file gets its name back before the new one is
        // dropped.
        MoveFileW(old, target);
        RemoveQuietly(fresh);
        return FALSE;
    }
    // The save has succeeded by now; if the old file cannot be deleted it stays behind under its
    // .old name and the result is still TRUE.
    RemoveQuietly(old);
    return TRUE;
}

// Puts header, colours or masks, and pixels in one block, the layout of CF_DIB, which is a BMP
// file without its file header.
BOOL CDibImage::CopyToClipboard() {
    if (!m_hBitmap)
        return FALSE;
    CMemFile memory(kPackedGrowth);
    BYTE* packed = nullptr;
    UINT size = 0;
    try {
        CArchive archive(&memory, CArchive::store, kArchiveBuffer);
        archive.Write(&m_bmi.header, kInfoHeaderSize);
        if (m_nColors != 0)
            archive.Write(m_bmi.colors, 4 * m_nColors);
        archive.Write(m_pBits, m_bmi.header.biSizeImage);
        // The archive holds back up to its buffer size, so it must be closed before the length is
        // taken and the memory detached.
        archive.Close();
        size = static_cast<UINT>(memory.GetLength());
        // After Detach the block is no longer the file object's, so it is freed by hand below,
        // whether or not the clipboard block could be made.
        packed = memory.Detach();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    if (!packed)
        return FALSE;
    // The clipboard takes memory blocks of the platform's allocator.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block) {
        std::memcpy(GlobalLock(block), packed, size);
        GlobalUnlock(block);
    }
    std::free(packed);
    if (!block)
        return FALSE;
    // Until SetClipboardData succeeds the block is still ours, so each failure on the way frees
    // it.
    if (!OpenClipboard(nullptr)) {
        GlobalFree(block);
        return FALSE;
    }
    EmptyClipboard();
    // From here the block is the clipboard's, unless it refuses it.
    if (!SetClipboardData(CF_DIB, block)) {
        GlobalFree(block);
        CloseClipboard();
        return FALSE;
    }
    CloseClipboard();
    return TRUE;
}

// Takes a header that is directly followed in memory by its colour table, or by three masks at 16
// and 32 bits, plus the pixels. Because Reset runs first, neither pointer may lead into this
// image's own header or pixels.
BOOL CDibImage::Create(const BITMAPINFOHEADER* header, const void* bits) {
    Reset();
    if (!header || !bits || header->biSize != kInfoHeaderSize || header->biWidth <= 0 ||
        header->biHeight == 0 || header->biPlanes != 1 || !SupportedBitCount(header->biBitCount))
        return FALSE;
    const int bitCount = header->biBitCount;
    const UINT limit = NumColorEntries(bitCount, 0);
    // A larger count would promise more colours than the depth can address, and more than the
    // table holds at 8 bits.
    if (bitCount <= 8 && header->biClrUsed > limit)
        return FALSE;
    m_bmi.header = *header;
    m_nColors = NumColorEntries(bitCount, bitCount <= 8 ? header->biClrUsed : 0);
    const LONG rows = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    // The size is worked out anew because a header may carry 0 or another value there, and the
    // copy below, saving and the clipboard all rely on it. Pixels must supply at least this many
    // bytes.
    m_bmi.header.biSizeImage = BytesPerLine(header->biWidth, bitCount) * static_cast<UINT>(rows);
    if (m_nColors != 0)
        std::memcpy(m_bmi.colors, header + 1, 4 * m_nColors);
    HDC screen = ::GetDC(nullptr);
    const BOOL ok = CreateSection(screen);
    ::ReleaseDC(nullptr, screen);
    if (!ok) {
        Reset();
        return FALSE;
    }
    std::memcpy(m_pBits, bits, m_bmi.header.biSizeImage);
    CreatePaletteFromColorTable();
    return TRUE;
}

BOOL CDibImage::LoadBmpFile(LPCWSTR path) {
    Reset();
    if (!path)
        return FALSE;
    std::vector<BYTE> bytes;
    try {
        CFile in;
        if (!in.Open(path, CFile::modeRead | CFile::shareDenyWrite))
            return FALSE;
        const ULONGLONG length = in.GetLength();
        // At least 14 + 40 = 54 bytes are needed for the two headers copied below, and the upper
        // limit keeps the length within the UINT that Read takes.
        if (length < kFileHeaderSize + kInfoHeaderSize || length > 0x7FFFFFFF)
            return FALSE;
        bytes.resize(static_cast<size_t>(length));
        if (in.Read(bytes.data(), static_cast<UINT>(length)) != length)
            return FALSE;
        in.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    std::memcpy(&file, bytes.data(), kFileHeaderSize);
    std::memcpy(&header, bytes.data() + kFileHeaderSize, kInfoHeaderSize);
    // Run-length compressed files are refused, as are the other header sizes. The side limit also
    // keeps the 32-bit arithmetic in range: 32767 pixels at 32 bits make 131068 bytes a row, and
    // 32767 such rows make 4,294,705,156 bytes, just below 2 to the power of 32.
    if (file.bfType != kBmpSignature || header.biSize != kInfoHeaderSize || header.biWidth <= 0 ||
        header.biWidth > kLargestSide || header.biHeight == 0 || header.biHeight > kLargestSide ||
        header.biHeight < -kLargestSide || !SupportedBitCount(header.biBitCount) ||
        (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS))
        return FALSE;
    const int bitCount = header.biBitCount;
    if (bitCount <= 8 && header.biClrUsed > NumColorEntries(bitCount, 0))
        return FALSE;
    // Masks are stored only with bit fields; 16 and 32-bit images without them take the
    // standard masks.
    const bool masksStored = header.biCompression == BI_BITFIELDS;
    const UINT colors = bitCount > 8 && !masksStored
                            ? 0
                            : NumColorEntries(bitCount, bitCount <= 8 ? header.biClrUsed : 0);
    const LONG rows = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    const unsigned long long image =
        static_cast<unsigned long long>(BytesPerLine(header.biWidth, bitCount)) * rows;
    const unsigned long long tableEnd = kFileHeaderSize + kInfoHeaderSize + 4ull * colors;
    // The order of the tests matters: the offset is known to lie within the file before it is
    // subtracted from the size, so the unsigned difference cannot wrap. A gap between table and
    // pixels is allowed.
    if (file.bfOffBits < tableEnd || file.bfOffBits > bytes.size() ||
        image > bytes.size() - file.bfOffBits)
        return FALSE;
    // The header with its colour table (or masks) in front of it, as Create reads them.
    HeaderAndColors packed{};
    packed.header = header;
    std::memcpy(packed.colors, bytes.data() + kFileHeaderSize + kInfoHeaderSize, 4 * colors);
    if (bitCount <= 8)
        packed.header.biCompression = BI_RGB;
    // Create expects masks at these depths, so an image without stored ones is turned into a bit
    // field image with the standard masks.
    if ((bitCount == 16 || bitCount == 32) && !masksStored) {
        packed.header.biCompression = BI_BITFIELDS;
        std::memcpy(packed.colors, bitCount == 16 ? kMasks16 : kMasks32, sizeof(kMasks16));
    }
    return Create(&packed.header, bytes.data() + file.bfOffBits);
}

BOOL CDibImage::LoadFromResource(HINSTANCE instance, UINT id) {
    HBITMAP bitmap = ::LoadBitmapW(instance, MAKEINTRESOURCEW(id));
    if (!bitmap) {
        Reset();
        return FALSE;
    }
    // The pixels are copied into the section, so the loaded bitmap is deleted whatever the
    // outcome.
    const BOOL ok = CreateFromBitmap(bitmap, nullptr);
    ::DeleteObject(bitmap);
    return ok;
}

// Makes an independent section with its own pixels. The palette is rebuilt from the colour table,
// so one that SetPaletteFrom gave the other image is not carried over. Copying an image onto
// itself changes nothing, and copying an empty one empties this one.
BOOL CDibImage::CopyFrom(const CDibImage& other) {
    if (&other == this)
        return TRUE;
    if (!other.m_hBitmap) {
        Reset();
        return FALSE;
    }
    HeaderAndColors copy = other.m_bmi;
    return Create(&copy.header, other.m_pBits);
}

BOOL CDibImage::SetColorTable(UINT first, UINT count, const RGBQUAD* colors) {
    if (!m_hBitmap || !colors || m_bmi.header.biBitCount > 8 || first >= m_nColors)
        return FALSE;
    // The earlier test that first is below m_nColors keeps this subtraction from wrapping. With 16
    // colours, first 10 and count 10, six entries are changed.
    if (count > m_nColors - first)
        count = m_nColors - first;
    // Table and pixels are both copied out because Create resets the image before it reads them.
    // Afterwards the pixel memory lies elsewhere, so callers must fetch the pointer again.
    HeaderAndColors changed = m_bmi;
    std::memcpy(changed.colors + first, colors, 4 * count);
    // The DIB section takes its colours when it is made: it is made again with the new table.
    std::vector<BYTE> pixels(Bits(), Bits() + m_bmi.header.biSizeImage);
    return Create(&changed.header, pixels.data());
}

// Replaces only the logical palette used for drawing; the colour table and the pixels stay as they
// are. The entries are copied, so the caller keeps its own palette object.
BOOL CDibImage::SetPaletteFrom(CPalette* palette) {
    if (!palette || !palette->GetSafeHandle())
        return FALSE;
    PALETTEENTRY entries[kMaxColors] = {};
    const UINT count = palette->GetPaletteEntries(0, kMaxColors, entries);
    if (count == 0)
        return FALSE;
    RGBQUAD colors[kMaxColors];
    for (UINT i = 0; i < count; ++i)
        colors[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
    m_palette.DeleteObject();
    return CreateLogicalPalette(m_palette, colors, count);
}

// Makes the drawing context once and keeps it for later draws, so a repeated call returns at once.
// The bitmap stays selected into it until ReleaseDrawDC.
BOOL CDibImage::PrepareDrawDC() {
    if (!m_hBitmap)
        return FALSE;
    if (m_drawDC.GetSafeHdc())
        return TRUE;
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (!dc || !m_drawDC.Attach(dc)) {
        if (dc)
            ::DeleteDC(dc);
        return FALSE;
    }
    // The previous objects are remembered because ReleaseDrawDC has to select them back.
    m_hOldBitmap = static_cast<HBITMAP>(::SelectObject(dc, m_hBitmap));
    if (m_palette.GetSafeHandle())
        m_hOldPalette =
            ::SelectPalette(dc, static_cast<HPALETTE>(m_palette.GetSafeHandle()), FALSE);
    return m_hOldBitmap != nullptr;
}

// Draws at the image's own size. A top-down image has a negative height, so its sign is removed;
// an empty image fails in PrepareDrawDC.
BOOL CDibImage::Draw(HDC dc, int x, int y) {
    return StretchDraw(dc, x, y, m_bmi.header.biWidth,
                       m_bmi.header.biHeight < 0 ? -m_bmi.header.biHeight : m_bmi.header.biHeight);
}

BOOL CDibImage::StretchDraw(HDC dc, int x, int y, int width, int height) {
    if (!dc || !PrepareDrawDC())
        return FALSE;
    // On a palette device the image's colours are realised first.
    HPALETTE previous = nullptr;
    const bool palette =
        m_palette.GetSafeHandle() && (::GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0;
    if (palette) {
        previous = ::SelectPalette(dc, static_cast<HPALETTE>(m_palette.GetSafeHandle()), FALSE);
        ::RealizePalette(dc);
    }
    const LONG rows = m_bmi.header.biHeight < 0 ? -m_bmi.header.biHeight : m_bmi.header.biHeight;
    // When the size changes, the result depends on the stretch mode set on the target context,
    // which is left as the caller set it.
    const BOOL ok =
        ::StretchBlt(dc, x, y, width, height, m_drawDC, 0, 0, m_bmi.header.biWidth, rows, SRCCOPY);
    if (palette)
        ::SelectPalette(dc, previous, FALSE);
    return ok;
}
