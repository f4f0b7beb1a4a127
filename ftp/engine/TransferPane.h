// What the engine needs of the transfer pane: it is handed the two streams of a transfer and
// the data socket's messages, shows the progress and says whether the user is cancelling.
#pragma once

#include "ftp/engine/DataReceiver.h"

class CTransferStream;

class CTransferPane : public CDataReceiver {
public:
    // Called as a transfer starts.
    virtual void ResetTransfer() = 0;
    virtual void SetSource(CTransferStream* stream) = 0;
    virtual void SetDestination(CTransferStream* stream) = 0;
    virtual void SetUpload(BOOL upload) = 0;
    virtual void SetBatchMode(BOOL batch) = 0;
    virtual void SetFailed(BOOL failed) = 0;
    // The batch has ended.
    virtual void SetDone() = 0;
    virtual BOOL IsCancelling() const = 0;
    // Refreshes the texts while the pane shows.
    virtual void UpdateTransfer() = 0;
    virtual BOOL IsVisible() const = 0;
};
