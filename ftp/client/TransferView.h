// The transfer pane: it moves the file's bytes, one block of at most 8,192 bytes per
// notification of the data socket, between the two streams the engine hands it, and shows the
// names, the elapsed and estimated time, the bytes done, the percentage and the rate. The texts
// are kept by control id and shown in the form view's controls once its window exists.
#pragma once

#include "afx/afx.h"
#include "ftp/client/resources/TransferDialog.h"
#include "ftp/engine/TransferPane.h"

#include <map>

class CFTPDoc;
class CTransferStream;

class CTransferView : public CFormView, public CTransferPane {
public:
    static constexpr int kBlockSize = 8192;
    static constexpr int kShownNameLength = 29;

    explicit CTransferView(CFTPDoc* document = nullptr)
        : CFormView(IDD_TRANSFER), m_document(document) {}

    // Shows the texts and the progress written before the window was made.
    void OnInitialUpdate() override;

    // Called by the engine as a transfer starts.
    void ResetTransfer() override;
    void SetSource(CTransferStream* stream) override;
    void SetDestination(CTransferStream* stream) override;
    void SetUpload(BOOL upload) override { m_upload = upload; }
    void SetBatchMode(BOOL batch) override { m_batch = batch; }
    void SetFailed(BOOL failed) override;
    void SetDone() override;
    BOOL IsCancelling() const override { return m_cancelling; }
    // Refreshes the texts; nothing while the pane is hidden or the transfer has not started.
    void UpdateTransfer() override;

    // The data socket's notifications, forwarded by the engine.
    void OnDataReadable();
    void OnDataWritable();
    void OnDataClosed();
    LRESULT OnSocketMessage(UINT message, CFtpSocket* socket) override;
    // The button: Cancel while the transfer runs, Done once the batch has ended.
    void OnCancel();

    // The pane shows: its window's visibility once it has one.
    void SetVisible(BOOL visible) { m_visible = visible; }
    BOOL IsVisible() const override { return m_hWnd ? ::IsWindowVisible(m_hWnd) : m_visible; }
    BOOL IsStarted() const { return m_started; }
    BOOL IsDone() const { return m_done; }
    BOOL IsFailed() const { return m_failed; }
    BOOL IsUpload() const { return m_upload; }
    BOOL IsBatchMode() const { return m_batch; }
    // The text of a control; empty when none was written.
    CString GetItemText(UINT id) const;
    int GetProgress() const { return m_progress; }

protected:
    void OnCancelClicked() { OnCancel(); }
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void SetItemText(UINT id, const CString& text);
    void SetProgress(int percent);
    void Start();
    // Marks the transfer failed when a stream lost bytes; the engine then ends it.
    BOOL CheckStreams();
    void RefreshWhenDue();

    CFTPDoc* m_document;
    char m_buffer[kBlockSize] = {};
    int m_pending = 0;
    CTransferStream* m_source = nullptr;
    CTransferStream* m_destination = nullptr;
    CTime m_startTime;
    CTime m_lastRefresh;
    LONGLONG m_lastDone = 0;
    // The destination's count when this run started: a resumed transfer's rate and estimate
    // count only what this run moves.
    LONGLONG m_startDone = 0;
    LONGLONG m_rate = 0;
    BOOL m_started = FALSE;
    BOOL m_done = FALSE;
    BOOL m_cancelling = FALSE;
    BOOL m_batch = FALSE;
    BOOL m_upload = FALSE;
    BOOL m_failed = FALSE;
    BOOL m_visible = FALSE;
    int m_progress = 0;
    std::map<UINT, CString> m_texts;
};
