// A device file whose reads fail after the first one, as a failing card would.
#pragma once

#include "afx/afx.h"

class FaultyFile : public CFile {
public:
    UINT Read(void* buffer, UINT count) override {
        if (m_reads++ > 0)
            AfxThrowFileException(CFileException::hardIO, -1, GetFileName());
        return CFile::Read(buffer, count);
    }

private:
    int m_reads = 0;
};
