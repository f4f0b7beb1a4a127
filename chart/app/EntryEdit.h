// CEntryEdit: the one-line edit in which the chart window's name, title and axis titles are
// edited in place. It takes letters, digits and backspace, and spaces only while they are
// allowed, so that no marker or separator of a graphic definition can be typed; word completion
// of the input panel is off while it has the focus.
#pragma once

#include "afx/afx.h"

class CEntryEdit : public CEdit {
public:
    CEntryEdit() = default;

    // 1 while a title is edited, 0 for the graphic's name.
    int m_bAllowSpace = 0;

    // Whether a typed character goes into the edit.
    static bool Accepts(UINT ch, bool allowSpace);

protected:
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnSetFocusReflect();
    void OnKillFocusReflect();
    DECLARE_MESSAGE_MAP()
};

// A name with a digit among its first three characters reads as a cell reference (Q1, AB3,
// X12Y) to the spreadsheet.
bool LooksLikeCellReference(const CString& name);
