#include "afx/FileDialog.h"

#include "afx/MessageMap.h"

namespace {

constexpr int IDC_NAME = 1152;
constexpr int IDC_FOLDER = 1137;
constexpr int IDC_TYPE = 1136;
constexpr const char16_t* kDocuments = u"\\My Documents";
constexpr const char16_t* kNoFolder = u"None";
constexpr const char16_t* kPathCharacters = u"\\/:*?\"<>|";

CDialogItemTemplate Label(const char16_t* text, short y) {
    return {WC_STATIC, IDC_STATIC, text, 4, y, 28, 10, WS_VISIBLE | SS_LEFT};
}

CDialogTemplate FileTemplate(const char16_t* caption) {
    CDialogTemplate t;
    t.caption = caption;
    t.x = 0;
    t.y = 0;
    t.cx = 132;
    t.cy = 96;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.fontFace = u"Tahoma";
    t.items = {
        Label(u"Name:", 8),
        {WC_EDIT, IDC_NAME, u"", 34, 6, 94, 12,
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
        Label(u"Folder:", 26),
        {WC_COMBOBOX, IDC_FOLDER, u"", 34, 24, 94, 60, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST},
        Label(u"Type:", 44),
        {WC_COMBOBOX, IDC_TYPE, u"", 34, 42, 94, 60, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST},
        {WC_BUTTON, IDOK, u"OK", 34, 62, 44, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {WC_BUTTON, IDCANCEL, u"Cancel", 84, 62, 44, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON}};
    return t;
}

// "Bitmap Files (*.bmp)|*.bmp|" as pairs of description and pattern.
std::vector<std::pair<CString, CString>> SplitFilter(LPCTSTR filter) {
    std::vector<std::pair<CString, CString>> out;
    if (!filter)
        return out;
    CString rest(filter);
    while (!rest.IsEmpty()) {
        int bar = rest.Find(u'|');
        CString description = bar < 0 ? rest : rest.Left(bar);
        rest = bar < 0 ? CString() : rest.Mid(bar + 1);
        bar = rest.Find(u'|');
        CString pattern = bar < 0 ? rest : rest.Left(bar);
        rest = bar < 0 ? CString() : rest.Mid(bar + 1);
        if (!description.IsEmpty())
            out.emplace_back(description, pattern);
    }
    return out;
}

} // namespace

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

BEGIN_MESSAGE_MAP(CFileDialog::CNameEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

void CFileDialog::CNameEdit::OnChar(UINT ch, UINT, UINT) {
    for (const char16_t* c = kPathCharacters; *c; ++c) {
        if (ch == *c)
            return;
    }
    Default();
}

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension, LPCTSTR fileName,
                         DWORD flags, LPCTSTR filter, CWnd* parent)
    : m_dwFlags(flags), m_bOpenFileDialog(openFileDialog), m_strDefExt(defaultExtension),
      m_strFileName(fileName), m_filters(SplitFilter(filter)) {
    m_pParentWnd = parent;
}

bool CFileDialog::IsPlainFileName(const CString& name) {
    if (name.IsEmpty())
        return false;
    for (const char16_t* c = kPathCharacters; *c; ++c) {
        if (name.Find(*c) >= 0)
            return false;
    }
    return true;
}

INT_PTR CFileDialog::DoModal() {
    m_template = FileTemplate(m_bOpenFileDialog ? u"Open" : u"Save As");
    InitModalIndirect(&m_template, m_pParentWnd);
    return CDialog::DoModal();
}

BOOL CFileDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // Below the taskbar, across the screen.
    CRect rect;
    GetWindowRect(&rect);
    SetWindowPos(nullptr, 0, 26, 240, rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_name.SubclassDlgItem(IDC_NAME, this);
    m_name.SetWindowText(m_strFileName);
    m_folders.SubclassDlgItem(IDC_FOLDER, this);
    m_types.SubclassDlgItem(IDC_TYPE, this);
    m_folders.AddString(kNoFolder);
    WIN32_FIND_DATAW found{};
    CString pattern = CString(kDocuments) + u"\\*";
    HANDLE search = ::FindFirstFileW(pattern, &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                m_folders.AddString(found.cFileName);
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    m_folders.SetCurSel(0);
    for (const auto& [description, filePattern] : m_filters)
        m_types.AddString(description);
    m_types.SetCurSel(0);
    m_name.SetFocus();
    return FALSE;
}

void CFileDialog::OnOK() {
    CString name;
    m_name.GetWindowText(name);
    if (!IsPlainFileName(name)) {
        m_name.SetFocus();
        return;
    }
    if (!m_strDefExt.IsEmpty() && name.Find(u'.') < 0)
        name += CString(u".") + m_strDefExt;
    CString path = CString(kDocuments) + u"\\";
    if (int folder = m_folders.GetCurSel(); folder > 0) {
        CString text;
        m_folders.GetLBText(folder, text);
        path += text + u"\\";
    }
    m_strFileName = name;
    m_strPathName = path + name;
    EndDialog(IDOK);
}

CString CFileDialog::GetFileName() const {
    return m_strFileName;
}

CString CFileDialog::GetFileExt() const {
    int dot = m_strFileName.ReverseFind(u'.');
    return dot < 0 ? CString() : m_strFileName.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
    int dot = m_strFileName.ReverseFind(u'.');
    return dot < 0 ? m_strFileName : m_strFileName.Left(dot);
}
