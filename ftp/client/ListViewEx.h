// CListViewEx: the base of both file panes. A report list whose rows the program draws
// (alternating row colours, the sorted column shaded, selection colours, texts shortened with
// "..." to their cells), with a multi-select tapping mode and whole-list selection commands.
#pragma once

#include "afx/afx.h"
#include "ftp/engine/FilePane.h"

class CListViewEx : public CListView {
public:
    // The longest text ShortenText is given, and its result buffer with room for the "...".
    static constexpr int kMaxShortenText = 1024;
    static constexpr int kShortenBufferSize = 1028;

    // Draws one row of the list.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    // The text itself when its width plus extra fits width; otherwise the longest leading part
    // (one character at least) that fits together with extra and "...", followed by "...".
    // The shortened text lives in one buffer that the next call overwrites.
    virtual LPCWSTR ShortenText(HDC dc, LPCWSTR text, int width, int extra);
    virtual COLORREF GetRowBackColor(int row, BOOL selected, BOOL focused);
    virtual COLORREF GetSortedColumnBackColor(int row, BOOL selected, BOOL focused);
    virtual COLORREF GetRowTextColor(int row, BOOL selected, BOOL focused);
    // SELECT_ALL, SELECT_INVERT, or anything else for none.
    virtual void SelectItems(int mode);

    void SetMultiSelect(BOOL on) { m_multiSelect = on; }
    BOOL IsMultiSelect() const { return m_multiSelect; }
    int GetSortedColumn() const { return m_sortedColumn; }

protected:
    // In multi-select mode a tap toggles the tapped row (Shift: adds the rows from the anchor
    // to it) instead of selecting only that row.
    void OnLButtonDown(UINT flags, CPoint point);

    int m_sortedColumn = -1;

    DECLARE_MESSAGE_MAP()

private:
    BOOL m_multiSelect = FALSE;
};
