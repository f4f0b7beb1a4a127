// The text calls of device contexts: fonts selected into a context, measuring, TextOutW,
// ExtTextOutW and DrawTextW. Faces measure and render; this file places their runs, paints
// them in the context's colours and clips them.
#include "platform/gdi/FontFace.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/TextLayout.h"
#include "platform/kernel/Errors.h"

#include <algorithm>

namespace hh::gdi {

static std::shared_ptr<const FontFace> FaceOf(FontObject& font) {
    if (font.face)
        return font.face;
    const LOGFONTW& lf = font.font;
    FontSpec spec;
    spec.height = lf.lfHeight;
    spec.width = lf.lfWidth;
    spec.weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
    spec.escapement = lf.lfEscapement;
    spec.italic = lf.lfItalic != 0;
    spec.underline = lf.lfUnderline != 0;
    size_t length = 0;
    while (length < LF_FACESIZE && lf.lfFaceName[length])
        ++length;
    spec.faceName.assign(lf.lfFaceName, length);
    font.face = FontFace::For(spec);
    return font.face;
}

static std::shared_ptr<const FontFace> FaceOf(const DeviceContext& dc) {
    auto* font = static_cast<FontObject*>(dc.state.font.get());
    if (!font)
        font = static_cast<FontObject*>(StockObject(SYSTEM_FONT).get());
    return FaceOf(*font);
}

static int LengthOf(const WCHAR* text, int length) {
    if (length >= 0)
        return length;
    int n = 0;
    while (text[n])
        ++n;
    return n;
}

// Paints a rendered run with its mask's top-left corner at (left, top) in surface
// coordinates: the cell in the background colour when opaque, the ink in the text colour.
static void PaintRun(DeviceContext& dc, const GlyphRun& run, int left, int top, bool opaque,
                     const std::vector<RECT>* clip) {
    Rasteriser rasteriser(*dc.surface, clip);
    Surface& s = *dc.surface;
    if (opaque) {
        Paint background;
        background.kind = Paint::Kind::Solid;
        background.raw = s.RawFromColour(dc.state.bkColour);
        rasteriser.FillRect(RECT{left, top, left + run.width, top + run.height}, background);
    }
    Paint ink;
    ink.kind = Paint::Kind::Solid;
    ink.raw = s.RawFromColour(dc.state.textColour);
    for (int y = 0; y < run.height; ++y) {
        int x = 0;
        while (x < run.width) {
            if (!run.At(x, y)) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < run.width && run.At(end, y))
                ++end;
            rasteriser.FillSpan(top + y, left + x, left + end, ink);
            x = end;
        }
    }
}

// The clip list of a context narrowed to one rectangle (surface coordinates).
static std::vector<RECT> ClipTo(const DeviceContext& dc, const RECT& rect) {
    std::vector<RECT> out;
    if (!dc.clipped) {
        out.push_back(rect);
        return out;
    }
    for (const RECT& r : dc.clipRects) {
        RECT piece = IntersectRects(r, rect);
        if (!RectEmpty(piece))
            out.push_back(piece);
    }
    return out;
}

// Draws count characters with the text's reference point at (x, y) in context coordinates,
// placed by the alignment flags; returns the run's advance in device coordinates.
static POINT DrawString(DeviceContext& dc, const FontFace& face, const WCHAR* text, int count,
                        int x, int y, UINT align, const std::vector<RECT>* clip) {
    GlyphRun run = face.RenderString(text, count);
    const int width = face.MeasureString(text, count);
    int along = 0, across = 0;
    if ((align & TA_CENTER) == TA_CENTER)
        along = -width / 2;
    else if ((align & TA_CENTER) == TA_RIGHT)
        along = -width;
    const bool baseline = (align & TA_BASELINE) == TA_BASELINE;
    if (!baseline && (align & TA_BOTTOM))
        across = -face.Metrics().height;
    int dx = 0, dy = 0;
    face.TurnOffset(along, across, dx, dy);
    POINT ref = ToSurface(dc, x + dx, y + dy);
    int left = ref.x - (baseline ? run.baselineX : run.originX);
    int top = ref.y - (baseline ? run.baselineY : run.originY);
    PaintRun(dc, run, left, top, dc.state.bkMode == OPAQUE, clip);
    return POINT{run.advanceX, run.advanceY};
}

} // namespace hh::gdi

using namespace hh::gdi;

