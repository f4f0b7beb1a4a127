/*
 * Pumps a transfer between a source and a destination stream, driven by the data socket's receive,
 * send and close notifications, and turns the streams' positions into progress texts. The engine
 * resets the pane, then sets streams and direction; the first data notification starts the clock.
 * Downloads write what they read at once, while uploads keep unsent bytes in the shared buffer
 * between notifications. The started, failed, cancelling and done flags decide which steps still
 * run.
 */
#include "ftp/client/TransferView.h"

#include "ftp/engine/FTPDoc.h"
#include "ftp/engine/FtpSocket.h"
#include "ftp/engine/TextUtil.h"
#include "ftp/engine/TransferStream.h"

#include <cstring>

namespace {

constexpr LONGLONG kRefreshAfterSeconds = 2;

// The value is printed as unsigned and must not be negative: -1 would become 18446744073709551615.
CString Grouped(LONGLONG value) {
    CString digits;
    digits.Format(u"%I64u", static_cast<ULONGLONG>(value));
    return CString(std::u16string_view(FormatThousands(digits.Text())));
}

// The limits are exclusive: 1024 gives "1024 bytes/sec", 1536 gives "1.50 Kb/sec" and 1048576
// still gives "1024.00 Kb/sec".
CString RateText(LONGLONG rate) {
    CString text;
    if (rate > 1048576)
        text.Format(u"%.2f Mb/sec", static_cast<double>(rate) / 1048576.0);
    else if (rate > 1024)
        text.Format(u"%.2f Kb/sec", static_cast<double>(rate) / 1024.0);
    else
        text.Format(u"%d bytes/sec", static_cast<int>(rate));
    return text;
}

// The stream is dereferenced at once, so SetSource and SetDestination need a real one.
CString ShownName(const CTransferStream* stream) {
    return CString(std::u16string_view(
        ShortenText(stream->GetName().Text(), CTransferView::kShownNameLength, u"/")));
}

} // namespace

CString CTransferView::GetItemText(UINT id) const {
    const auto found = m_texts.find(id);
    return found == m_texts.end() ? CString() : found->second;
}

void CTransferView::SetItemText(UINT id, const CString& text) {
    CString& current = m_texts[id];
    if (current != text)
        current = text;
}

void CTransferView::ResetTransfer() {
    // The direction and batch flags are cleared as well, so SetUpload and SetBatchMode have to be
    // called after the reset.
    m_started = m_done = m_cancelling = m_batch = m_upload = m_failed = FALSE;
    m_lastDone = m_startDone = m_rate = 0;
    m_pending = 0;
    SetItemText(IDC_TRANSFER_TIME, CString(u"00:00:00 / 00:00:00 (Est.)"));
    SetItemText(IDC_TRANSFER_STATUS, CString(u"0"));
    SetItemText(IDC_TRANSFER_RATE, CString(u"0 bytes/sec"));
    SetItemText(IDC_TRANSFER_PERCENT, CString(u"0%"));
    SetItemText(IDC_TRANSFER_BUTTON, CString(u"Cancel"));
    m_progress = 0;
}

void CTransferView::SetSource(CTransferStream* stream) {
    m_source = stream;
    SetItemText(IDC_TRANSFER_SOURCE, ShownName(stream));
}

void CTransferView::SetDestination(CTransferStream* stream) {
    m_destination = stream;
    SetItemText(IDC_TRANSFER_DESTINATION, ShownName(stream));
}

void CTransferView::SetFailed(BOOL failed) {
    m_failed = failed;
    SetItemText(IDC_TRANSFER_STATUS, CString(failed ? u"Failed!" : u""));
    SetItemText(IDC_TRANSFER_RATE, CString());
}

void CTransferView::SetDone() {
    SetItemText(IDC_TRANSFER_BUTTON, CString(u"Done"));
    m_done = TRUE;
}

// Runs on each data notification but acts only on the first of a run. It must come before any
// bytes are moved, so that m_startDone holds the position the run began at, which is not zero for
// a resumed file.
void CTransferView::Start() {
    if (m_started)
        return;
    m_startTime = m_lastRefresh = CTime::GetCurrentTime();
    m_startDone = m_lastDone = m_destination->GetPosition();
    m_pending = 0;
    m_started = TRUE;
}

BOOL CTransferView::CheckStreams() {
    if (!m_source->HasFailed() && !m_destination->HasFailed())
        return TRUE;
    // m_failed keeps a failure that SetFailed has already recorded from being reported to the
    // engine again.
    if (!m_failed && m_document != nullptr)
        m_document->FailTransfer();
    return FALSE;
}

// m_lastRefresh moves only when UpdateTransfer really runs. While the pane is hidden the refresh
// stays due, so the first block after it shows again updates the texts.
void CTransferView::RefreshWhenDue() {
    if ((CTime::GetCurrentTime() - m_lastRefresh).GetTotalSeconds() >= kRefreshAfterSeconds)
        UpdateTransfer();
}

void CTransferView::OnDataReadable() {
    if (m_upload || m_source == nullptr || m_failed)
        return;
    Start();
    const int got = m_source->Read(m_buffer, kBlockSize);
    if (got > 0)
        m_destination->Write(m_buffer, got);
    if (!CheckStreams())
        return;
    RefreshWhenDue();
}

