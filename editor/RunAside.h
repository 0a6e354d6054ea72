#pragma once
// Pure work on a thread of its own while the window goes on answering.

#include "FormattedText.h"

#include <chrono>
#include <exception>
#include <future>
#include <thread>
#include <tuple>
#include <utility>

namespace velmor {

// Runs `work` aside while `progress` (told `percent`) keeps the window
// answering, and returns what it made; without progress, runs it here. When
// progress gives the work up, the thread finishes unheard and frees what it
// holds, so `work` must own everything it reads and writes.
template <typename Result, typename Work>
Result runAside(Work&& work, const WorkProgress& progress, int percent)
{
    if (!progress)
        return work();
    std::promise<Result> promise;
    std::future<Result> result = promise.get_future();
    std::thread([work = std::forward<Work>(work), promise = std::move(promise)]() mutable {
        try {
            promise.set_value(work());
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
    }).detach();
    while (result.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        progress(percent);
    return result.get();
}

// Lets go of `held` on a thread of its own: freeing hundreds of megabytes
// takes tens of milliseconds the window would otherwise wait. What it holds
// must not be shared with anything that is not thread-safe.
template <typename... Held> void freeAside(Held&&... held)
{
    std::thread([gone = std::make_tuple(std::forward<Held>(held)...)] {}).detach();
}

} // namespace velmor
