// The transfer pane: it moves the file's bytes, one block of at most 8,192 bytes per
// notification of the data socket, between the two streams the engine hands it, and shows the
// names, the elapsed and estimated time, the bytes done, the percentage and the rate. The texts
// are kept by control id, for the form view that shows them.
#pragma once

#include "afx/afx.h"
#include "ftp/engine/DataReceiver.h"

#include <map>

class CFTPDoc;
class CTransferStream;

// The pane's dialog template and its controls.
inline constexpr UINT IDD_TRANSFER = 141;
inline constexpr UINT IDC_TRANSFER_SOURCE = 1019;
inline constexpr UINT IDC_TRANSFER_DESTINATION = 1020;
inline constexpr UINT IDC_TRANSFER_TIME = 1021;
inline constexpr UINT IDC_TRANSFER_STATUS = 1022;
inline constexpr UINT IDC_TRANSFER_RATE = 1023;
inline constexpr UINT IDC_TRANSFER_PROGRESS = 1024;
inline constexpr UINT IDC_TRANSFER_PERCENT = 1025;
inline constexpr UINT IDC_TRANSFER_BUTTON = 1052;

class CTransferView : public CDataReceiver {
public:
    static constexpr int kBlockSize = 8192;
    static constexpr int kShownNameLength = 29;

    explicit CTransferView(CFTPDoc* document = nullptr) : m_document(document) {}

    // Called by the engine as a transfer starts.
    void ResetTransfer();
    void SetSource(CTransferStream* stream);
    void SetDestination(CTransferStream* stream);
    void SetUpload(BOOL upload) { m_upload = upload; }
    void SetBatchMode(BOOL batch) { m_batch = batch; }
    void SetFailed(BOOL failed);
    void SetDone();
    BOOL IsCancelling() const { return m_cancelling; }
    // Refreshes the texts; nothing while the pane is hidden or the transfer has not started.
    void UpdateTransfer();

    // The data socket's notifications, forwarded by the engine.
    void OnDataReadable();
    void OnDataWritable();
    void OnDataClosed();
    LRESULT OnSocketMessage(UINT message, CFtpSocket* socket) override;
    // The button: Cancel while the transfer runs, Done once the batch has ended.
    void OnCancel();

    void SetVisible(BOOL visible) { m_visible = visible; }
    BOOL IsVisible() const { return m_visible; }
    BOOL IsStarted() const { return m_started; }
    BOOL IsDone() const { return m_done; }
    BOOL IsFailed() const { return m_failed; }
    BOOL IsUpload() const { return m_upload; }
    BOOL IsBatchMode() const { return m_batch; }
    // The text of a control; empty when none was written.
    CString GetItemText(UINT id) const;
    int GetProgress() const { return m_progress; }

private:
    void SetItemText(UINT id, const CString& text);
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
