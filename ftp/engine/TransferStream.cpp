/*
 * Carries a transfer's bytes to and from a local file or a data socket. The base class keeps name,
 * mode, count and failure flag, and its own Read, Write and Seek do nothing. A local file is
 * opened at once or deferred; in the deferred case Commit, called directly or by the first Write,
 * creates or empties it. CFile errors are caught here, so callers see a 0 or FALSE result and, for
 * failed reads and writes, HasFailed.
 */
#include "ftp/engine/TransferStream.h"

#include "ftp/engine/FtpSocket.h"

BOOL CTransferStream::Open(const CString& name, DWORD mode) {
    m_name = name;
    m_mode = mode;
    m_count = 0;
    m_failed = FALSE;
    return TRUE;
}

int CTransferStream::Read(void*, int) {
    return 0;
}

int CTransferStream::Write(const void*, int) {
    return 0;
}

LONGLONG CTransferStream::Seek(LONGLONG) {
    return 0;
}

BOOL CTransferStream::Close() {
    return TRUE;
}

CLocalFileStream::CLocalFileStream() : m_makeFile([] { return std::make_unique<CFile>(); }) {}

CLocalFileStream::~CLocalFileStream() {
    Close();
}

namespace {

// STREAM_READ adds no access flag because CFile::modeRead is 0. Other openers may read the file
// meanwhile but not write it.
UINT FileFlagsOf(DWORD mode) {
    UINT flags = CFile::shareDenyWrite;
    if (mode & STREAM_CREATE)
        flags |= CFile::modeCreate;
    if ((mode & STREAM_READ) == 0)
        flags |= CFile::modeWrite;
    if ((mode & STREAM_TEXT) == 0)
        flags |= CFile::typeBinary;
    return flags;
}

} // namespace

BOOL CLocalFileStream::OpenFile(UINT flags) {
    std::unique_ptr<CFile> file = m_makeFile();
    try {
        if (!file->Open(m_name, flags))
            return FALSE;
        if (flags & CFile::modeCreate)
            file->SetLength(0);
    } catch (CException* error) {
        error->Delete();
        return FALSE;
    }
    // Stored only after every step has succeeded, so a failed open leaves IsOpen FALSE.
    m_file = std::move(file);
    return TRUE;
}

BOOL CLocalFileStream::Open(const CString& name, DWORD mode) {
    // Comes first because Close looks at the old m_mode, and the base Open then resets the mode,
    // count and failure flag.
    Close();
    m_createPending = FALSE;
    if (!CTransferStream::Open(name, mode))
        return FALSE;
    return OpenFile(FileFlagsOf(mode));
}

BOOL CLocalFileStream::OpenDeferred(const CString& name, DWORD mode) {
    // Only creating without reading is deferred: modes 1 and 5 go on, 0 and 3 open at once.
    if ((mode & (STREAM_CREATE | STREAM_READ)) != STREAM_CREATE)
        return Open(name, mode);
    Close();
    if (!CTransferStream::Open(name, mode))
        return FALSE;
    m_createPending = TRUE;
    // An existing file must be writable now; it is emptied only at the commit.
    if (GetFileAttributesW(name) == INVALID_FILE_ATTRIBUTES)
        return TRUE;
    return OpenFile(FileFlagsOf(mode & ~STREAM_CREATE));
}

BOOL CLocalFileStream::Commit() {
    if (!m_createPending)
        return TRUE;
    m_createPending = FALSE;
    // No file is open when none existed at the deferred open; it is made now with the full mode.
    if (m_file == nullptr)
        return OpenFile(FileFlagsOf(m_mode));
    try {
        m_file->SetLength(0);
        m_file->SeekToBegin();
    } catch (CException* error) {
        error->Delete();
        m_failed = TRUE;
        return FALSE;
    }
    return TRUE;
}

int CLocalFileStream::Read(void* buffer, int length) {
    if (m_file == nullptr || length <= 0)
        return 0;
    try {
        // 0 can mean the end of the file, no open file or an error; only the error sets m_failed.
        return static_cast<int>(m_file->Read(buffer, static_cast<UINT>(length)));
    } catch (CException* error) {
        error->Delete();
        m_failed = TRUE;
        return 0;
    }
}

int CLocalFileStream::Write(const void* buffer, int length) {
    if (length <= 0)
        return 0;
    // m_file can be null although Commit returned TRUE, for instance on a later write after a
    // failed creation, since Commit clears its flag before trying.
    if (!Commit() || m_file == nullptr) {
        m_failed = TRUE;
        return 0;
    }
    try {
        m_file->Write(buffer, static_cast<UINT>(length));
    } catch (CException* error) {
        error->Delete();
        m_failed = TRUE;
        return 0;
    }
    m_count += length;
    return length;
}

LONGLONG CLocalFileStream::Seek(LONGLONG position) {
    if (m_file == nullptr)
        return 0;
    try {
        // Moves the file pointer only; m_count stays as it was.
        return static_cast<LONGLONG>(m_file->Seek(position, CFile::begin));
    } catch (CException* error) {
        error->Delete();
        m_failed = TRUE;
        return 0;
    }
}

BOOL CLocalFileStream::Close() {
    CTransferStream::Close();
    m_createPending = FALSE;
    if (m_file == nullptr)
        return TRUE;
    // Taking the file out of the member first means that a throwing Flush or Close still leaves
    // the stream closed, and a second Close returns TRUE.
    std::unique_ptr<CFile> file = std::move(m_file);
    try {
        if (m_mode & STREAM_CREATE)
            file->Flush();
        file->Close();
    } catch (CException* error) {
        error->Delete();
        m_failed = TRUE;
        return FALSE;
    }
    return TRUE;
}

ULONGLONG CLocalFileStream::GetLength() const {
    if (m_file == nullptr)
        return 0;
    try {
        return m_file->GetLength();
    } catch (CException* error) {
        // An error here does not mark the stream as failed.
        error->Delete();
        return 0;
    }
}

int CDataChannelStream::Read(void* buffer, int length) {
    return m_socket->Receive(buffer, length, 0);
}

int CDataChannelStream::Write(const void* buffer, int length) {
    const int sent = m_socket->Send(buffer, length, 0);
    if (sent <= 0) {
        m_socket->EnableSendNotify(TRUE);
        return 0;
    }
    // A partial send counts only the bytes taken, so the caller has to offer the rest again.
    m_count += sent;
    return sent;
}
