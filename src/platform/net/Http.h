#pragma once
// HTTP downloads of text and images, off the game thread and delivered on it. Only https links
// are fetched (certificates checked, redirects only to https); plain http is allowed to loopback
// addresses (localhost, 127.0.0.0/8, ::1) alone. Every download has a time limit and a size cap.
// Images arrive as the file's bytes (PNG or JPEG; decoding is the render module's).
//
// A download finishes in the frame loop's network phase: its callback runs there, on the game
// thread, and isDone() turns true at the same moment, so a timed sequence can wait for it:
//     auto request = Http::GetText(url);
//     WaitUntil done([request] { return request->isDone(); });
//     co_await done;
// (The awaiter is named first: GCC 12 destroys a temporary in a co_await expression twice, so a
// lambda there must capture nothing with a destructor, such as the request's shared pointer.)
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/FrameSystems.h"

namespace platform {

struct HttpResponse {
    bool ok = false;
    long status = 0;    // the HTTP status, 0 when no answer came
    std::string body;   // the text, or the image's bytes
    std::string error;  // why it failed, for the log
    // No server could be reached (no network, a name that does not resolve, a refused connection):
    // the player is offline, which is no fault of the game's.
    bool unreachable = false;
};

class HttpRequest {
public:
    const std::string& url() const { return pUrl; }
    // Turns true on the game thread when the download has finished or failed.
    bool isDone() const { return pDone; }
    // The result once done.
    const HttpResponse& response() const { return pResponse; }

private:
    friend class Http;
    friend struct HttpWorker;
    explicit HttpRequest(std::string aUrl) : pUrl(std::move(aUrl)) {}

    std::string pUrl;
    bool pDone = false;
    HttpResponse pResponse;
};

struct HttpOptions {
    double timeoutSeconds = 10.0;
    std::size_t maxBytes = 64 * 1024;
};

class Http {
public:
    using Options = HttpOptions;
    using Callback = std::function<void(const HttpResponse&)>;

    static std::shared_ptr<const HttpRequest> GetText(std::string aUrl, Callback aDone = {},
                                                      Options aOptions = Options{});
    // Defaults to a 2 MiB cap; a body that is not a PNG or JPEG file fails.
    static std::shared_ptr<const HttpRequest> GetImage(std::string aUrl, Callback aDone = {},
                                                       Options aOptions = Options{10.0, 2 * 1024 * 1024});

    // Tests only: trust the certificates in aPemFile (a test server's own authority) instead of the
    // system's; an empty path goes back to the system's.
    static void SetTrustedCertificatesForTests(std::string aPemFile);

    // Offline, every download fails at once and is delivered in the next network phase, as a
    // refused link is: runs that must repeat exactly (headless, recorded, replayed) do not depend
    // on what the network answers or when.
    static void SetOffline(bool aOffline);
    static bool isOffline();

    // Whether a link may be fetched; aReason says why not.
    static bool IsAllowed(std::string_view aUrl, std::string* aReason = nullptr);

    // Runs the callbacks of finished downloads (game thread); the frame loop calls it.
    static void DeliverFinished();
    static NetworkSystem& FrameSystem();
    // Downloads queued or running.
    static std::size_t pendingCount();
};

}  // namespace platform
