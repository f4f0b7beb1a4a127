// The two ends of a file transfer: a file on the device and the document's data connection.
// The transfer pane copies blocks from a source stream to a destination stream; each stream
// keeps one byte count, the bytes written so far for a destination and the total size for a
// source.
#pragma once

#include "afx/afx.h"

#include <functional>
#include <memory>

class CFtpSocket;

// Open modes of a stream.
enum TransferStreamMode : DWORD {
    STREAM_CREATE = 1, // create the file, emptying an existing one
    STREAM_READ = 2,   // read; without it the stream is written
    STREAM_TEXT = 4,   // text mode; without it binary
};

class CTransferStream {
public:
    CTransferStream() = default;
    CTransferStream(const CTransferStream&) = delete;
    CTransferStream& operator=(const CTransferStream&) = delete;

    // Keeps the name and mode and starts the count at 0.
    virtual BOOL Open(const CString& name, DWORD mode);
    // Bytes read; 0 when nothing is there now, -1 on an error of the connection.
    virtual int Read(void* buffer, int length);
    // Bytes accepted; 0 when none could be taken now.
    virtual int Write(const void* buffer, int length);
    virtual LONGLONG Seek(LONGLONG position);
    virtual BOOL Close();

    void SetPosition(LONGLONG position) { m_count = position; }
    LONGLONG GetPosition() const { return m_count; }
    const CString& GetName() const { return m_name; }
    DWORD GetMode() const { return m_mode; }
    // A read or write of the stream failed since it was opened: a short file or a lost block,
    // which a transfer must not report as complete.
    BOOL HasFailed() const { return m_failed; }

protected:
    virtual ~CTransferStream() = default;

    CString m_name;
    LONGLONG m_count = 0;
    DWORD m_mode = 0;
    BOOL m_failed = FALSE;
};

// A file of the device. File exceptions never leave it: they give 0 and mark it failed.
class CLocalFileStream : public CTransferStream {
public:
    using FileMaker = std::function<std::unique_ptr<CFile>()>;

    CLocalFileStream();
    ~CLocalFileStream() override;

    BOOL Open(const CString& name, DWORD mode) override;
    // As Open for writing, except that a file to be emptied or created is left as it is until
    // Commit (or the first write): an existing file is only opened, a missing one not made.
    BOOL OpenDeferred(const CString& name, DWORD mode);
    // Empties or creates the file of a deferred open; TRUE when there is nothing left to do.
    BOOL Commit();
    int Read(void* buffer, int length) override;
    int Write(const void* buffer, int length) override;
    LONGLONG Seek(LONGLONG position) override;
    BOOL Close() override;

    // The open file's length; 0 without one or on an error.
    ULONGLONG GetLength() const;
    BOOL IsOpen() const { return m_file != nullptr; }
    // Makes the file objects of later opens; the tests' way to put faults under the stream.
    void SetFileMaker(FileMaker maker) { m_makeFile = std::move(maker); }

private:
    BOOL OpenFile(UINT flags);

    FileMaker m_makeFile;
    std::unique_ptr<CFile> m_file;
    BOOL m_createPending = FALSE;
};

// The document's data socket; the stream does not own it.
class CDataChannelStream : public CTransferStream {
public:
    explicit CDataChannelStream(CFtpSocket* socket) : m_socket(socket) {}
    ~CDataChannelStream() override = default;

    int Read(void* buffer, int length) override;
    // A send that takes nothing asks for the next writable notification, so that the pump is
    // called again once the connection can take more.
    int Write(const void* buffer, int length) override;
    LONGLONG Seek(LONGLONG position) override { return position; }
    CFtpSocket* GetSocket() const { return m_socket; }

private:
    CFtpSocket* m_socket;
};
