// The FTP document on a user-interface thread of its own, as the client runs it: a device
// thread with the message window, the document and the started socket engine. Tests run their
// steps on that thread and wait there for the document's state.
#pragma once

#include "ftp/client/MsgWnd.h"
#include "ftp/client/TolvFTPDoc.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EngineHarness {
public:
    // Makes the document with the settings of UseDefaultSettings(TRUE).
    EngineHarness();
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    // Runs the function on the user-interface thread and returns when it has run.
    void Run(const std::function<void(CTolvFTPDoc&)>& step);
    // Starts a step that runs a modal dialog and returns at once: steps run meanwhile (Run,
    // WaitFor) are run by the dialog's loop. Finish waits for the step's end.
    void Begin(const std::function<void(CTolvFTPDoc&)>& step);
    void Finish();
    // Waits (waking the socket engine meanwhile) until the condition, checked on the
    // user-interface thread, holds; false after timeoutMs.
    bool WaitFor(const std::function<bool(CTolvFTPDoc&)>& condition, int timeoutMs = 10000);

    // Read on the user-interface thread.
    std::u16string History();
    bool HistoryHas(const std::string& text);
    // Received bytes of the control connection that the document has not read yet.
    unsigned long ControlBytesWaiting();
    std::vector<std::u16string> ListingLines();
    // Stops the message window's 50 ms timer and the harness's own wakes of the socket engine:
    // from then on only readiness drives the worker.
    void StopWaking();
    // The names of the remote pane's entries, in the pane's order.
    std::vector<std::string> EntryNames();

    // Name prompts (the "Rename" dialog) are answered while the harness waits: each takes the
    // next scripted answer, a name to enter and confirm, or nothing for Cancel; without one
    // left, Cancel.
    void AnswerNamePromptsWith(std::vector<std::optional<std::string>> answers);
    // The name each prompt showed when it was answered, oldest first.
    std::vector<std::string> PromptsShown();

private:
    // Runs the step on the user-interface thread without answering prompts meanwhile.
    void RunStep(const std::function<void(CTolvFTPDoc&)>& step);
    void AnswerOpenPrompt();

    struct Thread;
    std::unique_ptr<Thread> m_thread;
    std::vector<std::optional<std::string>> m_answers;
    struct PendingStep;
    std::unique_ptr<PendingStep> m_pending;
    std::vector<std::string> m_promptsShown;
    bool m_waking = true;
};

// The local-port range of these tests (the client's own range is 2500 to 3000).
inline constexpr UINT kServerTestPortLow = 12000;
inline constexpr UINT kServerTestPortHigh = 19000;

// A message box that a document showed, as the platform recorded it, with its window's class.
struct ShownBox {
    std::u16string windowClass;
    std::u16string caption;
    std::u16string text;
    UINT type = 0;
    int answer = 0;
};

// Every message box shown in this test program since the last ClearMessageBoxes, oldest first.
// Each box is ended at once with the scripted answer, so that no box waits for a user.
std::vector<ShownBox> MessageBoxesShown();
// Empties that record and sets the scripted answer back to IDOK.
void ClearMessageBoxes();
// The button that ends every box from now on.
void AnswerMessageBoxesWith(int answer);

// Settings of a plain connection: binary, the passive mode given, no proxy.
void UseDefaultSettings(BOOL passive);

std::string Narrow(const std::u16string& text);
