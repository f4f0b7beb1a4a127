// CFileDialog: the device's dialog that asks for a file in \My Documents or one of its
// folders: a name, a folder and a type from the filter ("Bitmap Files (*.bmp)|*.bmp"). The
// name box takes a name only, never a path: the characters \ / : * ? " < > | are refused.
#pragma once

#include "afx/Controls.h"
#include "afx/Dialog.h"

#include <utility>
#include <vector>

// Flags of the dialog. The device's dialog always hides read-only files and looks the same
// whatever the style flags ask.
inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension = nullptr,
                         LPCTSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCTSTR filter = nullptr, CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    // The chosen file: \My Documents\, the folder, the name as typed (with the default
    // extension when one was given and the name has none).
    CString GetPathName() const { return m_strPathName; }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

    // Whether a name may be typed into the name box: not empty, and no character of a path.
    static bool IsPlainFileName(const CString& name);

    DWORD m_dwFlags;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    CString m_strFileName;
    CString m_strPathName;
    std::vector<std::pair<CString, CString>> m_filters; // description, pattern
    CDialogTemplate m_template;

private:
    class CNameEdit : public CEdit {
    protected:
        void OnChar(UINT ch, UINT repeat, UINT flags);
        DECLARE_MESSAGE_MAP()
    };
    CNameEdit m_name;
    CComboBox m_folders;
    CComboBox m_types;
};
