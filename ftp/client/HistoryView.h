// The connection log pane: a read-only edit view of every command sent and every reply line
// received, and the engine's own status lines. While hidden it collects the lines in its kept
// text and shows them when it is switched to; the log keeps about 32,768 characters.
#pragma once

#include "afx/afx.h"

class CHistoryView : public CEditView {
    DECLARE_DYNCREATE(CHistoryView)
public:
    // The log keeps at most this many characters, dropping whole lines from the top.
    static constexpr int kHistoryLimit = 32768;
    // The log's font: 8 points.
    static constexpr int kFontPoints = 8;

    CHistoryView() = default;
    ~CHistoryView() override;

    // Appends one piece of text, normally a line ending in CR LF.
    void AppendHistory(LPCWSTR text);
    // Shows the kept text in the control, scrolled to its end; called when the pane is
    // switched to.
    void ShowKeptText();
    // Empties the control and the kept text.
    void ClearText();
    const CString& GetKeptText() const { return m_keptText; }

    // Sets the log's font and makes the control read-only.
    void OnInitialUpdate() override;
    // An activation hands the keyboard focus to the main frame: the log takes no typing.
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;

private:
    // The pane counts as shown by its own visible style: the frame may still be hidden.
    BOOL IsShown() const;
    CFont m_font;
    CString m_keptText;
};
