/*
 * Keeps one static Run holding a state, an optional document and a generation counter, which the
 * methods here read or change. Request moves the state from NotAsked to Pending and starts the
 * download; its callback parses the answer and settles on Ready or Unavailable. Reset returns to
 * NotAsked and must come first if the document is to be asked for again.
 */
#include "ads/Promotion.h"

#include <memory>

#include "data/Data.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"

using platform::Log;

namespace {

struct Run {
    Promotion::State state = Promotion::State::NotAsked;
    std::optional<PromotionDocument> document;
    std::uint64_t generation = 0;  // a reset makes an answer still on its way stale
};

Run& Current() {
    static Run run;
    return run;
}

// Settles the run with a log line; the cases that must stay silent set the state directly instead.
void Unavailable(const std::string& aWhy) {
    Current().state = Promotion::State::Unavailable;
    Log::Warning("[Promotion] No promotion document (" + aWhy + "); the game goes on without it.");
}

}  // namespace

std::string Promotion::EndpointLink() {
    const std::string& endpoint = Data::promotionURL;
    if (endpoint.empty() || endpoint == "None") return {};
    if (endpoint.find("://") != std::string::npos) return {};
    return "https://" + endpoint;
}

void Promotion::Request() {
    Run& run = Current();
    // Only the first call passes; a failed download is not retried until Reset.
    if (run.state != State::NotAsked) return;
    const std::string& endpoint = Data::promotionURL;
    if (endpoint.empty() || endpoint == "None") {
        run.state = State::Unavailable;  // none configured: nothing to say
        return;
    }
    const std::string link = EndpointLink();
    if (link.empty()) {
        Unavailable("PromotionURL " + endpoint + " must be written without a scheme");
        return;
    }
    // Pending is set before the call, so it cannot overwrite a state the callback sets.
    run.state = State::Pending;
    const std::uint64_t generation = run.generation;
    platform::HttpOptions options;
    options.timeoutSeconds = 10.0;
    options.maxBytes = PromotionDocument::maxBytes;
    (void)platform::Http::GetText(
        link,
        [generation](const platform::HttpResponse& aResponse) {
            Run& current = Current();
            // Checked before anything is written: a request made at generation 0 is dropped here
            // once Reset has raised the counter to 1.
            if (current.generation != generation) return;
            if (!aResponse.ok) {
                // The download's own line says why; nothing more to log.
                current.state = State::Unavailable;
                return;
            }
            std::string error;
            current.document = PromotionDocument::Parse(aResponse.body, &error);
            if (!current.document) {
                Unavailable("the answer is unreadable: " + error);
                return;
            }
            current.state = State::Ready;
            Log::Info("[Promotion] The promotion document arrived.");
        },
        options);
}

Promotion::State Promotion::state() { return Current().state; }

// The pointer leads into the static Run, so it must not be kept across Reset or SetForTests.
const PromotionDocument* Promotion::document() {
    const Run& run = Current();
    return run.state == State::Ready && run.document ? &*run.document : nullptr;
}

void Promotion::Reset() {
    Run& run = Current();
    run.state = State::NotAsked;
    run.document.reset();
    ++run.generation;
}

void Promotion::SetForTests(std::optional<PromotionDocument> aDocument) {
    // Resetting first raises the generation, so a download still running cannot replace the test
    // document.
    Reset();
    Current().document = std::move(aDocument);
    Current().state = Current().document ? State::Ready : State::Unavailable;
}
