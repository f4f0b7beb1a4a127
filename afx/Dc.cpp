// Device context and drawing object wrappers, with the per-thread maps that give each
// handle one wrapper.
#include "afx/Dc.h"

#include "afx/App.h"

#include "afx/FrameworkState.h"
#include "afx/Wnd.h"

#include <typeinfo>

namespace {

// The wrapper of a drawing object: the permanent one when attached on this thread and of the
// wanted kind, else a temporary one.
template <class T> T* GdiFromHandle(HGDIOBJ object) {
    if (!object)
        return nullptr;
    auto& state = afx::CurrentThreadState();
    auto permanent = state.permanentGdi.find(object);
    if (permanent != state.permanentGdi.end()) {
        if (auto* typed = dynamic_cast<T*>(permanent->second))
            return typed;
    }
    auto& slot = state.tempGdi[{object, &typeid(T)}];
    if (!slot) {
        auto wrapper = std::make_unique<T>();
        wrapper->m_hObject = object;
        slot = std::move(wrapper);
    }
    return static_cast<T*>(slot.get());
}

} // namespace

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CGdiObject::~CGdiObject() {
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) {
    return GdiFromHandle<CGdiObject>(object);
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (!object || m_hObject)
        return FALSE;
    m_hObject = object;
    afx::CurrentThreadState().permanentGdi[object] = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ object = std::exchange(m_hObject, nullptr);
    if (object) {
        auto& permanent = afx::CurrentThreadState().permanentGdi;
        auto it = permanent.find(object);
        if (it != permanent.end() && it->second == this)
            permanent.erase(it);
    }
    return object;
}

BOOL CGdiObject::DeleteObject() {
    HGDIOBJ object = Detach();
    return object ? ::DeleteObject(object) : FALSE;
}

int CGdiObject::GetObject(int count, LPVOID buffer) const {
    return ::GetObjectW(m_hObject, count, buffer);
}

BOOL CGdiObject::CreateStockObject(int index) {
    // Stock objects are shared: the wrapper keeps one without owning it.
    HGDIOBJ object = ::GetStockObject(index);
    if (!object)
        return FALSE;
    m_hObject = object;
    return TRUE;
}

CPen* CPen::FromHandle(HPEN pen) {
    return GdiFromHandle<CPen>(pen);
}
BOOL CPen::CreatePen(int style, int width, COLORREF colour) {
    return Attach(::CreatePen(style, width, colour));
}
BOOL CPen::CreatePenIndirect(const LOGPEN* pen) {
    return Attach(::CreatePenIndirect(pen));
}

CBrush* CBrush::FromHandle(HBRUSH brush) {
    return GdiFromHandle<CBrush>(brush);
}
BOOL CBrush::CreateSolidBrush(COLORREF colour) {
    return Attach(::CreateSolidBrush(colour));
}
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
    return bitmap ? Attach(::CreatePatternBrush(*bitmap)) : FALSE;
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush) {
    return Attach(::CreateBrushIndirect(brush));
}
BOOL CBrush::CreateSysColorBrush(int index) {
    return Attach(::CreateSolidBrush(::GetSysColor(index)));
}

CFont* CFont::FromHandle(HFONT font) {
    return GdiFromHandle<CFont>(font);
}
BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
    return Attach(::CreateFontIndirectW(font));
}
BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc) {
    HDC measure = dc ? dc->m_hAttribDC : ::GetDC(nullptr);
    int dotsPerInch = ::GetDeviceCaps(measure, LOGPIXELSY);
    if (!dc)
        ::ReleaseDC(nullptr, measure);
    LOGFONT font{};
    // Rounded to the nearest pixel; a negative height asks for the character height.
    font.lfHeight = -((pointSize * dotsPerInch + 360) / 720);
    font.lfWeight = FW_NORMAL;
    for (int i = 0; faceName && faceName[i] && i < LF_FACESIZE - 1; ++i)
        font.lfFaceName[i] = faceName[i];
    return CreateFontIndirect(&font);
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                       BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName) {
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfStrikeOut = strikeOut;
    font.lfCharSet = charSet;
    font.lfOutPrecision = outPrecision;
    font.lfClipPrecision = clipPrecision;
    font.lfQuality = quality;
    font.lfPitchAndFamily = pitchAndFamily;
    for (int i = 0; faceName && faceName[i] && i < LF_FACESIZE - 1; ++i)
        font.lfFaceName[i] = faceName[i];
    return CreateFontIndirect(&font);
}

