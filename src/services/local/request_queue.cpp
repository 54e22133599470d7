/*
 * Passes work to one thread, started at the first use, and its outcomes back to the sender through
 * futures. The mutex guards Tasks and IsClosing alone; Waiting stays on the sending side. A
 * per-frame timer delivers replies while any wait, and DeliverAllNow takes its place at the end.
 */
#include "services/local/request_queue.h"

#include "foundation/log.h"
#include "foundation/timer.h"

#include <algorithm>

namespace Qel::Services {

RequestQueue::~RequestQueue()
{
    {
        const std::scoped_lock lock(Mutex);
        IsClosing = true;
    }
    Wake.notify_one();
    // Work leaves only once Tasks is empty, so the join waits for all queued work.
    if (Worker.joinable()) {
        Worker.join();
    }
}

void RequestQueue::Send(std::function<void()> work, Reply reply, double delaySeconds)
{
    if (IsDeliveringAll) {
        Waiting.push_back({Enqueue(std::move(work)), std::move(reply)});
        return;
    }
    const double notBefore = Time::Elapsed(TimeMode::Unscaled) + delaySeconds;
    Waiting.push_back({Enqueue(std::move(work)), std::move(reply), Time::FrameCount(), notBefore});
    if (!Delivery.IsActive()) {
        Delivery = Timer::EveryFrame(*this, &RequestQueue::DeliverReplies);
    }
}

std::future<void> RequestQueue::Enqueue(std::function<void()> work)
{
    if (!Worker.joinable()) {
        Worker = std::thread(&RequestQueue::Work, this);
    }
    // The worker is woken before the task is added, but cannot look until this lock is released,
    // after it.
    const std::scoped_lock lock(Mutex);
    Wake.notify_one();
    return Tasks.emplace_back(std::move(work)).get_future();
}

void RequestQueue::DeliverReplies()
{
    // Searched anew each time, since a reply may send more and so invalidate iterators.
    for (auto next = FindDeliverable(); next != Waiting.end(); next = FindDeliverable()) {
        Deliver(next);
    }
    if (Waiting.empty()) {
        Delivery.Dispose();
    }
}

void RequestQueue::DeliverAllNow()
{
    IsDeliveringAll = true;
    Delivery.Dispose();
    while (!Waiting.empty()) {
        Deliver(Waiting.begin());
    }
}

void RequestQueue::Deliver(std::deque<Request>::iterator next)
{
    Request request = std::move(*next);
    Waiting.erase(next);
    std::exception_ptr failure;
    try {
        request.Outcome.get();
    } catch (...) {
        failure = std::current_exception();
    }
    Guarded([&] { request.OnReply(failure); });
}

std::deque<RequestQueue::Request>::iterator RequestQueue::FindDeliverable()
{
    // Sent in frame 10, a request is due in frame 11 at the earliest.
    const auto due = std::ranges::find_if(Waiting, [](const Request& request) {
        return request.SentInFrame < Time::FrameCount() && request.NotBefore <= Time::Elapsed(TimeMode::Unscaled);
    });
    if (due == Waiting.end() || Timing == ReplyTiming::NextFrame) {
        return due;
    }
    // Only the first due request is looked at; while it is unfinished, those behind it wait, which
    // keeps the order.
    return due->Outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready ? due : Waiting.end();
}

void RequestQueue::Work()
{
    while (true) {
        std::unique_lock lock(Mutex);
        Wake.wait(lock, [this] { return IsClosing || !Tasks.empty(); });
        if (Tasks.empty()) {
            return;
        }
        std::packaged_task<void()> task = std::move(Tasks.front());
        Tasks.pop_front();
        // Released first, so that sending never waits for running work.
        lock.unlock();
        task();
    }
}

} // namespace Qel::Services
