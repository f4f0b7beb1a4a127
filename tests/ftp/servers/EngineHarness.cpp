#include "EngineHarness.h"

#include "ftp/client/HistoryView.h"
#include "ftp/client/PropertyMap.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/engine/SocketEngine.h"
#include "platform/kernel/Runtime.h"

#include <gtest/gtest.h>

#include "tests/ftp/client/DocumentFrame.h"
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

namespace {

constexpr UINT kRunStep = WM_USER + 10;
constexpr UINT kStopThread = WM_USER + 11;

CFtpSocketManager& Engine() {
    static CFtpSocketManager* engine = [] {
        auto* started = new CFtpSocketManager;
        if (!started->Init())
            std::abort();
        SetPortRange(kServerTestPortLow, kServerTestPortHigh);
        EnablePortRange(TRUE);
        return started;
    }();
    return *engine;
}

// The record of the boxes and their scripted answer, filled on the user-interface threads and
// read by the tests on theirs. The platform's hooks are set once for the whole program.
struct BoxLog {
    std::mutex mutex;
    std::vector<ShownBox> shown;
    int answer = IDOK;
};

BoxLog& Boxes() {
    static BoxLog* log = [] {
        auto* made = new BoxLog;
        hh::user::SetMessageBoxListener([made](const hh::user::MessageBoxRecord& record) {
            if (record.answer != 0) {
                std::lock_guard lock(made->mutex);
                for (auto box = made->shown.rbegin(); box != made->shown.rend(); ++box) {
                    if (box->answer == 0) {
                        box->answer = record.answer;
                        break;
                    }
                }
                return;
            }
            // The class is read while the box's window exists.
            WCHAR className[64] = {};
            GetClassNameW(record.window, className, 64);
            std::lock_guard lock(made->mutex);
            made->shown.push_back(ShownBox{className, record.caption, record.text, record.type, 0});
        });
        hh::user::SetMessageBoxAnswerer([made](const hh::user::MessageBoxRecord&) {
            std::lock_guard lock(made->mutex);
            return made->answer;
        });
        return made;
    }();
    return *log;
}

struct Task {
    std::function<void()> work;
    std::promise<void> done;
};

LRESULT CALLBACK StepWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunStep) {
        Task* task = reinterpret_cast<Task*>(lParam);
        task->work();
        task->done.set_value();
        return 0;
    }
    if (message == kStopThread) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The engine and the device threads end with the test program.
class HarnessEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        Engine().Term();
        hh::JoinAllThreads(5000);
    }
};

[[maybe_unused]] ::testing::Environment* const theEnvironment =
    ::testing::AddGlobalTestEnvironment(new HarnessEnvironment);

} // namespace

struct EngineHarness::Thread {
    HWND stepWindow = nullptr;
    HANDLE handle = nullptr;
    std::unique_ptr<CFTPDoc> document;
    std::unique_ptr<ftptest::DocumentFrame> frame;
    std::unique_ptr<CMsgWnd> messageWindow;
};

struct EngineHarness::PendingStep {
    std::function<void(CFTPDoc&)> step;
    Task task;
};

EngineHarness::EngineHarness() : m_thread(std::make_unique<Thread>()) {
    Engine();
    Boxes();
    std::promise<void> created;
    std::future<void> ready = created.get_future();
    Thread* state = m_thread.get();
    hh::StartDeviceThread(
        hh::SystemProcess(),
        [state, &created]() -> DWORD {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = StepWindowProc;
            windowClass.lpszClassName = u"EngineHarnessSteps";
            RegisterClassW(&windowClass);
            state->stepWindow = CreateWindowExW(0, u"EngineHarnessSteps", u"", 0, 0, 0, 0, 0,
                                                nullptr, nullptr, nullptr, nullptr);
            // The document reads its defaults once, when it is made: the settings come first.
            UseDefaultSettings(TRUE);
            state->document = std::make_unique<CFTPDoc>();
            state->frame = std::make_unique<ftptest::DocumentFrame>();
            state->frame->Open(*state->document);
            state->document->ClearQueue();
            state->messageWindow = std::make_unique<CMsgWnd>();
            CFTPDoc* document = state->document.get();
            state->messageWindow->Create(state->frame->Frame(), &Engine(),
                                         [document] { return document; });
            created.set_value();
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0)
                DispatchMessageW(&message);
            // The sockets close before the message window goes, on the thread that owns both.
            state->document.reset();
            state->messageWindow.reset();
            state->frame.reset();
            DestroyWindow(state->stepWindow);
            return 0;
        },
        &m_thread->handle);
    ready.wait();
}

EngineHarness::~EngineHarness() {
    Finish();
    PostMessageW(m_thread->stepWindow, kStopThread, 0, 0);
    WaitForSingleObject(m_thread->handle, 10000);
    CloseHandle(m_thread->handle);
}

void EngineHarness::RunStep(const std::function<void(CFTPDoc&)>& step) {
    Task task;
    CFTPDoc* document = m_thread->document.get();
    task.work = [&step, document] { step(*document); };
    std::future<void> done = task.done.get_future();
    PostMessageW(m_thread->stepWindow, kRunStep, 0, reinterpret_cast<LPARAM>(&task));
    done.wait();
}