CBitmap* CBitmap::FromHandle(HBITMAP bitmap) {
    return GdiFromHandle<CBitmap>(bitmap);
}
BOOL CBitmap::LoadBitmap(UINT id) {
    return LoadBitmap(MAKEINTRESOURCEW(id));
}
BOOL CBitmap::LoadBitmap(LPCTSTR name) {
    return Attach(::LoadBitmapW(AfxGetResourceHandle(), name));
}
BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                           const void* bits) {
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

CPalette* CPalette::FromHandle(HPALETTE palette) {
    return GdiFromHandle<CPalette>(palette);
}
BOOL CPalette::CreatePalette(const LOGPALETTE* palette) {
    return Attach(::CreatePalette(palette));
}
UINT CPalette::GetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY entries) const {
    return ::GetPaletteEntries(*this, start, count, entries);
}
UINT CPalette::SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries) {
    return ::SetPaletteEntries(*this, start, count, entries);
}

CDC::~CDC() {
    if (m_bCreated) {
        DeleteDC();
        return;
    }
    Detach();
}

CDC* CDC::FromHandle(HDC dc) {
    if (!dc)
        return nullptr;
    auto& state = afx::CurrentThreadState();
    auto permanent = state.permanentDCs.find(dc);
    if (permanent != state.permanentDCs.end())
        return permanent->second;
    auto& slot = state.tempDCs[dc];
    if (!slot) {
        slot = std::make_unique<CDC>();
        slot->m_hDC = dc;
        slot->m_hAttribDC = dc;
    }
    return slot.get();
}

BOOL CDC::Attach(HDC dc) {
    if (!dc || m_hDC)
        return FALSE;
    m_hDC = dc;
    m_hAttribDC = dc;
    afx::CurrentThreadState().permanentDCs[dc] = this;
    return TRUE;
}

HDC CDC::Detach() {
    HDC dc = std::exchange(m_hDC, nullptr);
    m_hAttribDC = nullptr;
    if (dc) {
        auto& permanent = afx::CurrentThreadState().permanentDCs;
        auto it = permanent.find(dc);
        if (it != permanent.end() && it->second == this)
            permanent.erase(it);
    }
    return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    if (!Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)))
        return FALSE;
    m_bCreated = true;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    HDC dc = Detach();
    m_bCreated = false;
    return dc ? ::DeleteDC(dc) : FALSE;
}

CPen* CDC::SelectObject(CPen* pen) {
    return CPen::FromHandle(
        static_cast<HPEN>(::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr)));
}
CBrush* CDC::SelectObject(CBrush* brush) {
    return CBrush::FromHandle(
        static_cast<HBRUSH>(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}
CFont* CDC::SelectObject(CFont* font) {
    return CFont::FromHandle(
        static_cast<HFONT>(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return CBitmap::FromHandle(
        static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr)));
}
CGdiObject* CDC::SelectObject(CGdiObject* object) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object ? object->m_hObject : nullptr));
}
CGdiObject* CDC::SelectStockObject(int index) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}
CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground) {
    return CPalette::FromHandle(::SelectPalette(
        m_hDC, palette ? static_cast<HPALETTE>(*palette) : nullptr, forceBackground));
}
CFont* CDC::GetCurrentFont() const {
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}
CBitmap* CDC::GetCurrentBitmap() const {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

CPoint CDC::MoveTo(int x, int y) {
    POINT previous{};
    ::MoveToEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
    COLORREF old = ::SetBkColor(m_hDC, colour);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
    CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, colour);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft,
               bottomRight);
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
    SIZE size{};
    ::GetTextExtentPoint32W(m_hDC, text, count, &size);
    return CSize(size);
}

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(CWnd::SafeHwnd(window)) {
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(CWnd* window) : m_hWnd(CWnd::SafeHwnd(window)) {
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC() {
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* window) : m_hWnd(CWnd::SafeHwnd(window)) {
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC() {
    ::ReleaseDC(m_hWnd, Detach());
}
