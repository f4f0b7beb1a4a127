#include "installer/LicenseText.h"

namespace {

// The agreement's paragraphs; the text is built by appending them, a blank line between two.
const char* const kParagraphs[] = {
    "BRANTIMO SOFTWARE END-USER LICENSE AGREEMENT FOR TOLVFTP",
    "Copyright \xA9 2003 Brantimo Software. All rights reserved.",
    "IMPORTANT - READ CAREFULLY: This End-User License Agreement (the \"Agreement\") is a legal "
    "agreement between you, either as an individual or as a single entity, and Brantimo "
    "Software (\"Brantimo\") for the software product TolvFTP, which includes the program for "
    "the handheld computer, the desktop setup program, any printed materials and any online or "
    "electronic documentation (together, the \"Software\"). By pressing Accept, or by installing, "
    "copying or otherwise using the Software, you agree to be bound by the terms of this "
    "Agreement. If you do not agree to its terms, press Decline: the Software will not be "
    "installed, and you may return it to the place where you obtained it.",
    "1. GRANT OF LICENSE. Brantimo grants you a non-exclusive, non-transferable license to "
    "install and use one copy of the Software on one handheld computer and on the one desktop "
    "computer with which that handheld computer exchanges its data. You may make one copy of "
    "the Software for backup purposes only, provided that the copy carries every notice of "
    "copyright and ownership that the original carries. Each further handheld computer on which "
    "the Software is installed requires a license of its own.",
    "2. EVALUATION PERIOD. If you obtained the Software as an evaluation copy, you may use it "
    "for thirty (30) days from the day on which you first install it, for the sole purpose of "
    "deciding whether to purchase a license. After that period you must either purchase a "
    "license or remove the Software from every computer on which it is installed. The "
    "evaluation copy may show reminders of the evaluation period; you agree not to remove, hide "
    "or disable them.",
    "3. RESTRICTIONS. You may not rent, lease, lend, sell, sublicense or otherwise transfer the "
    "Software or any of your rights under this Agreement, except that you may transfer the "
    "Software once, together with this Agreement, to another person who agrees to its terms, "
    "provided that you keep no copy. You may not reverse engineer, decompile or disassemble the "
    "Software, except and only to the extent that the law applicable to you expressly allows it "
    "despite this limitation. You may not separate the Software's parts for use on more than "
    "one handheld computer, and you may not remove or alter any notice of copyright, trademark "
    "or ownership in the Software.",
    "4. OWNERSHIP. The Software is licensed, not sold. Brantimo and its suppliers keep every "
    "right, title and interest in and to the Software, including every copyright, patent, trade "
    "secret and other intellectual property right in it, and every copy of it, whatever the "
    "medium or form in which the copy exists. The Software is protected by the copyright laws "
    "and international treaties on copyright, as well as by other laws and treaties on "
    "intellectual property. All rights not expressly granted by this Agreement are reserved by "
    "Brantimo.",
    "5. NETWORK CONNECTIONS AND DATA. The Software connects to servers that you name, over the "
    "network connections of your handheld computer, which may include dial-up connections "
    "billed by your service provider. You alone are responsible for the servers you connect "
    "to, for the data you transfer, for any charges of your service provider and for keeping "
    "the user names and passwords that you store in the Software safe. Brantimo does not "
    "receive, collect or keep any of your data, and the Software sends nothing to Brantimo.",
    "6. SUPPORT. Brantimo may, but is not obliged to, provide support for the Software. Any "
    "additional program code or material that Brantimo provides to you as part of such support "
    "is part of the Software and subject to the terms of this Agreement. Brantimo may use any "
    "technical information that you give it while receiving support for its business purposes, "
    "including the improvement of its products, but will not use it in a form that identifies "
    "you personally.",
    "7. TERMINATION. Without prejudice to any other rights, Brantimo may terminate this "
    "Agreement if you fail to comply with any of its terms. In that event you must destroy every "
    "copy of the Software and all of its parts, and remove it from every computer on which it "
    "is installed. You may end this Agreement at any time by doing the same. Sections 4, 8, 9 "
    "and 10 remain in force after the Agreement ends.",
    "8. NO WARRANTIES. TO THE FULLEST EXTENT THAT THE APPLICABLE LAW ALLOWS, THE SOFTWARE IS "
    "PROVIDED \"AS IS\", WITH ALL FAULTS AND WITHOUT WARRANTY OF ANY KIND. BRANTIMO AND ITS "
    "SUPPLIERS DISCLAIM EVERY WARRANTY AND CONDITION, EXPRESS OR IMPLIED, INCLUDING ANY IMPLIED "
    "WARRANTY OF MERCHANTABILITY, OF FITNESS FOR A PARTICULAR PURPOSE, OF TITLE AND OF "
    "NON-INFRINGEMENT. THE WHOLE RISK AS TO THE QUALITY AND PERFORMANCE OF THE SOFTWARE IS WITH "
    "YOU. SHOULD THE SOFTWARE PROVE DEFECTIVE, YOU, AND NOT BRANTIMO, BEAR THE COST OF ALL "
    "SERVICING, REPAIR OR CORRECTION.",
    "9. LIMITATION OF LIABILITY. TO THE FULLEST EXTENT THAT THE APPLICABLE LAW ALLOWS, IN NO "
    "EVENT SHALL BRANTIMO OR ITS SUPPLIERS BE LIABLE FOR ANY SPECIAL, INCIDENTAL, INDIRECT OR "
    "CONSEQUENTIAL DAMAGES WHATSOEVER, INCLUDING DAMAGES FOR LOSS OF PROFITS, FOR LOSS OF DATA "
    "OR OTHER INFORMATION, FOR BUSINESS INTERRUPTION OR FOR ANY OTHER LOSS, ARISING OUT OF THE "
    "USE OF OR INABILITY TO USE THE SOFTWARE, EVEN IF BRANTIMO HAS BEEN ADVISED OF THE "
    "POSSIBILITY OF SUCH DAMAGES. IN ANY CASE BRANTIMO'S ENTIRE LIABILITY UNDER THIS AGREEMENT "
    "SHALL BE LIMITED TO THE AMOUNT THAT YOU ACTUALLY PAID FOR THE SOFTWARE. SOME JURISDICTIONS "
    "DO NOT ALLOW THE EXCLUSION OR LIMITATION OF LIABILITY, SO THE ABOVE MAY NOT APPLY TO YOU.",
    "10. GENERAL. This Agreement is the entire agreement between you and Brantimo about the "
    "Software and supersedes every earlier communication, proposal or representation about it. "
    "It may be changed only in writing signed by both parties. Should any part of it be held "
    "invalid or unenforceable, that part shall be changed as little as needed to make it "
    "enforceable, and the other parts remain in full force. The failure of either party to "
    "enforce any right under this Agreement does not waive that right. This Agreement is "
    "governed by the laws of the place where Brantimo has its registered office, without regard "
    "to the rules on conflicts of laws.",
    "11. EXPORT. You agree to comply with every law and regulation on the export of software "
    "that applies to the Software, and not to export or re-export it, directly or indirectly, "
    "to any country, person or use for which such laws require a license or other approval, "
    "without first obtaining that license or approval.",
    "12. THIRD-PARTY SOFTWARE. The handheld program may run beside a run-time kit of another "
    "maker that is shipped together with it. That kit is licensed to you by its maker under the "
    "terms of its own agreement, which you will find in its documentation; this Agreement "
    "grants you no rights to it and Brantimo gives no warranty for it.",
    "13. UPDATES. Brantimo may offer updates of the Software from time to time. An update "
    "replaces the parts of the Software that it changes and is licensed to you under the terms "
    "of this Agreement, unless it comes with an agreement of its own, whose terms then apply to "
    "it. To install an update you must hold a license for the version of the Software that the "
    "update replaces. After installing an update you may no longer use the replaced version, "
    "except as part of the updated Software.",
    "14. BACKUPS AND LOSS OF DATA. The Software copies, renames, replaces and deletes files on "
    "your handheld computer and on the servers you connect to, as you instruct it. Before you "
    "transfer, mirror or delete files, make sure that you keep copies of everything you need: "
    "Brantimo cannot restore files that were overwritten or deleted, and a transfer that is "
    "interrupted, by the network, by the server or by the battery of your handheld computer, "
    "may leave a file incomplete.",
    "If you have any questions about this Agreement, or if you wish to contact Brantimo for any "
    "reason, please write to Brantimo Software, attention of the licensing department, at the "
    "address given in the documentation of the Software.",
    "By pressing Accept you confirm that you have read this Agreement, that you understand it "
    "and that you agree to be bound by its terms.",
};

} // namespace