void EngineHarness::Run(const std::function<void(CFTPDoc&)>& step) {
    Task task;
    CFTPDoc* document = m_thread->document.get();
    task.work = [&step, document] { step(*document); };
    std::future<void> done = task.done.get_future();
    PostMessageW(m_thread->stepWindow, kRunStep, 0, reinterpret_cast<LPARAM>(&task));
    // A step that opens a prompt runs its modal loop, which still runs the steps posted here.
    while (done.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready) {
        if (m_waking)
            Engine().Wake();
        AnswerOpenPrompt();
    }
}

void EngineHarness::Begin(const std::function<void(CFTPDoc&)>& step) {
    Finish();
    m_pending = std::make_unique<PendingStep>();
    PendingStep* pending = m_pending.get();
    pending->step = step;
    CFTPDoc* document = m_thread->document.get();
    pending->task.work = [pending, document] { pending->step(*document); };
    PostMessageW(m_thread->stepWindow, kRunStep, 0, reinterpret_cast<LPARAM>(&pending->task));
}

void EngineHarness::Finish() {
    if (!m_pending)
        return;
    std::future<void> done = m_pending->task.done.get_future();
    while (done.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready)
        Engine().Wake();
    m_pending.reset();
}

void EngineHarness::AnswerOpenPrompt() {
    // A dialog opened by a step the test began (Begin) is the test's own to drive.
    if (m_pending)
        return;
    HWND prompt = FindWindowW(u"Dialog", u"Rename");
    // A prompt already answered is hidden until its modal loop has unwound: it is answered once.
    if (prompt == nullptr || !IsWindowVisible(prompt))
        return;
    std::optional<std::string> answer;
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.erase(m_answers.begin());
    }
    std::string shown;
    RunStep([&](CFTPDoc&) {
        WCHAR text[300] = {};
        GetDlgItemTextW(prompt, 1018, text, 300);
        shown = Narrow(text);
        if (answer) {
            const std::u16string wide(answer->begin(), answer->end());
            SetDlgItemTextW(prompt, 1018, wide.c_str());
        }
        SendMessageW(prompt, WM_COMMAND, answer ? IDOK : IDCANCEL, 0);
    });
    m_promptsShown.push_back(shown);
}

void EngineHarness::StopWaking() {
    m_waking = false;
    HWND window = m_thread->messageWindow->GetSafeHwnd();
    RunStep([window](CFTPDoc&) { KillTimer(window, IDT_SOCKET_POLL); });
}

void EngineHarness::AnswerNamePromptsWith(std::vector<std::optional<std::string>> answers) {
    m_answers = std::move(answers);
    m_promptsShown.clear();
}

std::vector<std::string> EngineHarness::PromptsShown() {
    return m_promptsShown;
}

std::vector<std::string> EngineHarness::EntryNames() {
    std::vector<std::string> names;
    Run([&](CFTPDoc& doc) {
        for (const FileItem& entry : doc.GetRemoteView()->GetEntries())
            names.push_back(Narrow(entry.name.Text()));
    });
    return names;
}

bool EngineHarness::WaitFor(const std::function<bool(CFTPDoc&)>& condition, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        bool holds = false;
        Run([&](CFTPDoc& doc) { holds = condition(doc); });
        if (holds)
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        AnswerOpenPrompt();
        if (m_waking)
            Engine().Wake();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::u16string EngineHarness::History() {
    std::u16string text;
    Run([&](CFTPDoc& doc) { text = doc.GetHistoryView()->GetKeptText().Text(); });
    return text;
}

bool EngineHarness::HistoryHas(const std::string& text) {
    return History().find(std::u16string(text.begin(), text.end())) != std::u16string::npos;
}

unsigned long EngineHarness::ControlBytesWaiting() {
    u_long waiting = 0;
    Run([&](CFTPDoc& doc) {
        CSocketLockGuard lock;
        const SocketSlot* slot = doc.ControlSocket().GetSlot();
        if (slot != nullptr)
            ioctlsocket(slot->socket, FIONREAD, &waiting);
    });
    return waiting;
}

std::vector<std::u16string> EngineHarness::ListingLines() {
    std::vector<std::u16string> lines;
    Run([&](CFTPDoc& doc) {
        for (const CString& line : doc.GetRemoteView()->GetListingLines())
            lines.push_back(line.Text());
    });
    return lines;
}

std::vector<ShownBox> MessageBoxesShown() {
    BoxLog& log = Boxes();
    std::lock_guard lock(log.mutex);
    return log.shown;
}

void ClearMessageBoxes() {
    BoxLog& log = Boxes();
    std::lock_guard lock(log.mutex);
    log.shown.clear();
    log.answer = IDOK;
}

void AnswerMessageBoxesWith(int answer) {
    BoxLog& log = Boxes();
    std::lock_guard lock(log.mutex);
    log.answer = answer;
}

void UseDefaultSettings(BOOL passive) {
    SetSetting(u"DefaultBinaryMode", CString(u"true"));
    SetSetting(u"DefaultPassiveMode", CString(passive ? u"true" : u"false"));
    SetSetting(u"UseProxy", CString(u"false"));
    SetSetting(u"DirectoryLocal", CString(u"\\My Documents\\"));
    SetSetting(u"ConvertLink2Dir", CString(u"false"));
}

std::string Narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}