// Sends at most kBlockSize bytes per notification. The first m_pending bytes of m_buffer are read
// but not yet accepted by the socket, and they survive until the next call.
void CTransferView::OnDataWritable() {
    if (!m_upload || m_source == nullptr || m_failed)
        return;
    Start();
    int sent = 0;
    for (;;) {
        // Tops up the buffer behind the unsent bytes. If 3,000 of 8,192 bytes were accepted, 5,192
        // remain, up to 3,000 more are read, and the next write offers at most 5,192.
        if (m_pending < kBlockSize) {
            const int got = m_source->Read(m_buffer + m_pending, kBlockSize - m_pending);
            if (got > 0)
                m_pending += got;
        }
        // A file that could not be read is not at its end: the server must not be told so.
        if (!CheckStreams())
            return;
        // Nothing left over and nothing read means the end of the source. Shutting down the socket
        // tells the server that the file is complete.
        if (m_pending == 0) {
            m_destination->Write(m_buffer, 0);
            if (auto* data = dynamic_cast<CDataChannelStream*>(m_destination))
                data->GetSocket()->ShutDown();
            break;
        }
        const int accepted = m_destination->Write(m_buffer, std::min(m_pending, kBlockSize - sent));
        if (accepted < 1)
            break;
        sent += accepted;
        m_pending -= accepted;
        // The source and target ranges can overlap, which memmove allows and memcpy does not.
        std::memmove(m_buffer, m_buffer + accepted, static_cast<size_t>(m_pending));
        if (sent >= kBlockSize)
            break;
    }
    RefreshWhenDue();
}

void CTransferView::OnDataClosed() {
    // A cancelled or failed transfer skips the last read and the final refresh, but its streams
    // are still closed below.
    if (m_source != nullptr && m_destination != nullptr && !m_cancelling && !m_failed) {
        if (!m_upload) {
            const int got = m_source->Read(m_buffer, kBlockSize);
            if (got > 0)
                m_destination->Write(m_buffer, got);
        }
        if (CheckStreams())
            UpdateTransfer();
    }
    if (m_source != nullptr)
        m_source->Close();
    if (m_destination != nullptr)
        m_destination->Close();
    // Cleared last, because UpdateTransfer does nothing once the run is no longer started. The
    // next run then takes a fresh start time and position.
    m_started = FALSE;
}

LRESULT CTransferView::OnSocketMessage(UINT message, CFtpSocket*) {
    if (message == WM_SOCKET_RECEIVE)
        OnDataReadable();
    else if (message == WM_SOCKET_SEND)
        OnDataWritable();
    else if (message == WM_SOCKET_CLOSE)
        OnDataClosed();
    return 0;
}

void CTransferView::UpdateTransfer() {
    if (!m_visible || !m_started)
        return;
    const CTime now = CTime::GetCurrentTime();
    const LONGLONG elapsed = (now - m_startTime).GetTotalSeconds();
    const LONGLONG total = m_source->GetPosition();
    const LONGLONG done = m_destination->GetPosition();
    if (elapsed >= 2)
        m_rate = (done - m_lastDone + m_rate) >> 1;
    else if (elapsed == 1)
        m_rate = done - m_lastDone;

    CString timeText = CTimeSpan(elapsed).Format(u"%H:%M:%S");
    if (elapsed >= 2) {
        // The estimate counts only this run's bytes, so a resumed transfer's offset is not
        // taken for bytes moved in the first seconds.
        const LONGLONG moved = std::max<LONGLONG>(done - m_startDone, 1);
        const auto estimate = static_cast<LONGLONG>(static_cast<double>(elapsed) *
                                                    static_cast<double>(total - m_startDone) /
                                                    static_cast<double>(moved));
        timeText += CTimeSpan(estimate).Format(u" / %H:%M:%S (Est.)");
    } else {
        timeText += CString(u" / 00:00:00 (Est.)");
    }
    m_lastDone = done;

    CString status = Grouped(done);
    if (total != 0) {
        // The added 1 and the truncation keep an unfinished transfer below 100: 999 of 1,000 bytes
        // shows 99%. Only equal counts show 100%.
        const int percent = done == total
                                ? 100
                                : static_cast<int>(static_cast<double>(done) /
                                                   (static_cast<double>(total) + 1.0) * 100.0);
        m_progress = percent;
        CString percentText;
        percentText.Format(u"%d%c", percent, u'%');
        SetItemText(IDC_TRANSFER_PERCENT, percentText);
        status += CString(u" / ") + Grouped(total);
    }
    SetItemText(IDC_TRANSFER_TIME, timeText);
    // Leaves "Cancelling..." or "Failed!" standing instead of overwriting it with counts.
    if (!m_cancelling && !m_failed) {
        SetItemText(IDC_TRANSFER_STATUS, status);
        SetItemText(IDC_TRANSFER_RATE, RateText(m_rate));
    }
    m_lastRefresh = now;
}

void CTransferView::OnCancel() {
    if (m_done) {
        if (m_document != nullptr)
            m_document->CloseTransferView();
        return;
    }
    if (m_cancelling)
        return;
    SetItemText(IDC_TRANSFER_STATUS, CString(u"Cancelling..."));
    SetItemText(IDC_TRANSFER_RATE, CString());
    // Set before the engine is called, so that a close notification caused by the cancel already
    // sees it. A second press returns above.
    m_cancelling = TRUE;
    if (m_document == nullptr)
        return;
    m_document->SetMirrorOn(FALSE);
    m_document->CancelTransfer(&m_document->DataSocket());
}