BOOL GetTextExtentPoint32W(HDC dcHandle, LPCWSTR text, int length, LPSIZE size) {
    if (!text || !size || length < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(GdiLock());
    auto dc = LookupDc(dcHandle);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    auto face = FaceOf(*dc);
    size->cx = face->MeasureString(text, length);
    size->cy = face->Metrics().height;
    return TRUE;
}

BOOL GetTextExtentExPointW(HDC dcHandle, LPCWSTR text, int length, int maxExtent, LPINT fit,
                           LPINT extents, LPSIZE size) {
    if (!text || length < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(GdiLock());
    auto dc = LookupDc(dcHandle);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    auto face = FaceOf(*dc);
    std::vector<int> partial;
    int total = face->PartialExtents(text, length, partial);
    if (fit) {
        int n = 0;
        while (n < length && partial[static_cast<size_t>(n)] <= maxExtent)
            ++n;
        *fit = n;
    }
    if (extents)
        std::copy(partial.begin(), partial.end(), extents);
    if (size) {
        size->cx = total;
        size->cy = face->Metrics().height;
    }
    return TRUE;
}

BOOL GetTextMetricsW(HDC dcHandle, LPTEXTMETRICW metrics) {
    if (!metrics) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(GdiLock());
    auto dc = LookupDc(dcHandle);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const FontMetrics& m = FaceOf(*dc)->Metrics();
    *metrics = TEXTMETRICW{};
    metrics->tmHeight = m.height;
    metrics->tmAscent = m.ascent;
    metrics->tmDescent = m.descent;
    metrics->tmInternalLeading = m.internalLeading;
    metrics->tmExternalLeading = m.externalLeading;
    metrics->tmAveCharWidth = m.aveCharWidth;
    metrics->tmMaxCharWidth = m.maxCharWidth;
    metrics->tmWeight = m.weight;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = u' ';
    metrics->tmLastChar = 0xFFFC;
    metrics->tmDefaultChar = u'?';
    metrics->tmBreakChar = u' ';
    metrics->tmItalic = m.italic ? 1 : 0;
    metrics->tmUnderlined = m.underline ? 1 : 0;
    // Variable pitch, outline font, of the sans-serif family.
    metrics->tmPitchAndFamily = 0x01 | 0x02 | 0x04 | FF_SWISS;
    metrics->tmCharSet = ANSI_CHARSET;
    return TRUE;
}

BOOL ExtTextOutW(HDC dcHandle, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
                 UINT length, const INT* dx) {
    std::lock_guard lock(GdiLock());
    auto dc = LookupDc(dcHandle);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (length > 0 && !text) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<RECT> clipped;
    const std::vector<RECT>* clip = dc->Clip();
    if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
        RECT r = ToSurface(*dc, NormaliseRect(*rect));
        if (options & ETO_OPAQUE) {
            Rasteriser rasteriser(*dc->surface, clip);
            Paint background;
            background.kind = Paint::Kind::Solid;
            background.raw = dc->surface->RawFromColour(dc->state.bkColour);
            rasteriser.FillRect(r, background);
        }
        if (options & ETO_CLIPPED) {
            clipped = ClipTo(*dc, r);
            clip = &clipped;
        }
    }
    if (length == 0)
        return TRUE;
    auto face = FaceOf(*dc);
    const UINT align = dc->state.textAlign;
    if (align & TA_UPDATECP) {
        x = dc->state.position.x;
        y = dc->state.position.y;
    }
    const int count = static_cast<int>(length);
    POINT advance{0, 0};
    if (!dx) {
        advance = DrawString(*dc, *face, text, count, x, y, align & ~TA_UPDATECP, clip);
    } else {
        // Given advances place each character on its own; alignment uses their sum.
        int total = 0;
        for (int i = 0; i < count; ++i)
            total += dx[i];
        int along = 0;
        if ((align & TA_CENTER) == TA_CENTER)
            along = -total / 2;
        else if ((align & TA_CENTER) == TA_RIGHT)
            along = -total;
        int offset = along;
        for (int i = 0; i < count; ++i) {
            int ox = 0, oy = 0;
            face->TurnOffset(offset, 0, ox, oy);
            DrawString(*dc, *face, text + i, 1, x + ox, y + oy, align & ~(TA_UPDATECP | TA_CENTER),
                       clip);
            offset += dx[i];
        }
        face->TurnOffset(total, 0, advance.x, advance.y);
    }
    if (align & TA_UPDATECP) {
        // The current position moves to the end of the text drawn from it.
        dc->state.position = POINT{x + advance.x, y + advance.y};
    }
    return TRUE;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int length) {
    if (length < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}

int DrawTextW(HDC dcHandle, LPCWSTR text, int length, LPRECT rect, UINT format) {
    if (!text || !rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard lock(GdiLock());
    auto dc = LookupDc(dcHandle);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    auto face = FaceOf(*dc);
    const int count = LengthOf(text, length);
    const FontMetrics& metrics = face->Metrics();
    TextLayoutFont font;
    font.measure = [&](const char16_t* t, int n) { return face->MeasureString(t, n); };
    font.lineHeight = metrics.height;
    font.externalLeading = metrics.externalLeading;
    font.aveCharWidth = metrics.aveCharWidth;

    // DrawTextW knows nothing of turned fonts: it places each line as it would place unturned
    // text and draws it from the line's top-left point, about which a turned font turns it
    // (upward text bottom-aligned in a rectangle runs up from one line height above its
    // bottom, with its body right of the left edge).
    TextLayoutResult layout = LayOutText(text, count, *rect, format, font);
    if (format & DT_CALCRECT) {
        *rect = layout.rect;
        return layout.height;
    }
    std::vector<RECT> clipped;
    const std::vector<RECT>* clip = dc->Clip();
    if (layout.clip) {
        clipped = ClipTo(*dc, ToSurface(*dc, layout.rect));
        clip = &clipped;
    }
    for (const TextRun& run : layout.runs) {
        const int n = static_cast<int>(run.text.size());
        if (n > 0)
            DrawString(*dc, *face, run.text.data(), n, run.x, run.y, TA_LEFT | TA_TOP, clip);
        if (run.underlineIndex < 0 || run.underlineIndex >= n)
            continue;
        // The character a prefix marks is underlined one pixel below the baseline, along the
        // text whichever way it runs.
        const int along = face->MeasureString(run.text.data(), run.underlineIndex);
        const int length = face->Advance(run.text[static_cast<size_t>(run.underlineIndex)]);
        const int across = metrics.ascent + 1;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        face->TurnOffset(along, across, x1, y1);
        face->TurnOffset(along + length, across + 1, x2, y2);
        Rasteriser rasteriser(*dc->surface, clip);
        Paint ink;
        ink.kind = Paint::Kind::Solid;
        ink.raw = dc->surface->RawFromColour(dc->state.textColour);
        const RECT line = NormaliseRect(RECT{run.x + x1, run.y + y1, run.x + x2, run.y + y2});
        rasteriser.FillRect(ToSurface(*dc, line), ink);
    }
    return layout.height;
}
