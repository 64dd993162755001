/*
 * Binds one game thread for the whole program and ends the run when an invariant is broken.
 */
#include "platform/core/Assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/core/Log.h"

namespace platform {
namespace {

std::atomic<std::thread::id> pGameThread{};

}  // namespace

void BindGameThread() {
    std::thread::id none{};
    // Succeeds only while the stored id is the default one, which no running thread has; the first
    // caller stays bound and later calls change nothing.
    pGameThread.compare_exchange_strong(none, std::this_thread::get_id());
}

bool IsGameThread() {
    const std::thread::id bound = pGameThread.load();
    // Before any binding, every thread passes.
    return bound == std::thread::id{} || bound == std::this_thread::get_id();
}

namespace detail {

void AssertionFailed(const char* aCondition, std::string_view aMessage, const char* aFile, int aLine) {
    const std::string text = std::string("[Assert] ") + aFile + ":" + std::to_string(aLine) + ": " +
                             std::string(aMessage) + " (" + aCondition + ")";
    Log::Error(text);
    std::fputs((text + "\n").c_str(), stderr);
    std::fflush(stderr);
    std::abort();
}

}  // namespace detail
}  // namespace platform
