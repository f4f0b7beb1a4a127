// The name prompt: a name to rename to, or a new name for a transfer whose target exists.
#pragma once

#include "ftp/client/NameDlg.h"

class CRenameDlg : public CNameDlg {
public:
    explicit CRenameDlg(CWnd* parent = nullptr);
};
