#include "chart/app/EntryEdit.h"

namespace {

constexpr UINT kBackspace = 8;
constexpr UINT kSpace = 32;
constexpr int kReferenceDigitReach = 3;

bool IsDigit(WCHAR c) {
    return c >= u'0' && c <= u'9';
}

// Sets the input panel's flags; those read first are kept when keep is true.
void SetPanelFlags(DWORD added, bool keep) {
    SIPINFO info{};
    info.cbSize = sizeof(SIPINFO);
    if (!::SHSipInfo(SPI_GETSIPINFO, 0, &info, 0))
        return;
    info.fdwFlags = keep ? (info.fdwFlags | added) : added;
    ::SHSipInfo(SPI_SETSIPINFO, 0, &info, 0);
}

} // namespace

BEGIN_MESSAGE_MAP(CEntryEdit, CEdit)
ON_WM_CHAR()
ON_CONTROL_REFLECT(EN_SETFOCUS, OnSetFocusReflect)
ON_CONTROL_REFLECT(EN_KILLFOCUS, OnKillFocusReflect)
END_MESSAGE_MAP()

bool CEntryEdit::Accepts(UINT ch, bool allowSpace) {
    if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || IsDigit(static_cast<WCHAR>(ch)))
        return true;
    return ch == kBackspace || (ch == kSpace && allowSpace);
}

void CEntryEdit::OnChar(UINT ch, UINT, UINT) {
    if (Accepts(ch, m_bAllowSpace != 0))
        Default();
}

void CEntryEdit::OnSetFocusReflect() {
    SetPanelFlags(SIPF_DISABLECOMPLETION, true);
}

// All flags cleared: the panel goes down and word completion is on again.
void CEntryEdit::OnKillFocusReflect() {
    SetPanelFlags(SIPF_OFF, false);
}

bool LooksLikeCellReference(const CString& name) {
    for (int i = 0; i < name.GetLength() && i < kReferenceDigitReach; ++i)
        if (IsDigit(name[i]))
            return true;
    return false;
}
