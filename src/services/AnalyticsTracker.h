#pragma once
// An analytics event source of the scene ("Analytics", "AnalyticsDailyReward", ...): code names the
// event and triggers it. Events go to the analytics service (platform/services/Analytics.h), which
// keeps them on this machine, in a JSON-lines file of the data folder; they are also counted here.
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
