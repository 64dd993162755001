#pragma once
// The promotion document of this run, fetched once over HTTPS from the configured endpoint (the
// globals' "PromotionURL", stored without its scheme: "https://" is put in front) and shared by
// the interstitial chooser and the house advertisements. The download has a 10 s limit and a
// 64 KiB cap; a plain-http, other-scheme or unreadable answer is refused. A run without network, or
// with "PromotionURL None", plays on without the document (one line in the log) and never asks
// again.
#include <functional>
#include <optional>
#include <string>

#include "ads/PromotionDocument.h"

class Promotion {
public:
    Promotion() = delete;

    enum class State { NotAsked, Pending, Ready, Unavailable };

    // Starts the download if it has not been asked for in this run.
    static void Request();
    static State state();
    // Ready or unavailable: waiting is over.
    static bool settled() { return state() == State::Ready || state() == State::Unavailable; }
    // The document once ready; nullptr otherwise.
    static const PromotionDocument* document();
    // The link fetched: "https://" + the endpoint; empty when none is configured or the endpoint
    // carries a scheme of its own (refused).
    static std::string EndpointLink();

    // Forgets the document (part of the run state's reset; tests).
    static void Reset();
    // Tests: settle with a document without any download.
    static void SetForTests(std::optional<PromotionDocument> aDocument);
};
