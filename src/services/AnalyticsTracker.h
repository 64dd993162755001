#pragma once
// An analytics event source of the scene ("Analytics", "AnalyticsDailyReward", ...): code names the
// event and triggers it. The desktop game sends nothing anywhere; events are written to the log and
// counted.
#include <string>

#include "platform/core/Component.h"

class AnalyticsTracker : public platform::Component {
public:
    std::string eventName;

    void TriggerEvent();
    int triggered() const { return pTriggered; }

private:
    int pTriggered = 0;
};
