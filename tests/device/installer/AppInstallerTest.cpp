// The application installer with a setup library that logs its calls: their order and
// arguments, a refusal, a declined question, a failed copy, and removal.
#include "device/installer/AppInstaller.h"
#include "platform/shell/Shortcut.h"
#include "tests/support/InstallerSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using hh::installer::Outcome;

// DemoSetup.dll appears twice on purpose: a library record is accepted only for a file that the
// setup file also lists. The shortcut's target is relative to the product's folder, and the
// installer makes a full path of it.
std::string SetupFile(const std::string& folder) {
    return "Setup 1\n"
           "product Demo\n"
           "folder " +
           folder +
           "\n"
           "file Demo.exe\n"
           "file DemoSetup.dll\n"
           "shortcut \\Windows\\StartUp\\Demo.lnk > Demo.exe\n"
           "library DemoSetup.dll\n";
}

class AppInstallerTest : public ::testing::Test {
protected:
    // A package as the application manager leaves it on the device.
    void MakePackage(const std::string& folder = "\\Program Files\\Demo") {
        session_.WriteFile("\\Windows\\AppMgr\\Demo\\Demo.inf", SetupFile(folder));
        session_.WriteFile("\\Windows\\AppMgr\\Demo\\Demo.exe", "demo program");
        // The library is a real binary taken from the build, because the installer loads it and
        // calls into it. Demo.exe is never run, so plain text will do for it.
        std::filesystem::copy_file(LOGGING_SETUP_LIBRARY,
                                   session_.Host("\\Windows\\AppMgr\\Demo\\DemoSetup.dll"),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Each call returns only what was logged since the last one, because the file is removed after
    // reading. If the library was never called there is no file: the loop reads nothing, the
    // removal does nothing, and the result is empty.
    std::vector<std::string> TakeLog() {
        std::ifstream in(session_.Host("\\setup-log.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        in.close();
        std::filesystem::remove(session_.Host("\\setup-log.txt"));
        return lines;
    }

    hh::test::InstallerSession session_;
};

TEST_F(AppInstallerTest, InstallsBetweenTheLibrarysCallsAndRemovesBetweenThemAgain) {
    MakePackage();
    auto event = session_.RunInstaller(u"\"\\Windows\\AppMgr\\Demo\\Demo.inf\"");
    EXPECT_EQ(event.outcome, Outcome::Installed);
    EXPECT_EQ(InstallEventLine(event), "install: Demo to \\Program Files\\Demo");
    // The two lines show that the copying happens between the calls: the library finds no file at
    // Install_Init and finds it at Install_Exit. The counts of failures reach only the second
    // call, as they are not known earlier.
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{
                  "Install_Init window=yes first=1 previously=0 folder=\\Program Files\\Demo "
                  "file=absent",
                  "Install_Exit window=yes folder=\\Program Files\\Demo failed=0,0,0,0,0 "
                  "file=present"}));
    auto boxes = session_.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], u"Application Installer: Install \"Demo\" from \\Windows\\AppMgr\\Demo "
                        u"into \\Program Files\\Demo?");
    EXPECT_TRUE(session_.Exists("\\Program Files\\Demo\\DemoSetup.dll"));
    std::ifstream lnk(session_.Host("\\Windows\\StartUp\\Demo.lnk"));
    std::stringstream text;
    text << lnk.rdbuf();
    hh::Shortcut shortcut;
    ASSERT_TRUE(hh::ParseShortcut(text.str(), shortcut));
    // The setup file said only Demo.exe. The link on the device holds the full path in the folder
    // the product went to.
    EXPECT_EQ(shortcut.target, u"\\Program Files\\Demo\\Demo.exe");

