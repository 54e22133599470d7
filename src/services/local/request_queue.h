// Runs slow work on a thread of its own, and hands each outcome back to the main thread on a later frame.
#pragma once

#include "foundation/owner.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace Qel::Services {

enum class ReplyTiming {
    /// On the first later frame that finds the work done. A frame never waits.
    WhenReady,
    /// Always on the next frame, which waits for the work if it must. For tests and scripted play.
    NextFrame,
};

/// Work runs one piece at a time, in order, and replies keep that order. Destruction finishes all the work that was
/// sent and drops the replies that DeliverAllNow has not given.
class RequestQueue : public Owner {
public:
    /// Gets what the work threw, or null.
    using Reply = std::function<void(std::exception_ptr)>;

    explicit RequestQueue(ReplyTiming timing) : Timing(timing) {}
    ~RequestQueue();

    /// `work` runs on the other thread, so it must hold no Callback. A reply with a delay lets later ones pass.
    void Send(std::function<void()> work, Reply reply, double delaySeconds = 0);
    /// Runs `work` in its turn and waits for it, throwing what it throws. Not for the running game.
    void RunAndWait(std::function<void()> work) { Enqueue(std::move(work)).get(); }
    bool IsIdle() const { return Waiting.empty(); }
    /// For the end, when no frame is to come: waits for each piece of work in the order sent, and gives its reply at
    /// once, until none is left, including the work that those replies send. Delays are not waited for.
    void DeliverAllNow();

private:
    struct Request {
        std::future<void> Outcome;
        Reply OnReply;
        std::int64_t SentInFrame = 0;
        double NotBefore = 0;
    };

    std::future<void> Enqueue(std::function<void()> work);
    void DeliverReplies();
    void Deliver(std::deque<Request>::iterator next);
    std::deque<Request>::iterator FindDeliverable();
    void Work();

    const ReplyTiming Timing;
    /// No frame is to come, so nothing waits for one.
    bool IsDeliveringAll = false;
    std::deque<Request> Waiting;
    Subscription Delivery;

    std::mutex Mutex;
    std::condition_variable Wake;
    std::deque<std::packaged_task<void()>> Tasks;
    bool IsClosing = false;
    std::thread Worker;
};

} // namespace Qel::Services
