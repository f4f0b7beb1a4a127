// Sent messages. A message sent to a window of the calling thread is a direct call of its
// procedure; one sent to another thread's window waits in that thread's queue while the
// sender waits, and the sender handles messages sent to itself meanwhile, so that two
// threads sending to each other from inside sent messages never deadlock.
#include "platform/kernel/Errors.h"
#include "platform/kernel/Runtime.h"
#include "platform/user/ThreadQueue.h"
#include "platform/user/WindowRecord.h"

#include <chrono>

namespace hh {
namespace {

// How often a waiting thread looks whether its process has ended, when nothing wakes it.
constexpr auto kAliveCheck = std::chrono::milliseconds(250);

} // namespace

void CompleteSent(SentMessage& message, LRESULT result) {
    if (!message.sender)
        return;
    std::lock_guard lock(message.sender->mutex);
    if (message.done)
        return;
    message.result = result;
    message.done = true;
    message.sender->Bump();
}

bool HandleOneSent(ThreadQueue& queue) {
    std::shared_ptr<SentMessage> message;
    {
        std::lock_guard lock(queue.mutex);
        if (queue.sent.empty())
            return false;
        message = std::move(queue.sent.front());
        queue.sent.pop_front();
    }
    queue.handling.push_back(message);
    LRESULT result = 0;
    try {
        if (message->call)
            result = message->call();
        else
            result = CallCurrentProc(message->window, message->message, message->wParam,
                                     message->lParam);
    } catch (...) {
        queue.handling.pop_back();
        CompleteSent(*message, 0);
        throw;
    }
    queue.handling.pop_back();
    CompleteSent(*message, result);
    return true;
}

bool SendAndWait(const std::shared_ptr<ThreadQueue>& target, std::shared_ptr<SentMessage> message,
                 LRESULT* result, DWORD timeoutMs) {
    *result = 0;
    auto me = CurrentQueuePtr();
    message->sender = me;
    {
        std::lock_guard lock(target->mutex);
        if (target->closed)
            return false;
        target->PushSent(message);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool teardown = InTeardown();
    bool spun = false;
    for (;;) {
        while (HandleOneSent(*me)) {
        }
        std::unique_lock lock(me->mutex);
        if (message->done) {
            *result = message->result;
            return true;
        }
        if (!me->sent.empty())
            continue;
        if (!teardown && me->process && me->process->ended.load()) {
            lock.unlock();
            throw ProcessEnded{};
        }
        auto now = std::chrono::steady_clock::now();
        if (timeoutMs != INFINITE_WAIT && now >= deadline)
            return false;
        auto until = now + kAliveCheck;
        if (timeoutMs != INFINITE_WAIT && deadline < until)
            until = deadline;
        if (!spun) {
            // The answer often comes within microseconds: look for it without sleeping first.
            spun = true;
            std::uint64_t seen = me->sequence;
            lock.unlock();
            me->SpinForChange(seen);
            continue;
        }
        me->SetWaitState(WaitState::Reply);
        me->wakeSent = false;
        me->awaitedReply = message;
        me->scannedSequence.store(me->sequence.load());
        me->wake.wait_until(lock, until);
        me->SetWaitState(WaitState::Running);
        me->awaitedReply.reset();
    }
}

bool RunOnThread(const std::shared_ptr<ThreadQueue>& target, std::function<LRESULT()> fn,
                 LRESULT* result, DWORD timeoutMs) {
    if (!target) {
        *result = 0;
        return false;
    }
    if (target->threadId == CurrentThread().id) {
        *result = fn();
        return true;
    }
    auto message = std::make_shared<SentMessage>();
    message->call = std::move(fn);
    return SendAndWait(target, std::move(message), result, timeoutMs);
}

} // namespace hh

using namespace hh;

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = LookupWindow(window);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (!w->queue || w->threadId == CurrentThread().id)
        return CallCurrentProc(window, message, wParam, lParam);
    auto sent = std::make_shared<SentMessage>();
    sent->window = window;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    LRESULT result = 0;
    SendAndWait(w->queue, std::move(sent), &result, INFINITE_WAIT);
    return result;
}

BOOL SendNotifyMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = LookupWindow(window);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (!w->queue || w->threadId == CurrentThread().id) {
        CallCurrentProc(window, message, wParam, lParam);
        return TRUE;
    }
    auto sent = std::make_shared<SentMessage>();
    sent->window = window;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    std::lock_guard lock(w->queue->mutex);
    if (w->queue->closed)
        return FALSE;
    w->queue->PushSent(std::move(sent));
    return TRUE;
}

BOOL InSendMessage() {
    auto& queue = CurrentQueue();
    return !queue.handling.empty() && queue.handling.back()->sender ? TRUE : FALSE;
}

BOOL ReplyMessage(LRESULT result) {
    auto& queue = CurrentQueue();
    if (queue.handling.empty() || !queue.handling.back()->sender)
        return FALSE;
    auto& message = *queue.handling.back();
    std::lock_guard lock(message.sender->mutex);
    if (message.done)
        return FALSE;
    message.result = result;
    message.done = true;
    message.sender->Bump();
    return TRUE;
}