    // Installing again tells the library that the product is there already.
    event = session_.RunInstaller(u"\\Windows\\AppMgr\\Demo\\Demo.inf");
    EXPECT_EQ(event.outcome, Outcome::Installed);
    auto log = TakeLog();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find("previously=1"), std::string::npos);
    // Empties the list of boxes, so that the comparison after the removal sees only the removal's
    // own question.
    session_.TakeBoxes();

    // Removal goes by the product's name and not by a setup file, so it depends on what the
    // installation recorded.
    event = session_.RunInstaller(u"-u \"Demo\"");
    EXPECT_EQ(event.outcome, Outcome::Removed);
    EXPECT_EQ(InstallEventLine(event), "remove: Demo from \\Program Files\\Demo");
    // The mirror image of the installation: the file is still there at Uninstall_Init and gone at
    // Uninstall_Exit. The library can still be called at that point although its own folder is
    // being removed.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                             "Uninstall_Init window=yes folder=\\Program Files\\Demo file=present",
                             "Uninstall_Exit window=yes file=absent"}));
    EXPECT_EQ(session_.TakeBoxes(),
              (std::vector<std::u16string>{
                  u"Application Installer: Remove \"Demo\" from \\Program Files\\Demo?"}));
    EXPECT_FALSE(session_.Exists("\\Program Files\\Demo"));
    EXPECT_FALSE(session_.Exists("\\Windows\\StartUp\\Demo.lnk"));
    EXPECT_FALSE(session_.Exists("\\Windows\\AppMgr\\Demo.removal"));

    // With the product's removal record gone, the same request now counts as invalid and ends in a
    // message instead of a question.
    event = session_.RunInstaller(u"-u Demo");
    EXPECT_EQ(event.outcome, Outcome::Invalid);
    EXPECT_EQ(session_.TakeBoxes(),
              (std::vector<std::u16string>{u"Application Installer: \"Demo\" is not installed."}));
}

TEST_F(AppInstallerTest, ALibraryThatRefusesGetsNothingCopied) {
    // The folder is the only difference from the package that installs in the first test, so it is
    // what makes the logging library refuse.
    MakePackage("\\Program Files\\Refused");
    auto event = session_.RunInstaller(u"\\Windows\\AppMgr\\Demo\\Demo.inf");
    EXPECT_EQ(event.outcome, Outcome::Refused);
    // A refusal ends the run at once: Install_Exit is not called, and no removal record is left
    // for a product that was not installed.
    EXPECT_EQ(TakeLog().size(), 1u); // Install_Init only
    EXPECT_FALSE(session_.Exists("\\Program Files\\Refused"));
    EXPECT_FALSE(session_.Exists("\\Windows\\StartUp\\Demo.lnk"));
    EXPECT_FALSE(session_.Exists("\\Windows\\AppMgr\\Demo.removal"));
}

TEST_F(AppInstallerTest, DecliningLoadsNoLibraryAndCopiesNothing) {
    MakePackage();
    session_.answerYes = false;
    auto event = session_.RunInstaller(u"\\Windows\\AppMgr\\Demo\\Demo.inf");
    EXPECT_EQ(event.outcome, Outcome::Declined);
    EXPECT_EQ(InstallEventLine(event), "install: Demo to \\Program Files\\Demo (declined)");
    // Install_Init would have written a line, so an empty log shows that the question is asked
    // before the library gets to run.
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(session_.Exists("\\Program Files\\Demo"));
}

TEST_F(AppInstallerTest, AFileMissingFromThePackageIsCountedAndReported) {
    MakePackage();
    // The setup file still names Demo.exe, so the installer meets the gap only while copying.
    std::filesystem::remove(session_.Host("\\Windows\\AppMgr\\Demo\\Demo.exe"));
    auto event = session_.RunInstaller(u"\\Windows\\AppMgr\\Demo\\Demo.inf");
    EXPECT_EQ(event.outcome, Outcome::Incomplete);
    // One failure, not two: DemoSetup.dll is copied, and the shortcut is still made although its
    // target is missing. In the log the second of the five counts is the one for files, hence
    // 0,1,0,0,0.
    EXPECT_EQ(event.failures, 1);
    auto log = TakeLog();
    // An incomplete installation still gets both calls, and the library learns of the failure in
    // Install_Exit.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[1].find("failed=0,1,0,0,0"), std::string::npos);
    auto boxes = session_.TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], u"Application Installer: Demo was installed, but 1 of its folders, "
                        u"files and shortcuts could not be made.");
}

TEST_F(AppInstallerTest, ANonSetupFileIsNamedInAMessage) {
    // The text lacks the header line "Setup 1", so the file is turned down before any question is
    // asked. The only box is the message, which names the full path.
    session_.WriteFile("\\My Documents\\notes.inf", "just some notes\n");
    auto event = session_.RunInstaller(u"\\My Documents\\notes.inf");
    EXPECT_EQ(event.outcome, Outcome::Invalid);
    EXPECT_EQ(session_.TakeBoxes(),
              (std::vector<std::u16string>{u"Application Installer: \\My Documents\\notes.inf "
                                           u"is no setup file that can be installed."}));
}

} // namespace
