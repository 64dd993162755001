#pragma once
// The interface's events (a button's click, pointer down, a scroll view's value) are the
// platform's events.
#include "platform/core/Event.h"

namespace platform {

template <class... Args>
using UiEvent = Event<Args...>;

}  // namespace platform