std::string BuildLicenseText() {
    std::string text;
    // The loop takes its bound from the array's type, so a paragraph can be added or removed
    // without a count or an end marker to update. The section numbers are part of the literals and
    // do not follow the array order: after inserting or moving a section, renumber the others by
    // hand, and also the reference in section 7, which cites sections 4, 8, 9 and 10 by number.
    for (const char* paragraph : kParagraphs) {
        // An empty string means that no paragraph has been added yet, which spares a counter or a
        // flag. This relies on the first entry not being empty; an empty entry later on would put
        // two separators in a row, 8 bytes that show as three blank lines. Of the two CR LF pairs,
        // the first ends the paragraph and the second makes the blank line. A multiline edit
        // control breaks lines at CR LF, so a bare line feed would not do here.
        if (!text.empty())
            text += "\r\n\r\n";
        // Appends the bytes up to the literal's terminator without any conversion, so \xA9 stays
        // one byte. An entry must not be null, and a zero byte inside one would drop the rest of
        // that paragraph. The paragraphs hold no line breaks of their own: the edit control has no
        // horizontal scrolling style and wraps them to its width.
        text += paragraph;
    }
    // The caller gets a string of its own. CLicenseDlg::OnInitDialog uses c_str() on the unnamed
    // result, which lives until the end of that statement; a pointer kept for longer would dangle.
    return text;
}
