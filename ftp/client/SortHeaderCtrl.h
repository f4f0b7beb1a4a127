// CSortHeaderCtrl: a list's header whose sorted column the program draws, with an arrow that
// points up for an ascending sort and down for a descending one.
#pragma once

#include "afx/afx.h"

class CSortHeaderCtrl : public CHeaderCtrl {
public:
    // Stores both, has the program draw that title and redraws the header; the previous sort
    // column.
    int SetSortColumn(int column, BOOL ascending);
    int GetSortColumn() const { return m_sortColumn; }
    BOOL IsAscending() const { return m_ascending; }

    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    int m_sortColumn = -1;
    BOOL m_ascending = TRUE;
};
