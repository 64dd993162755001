#pragma once
// TOLVEK_ASSERT(condition, message) states an invariant of the code: a handle used on the game
// thread, a registry entry that start-up has filled, an index the caller has checked. In checked
// builds (debug, sanitizers, fuzzing: every build without NDEBUG) a broken invariant logs its place
// and message and ends the run at once, so the fault shows where it happens; release builds check
// nothing and evaluate nothing.
//
// Invariants only: broken data and outside input are expected and get a logged error or a
// DataError that names the document, never an assert.
#include <string_view>

namespace platform::detail {

[[noreturn]] void AssertionFailed(const char* aCondition, std::string_view aMessage, const char* aFile,
                                  int aLine);

}  // namespace platform::detail

#ifndef NDEBUG
#define TOLVEK_CHECKED 1
#define TOLVEK_ASSERT(aCondition, aMessage) \
    ((aCondition) ? static_cast<void>(0)    \
                  : ::platform::detail::AssertionFailed(#aCondition, (aMessage), __FILE__, __LINE__))
#else
#define TOLVEK_CHECKED 0
#define TOLVEK_ASSERT(aCondition, aMessage) static_cast<void>(sizeof(static_cast<bool>(aCondition)))
#endif

namespace platform {

// Marks the calling thread as the game thread (the first world does it); checked builds then
// assert that the object model is used from that thread only.
void BindGameThread();
bool IsGameThread();

}  // namespace platform

#define TOLVEK_ASSERT_GAME_THREAD(aWhat) \
    TOLVEK_ASSERT(::platform::IsGameThread(), std::string_view(aWhat) /* used off the game thread */)
