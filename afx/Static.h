// CStatic: the framework's object of a static control (text, picture or frame).
#pragma once

#include "afx/Wnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;

    // Makes a static control of the platform's static class as a child of parent.
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
};
