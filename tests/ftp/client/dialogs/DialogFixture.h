// A booted device with the FTP document of the engine harness and the client's resources: a
// test opens a dialog through its command, then reads, types and taps it.
#pragma once

#include "EngineHarness.h"

#include "device/Device.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

class DialogFixture : public ::testing::Test {
protected:
    DialogFixture();
    void SetUp() override;
    void TearDown() override;

    // Runs the step (a command that shows a dialog) and waits for the dialog's window.
    HWND Open(const std::function<void(CTolvFTPDoc&)>& command, const char16_t* caption);
    // Taps the middle of a control, as the stylus does.
    void Tap(HWND dialog, int id);
    // Confirms with the title bar's OK button, or ends with a button of the dialog.
    void Confirm(HWND dialog) { Command(dialog, IDOK); }
    void Command(HWND dialog, int id);
    // Ends the dialog's step.
    void Finish() { harness.Finish(); }

    std::u16string Text(HWND dialog, int id);
    void SetText(HWND dialog, int id, const std::u16string& text);
    bool Enabled(HWND dialog, int id);
    bool Checked(HWND dialog, int id);
    bool ReadOnly(HWND dialog, int id);
    // A control's notification as the control sends it (focus changes, spins).
    void Notify(HWND dialog, int id, WORD code);
    void Spin(HWND dialog, int spinId, int delta);

    // A settings value as the registry holds it after a save.
    static std::u16string Saved(const char16_t* key);
    // Each key's saved value, as a table.
    static void
    ExpectSaved(std::initializer_list<std::pair<const char16_t*, const char16_t*>> values);

    hh::Device& device;
    EngineHarness harness;
};

CString Wide(const std::string& text);
