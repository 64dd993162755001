/*
 * Downloads run on one background thread, and their results are handed over on the thread that
 * calls DeliverFinished. GetText and GetImage go through Start, which queues a job for the worker,
 * or puts it straight on the finished list when the link is refused or downloads are offline. The
 * worker fetches one job at a time with libcurl and files the outcome; DeliverFinished then fills
 * in the request and calls the handler. The worker's mutex guards the lists, the count and the
 * certificate path, and is not held while fetching or while handlers run.
 */
#include "platform/net/Http.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Travels by move from the queue to the worker and on to the finished list, so one thread at a
// time works on it. The response is built here and reaches the shared request only on delivery.
struct Job {
    std::shared_ptr<HttpRequest> request;
    Http::Callback done;
    Http::Options options;
    bool image = false;
    HttpResponse response;
};

bool IsLoopback(const std::string& aHost) {
    if (aHost == "localhost" || aHost == "[::1]" || aHost == "::1") return true;
    if (aHost.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (const char character : aHost) {
        if (character == '.') ++dots;
        else if (character < '0' || character > '9') return false;
    }
    return dots == 3;
}

// Looks at the first bytes only; a damaged image with a good beginning still passes, so decoding
// can fail later.
bool LooksLikeImage(const std::string& aBody) {
    static const std::string png("\x89PNG\r\n\x1a\n", 8);
    return aBody.rfind(png, 0) == 0 || (aBody.size() >= 3 && aBody.compare(0, 3, "\xff\xd8\xff") == 0);
}

struct Transfer {
    std::string* body;
    std::size_t cap;
    bool tooLarge = false;
    const std::atomic<bool>* stopping;
};

std::size_t Collect(char* aData, std::size_t aSize, std::size_t aCount, void* aTransfer) {
    Transfer& transfer = *static_cast<Transfer*>(aTransfer);
    const std::size_t bytes = aSize * aCount;
    // The cap itself is allowed: with a cap of 1000 and 900 bytes stored, 100 more fit and 101 end
    // the transfer.
    if (transfer.body->size() + bytes > transfer.cap) {
        transfer.tooLarge = true;
        return 0;  // ends the transfer
    }
    transfer.body->append(aData, bytes);
    return bytes;
}

int Progress(void* aTransfer, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero result makes libcurl abort, so the join at exit need not wait for a slow download
    // to reach its timeout.
    return static_cast<Transfer*>(aTransfer)->stopping->load() ? 1 : 0;
}

}  // namespace

// One worker thread fetches the queued downloads in order; finished ones wait for the game thread.
struct HttpWorker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queued;
    std::vector<Job> finished;
    // Raised when a job is added or refused and lowered on delivery, so it also covers the job
    // being fetched, which is in neither list.
    std::size_t pending = 0;  // game thread's count of downloads not yet delivered
    std::atomic<bool> stopping{false};
    std::thread thread;
    std::string trustedCertificates;  // tests: a PEM file instead of the system's authorities

    ~HttpWorker() {
        {
            // Under the lock: a worker between its check and its wait would miss the wake-up and
            // the join would wait for ever (a program hanging at its exit).
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        // The thread exists only once something was queued. Jobs still waiting are dropped and
        // their handlers are not called.
        if (thread.joinable()) thread.join();
    }

    void Add(Job aJob) {
        std::lock_guard<std::mutex> lock(mutex);
        // The thread starts with the first download. Checking under the lock keeps two callers
        // from starting two threads, and libcurl's global set-up is done before the thread can use
        // it.
        if (!thread.joinable()) {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            thread = std::thread([this] { Run(); });
        }
        queued.push_back(std::move(aJob));
        ++pending;
        wake.notify_one();
    }

    void Run() {
        while (true) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                // The condition is tested before sleeping, so a job queued while the worker was
                // busy is found even though its wake-up went unheard.
                wake.wait(lock, [this] { return stopping || !queued.empty(); });
                if (stopping) return;
                job = std::move(queued.front());
                queued.pop_front();
            }
            // Fetch must run outside the lock: it takes the same mutex for the certificate path,
            // and callers of Add would otherwise wait for the whole download.
            Fetch(job);
            std::lock_guard<std::mutex> lock(mutex);
            finished.push_back(std::move(job));
        }
    }

    void Fetch(Job& aJob) {
        HttpResponse& response = aJob.response;
        CURL* curl = curl_easy_init();
        if (!curl) {
            response.error = "the download could not be set up";
            return;
        }
        Transfer transfer{&response.body, aJob.options.maxBytes, false, &stopping};
        // One limit serves both for connecting and for the whole transfer; 2.5 seconds become 2500
        // ms.
        const auto timeout = static_cast<long>(aJob.options.timeoutSeconds * 1000.0);
        curl_easy_setopt(curl, CURLOPT_URL, aJob.request->url().c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // IsAllowed sees only the first address, so redirects are restricted here: they may lead
        // to https alone, even when the start was a loopback http link.
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        // Without this libcurl may use signals for timeouts, which does not suit a program with
        // several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout);
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        // Refuses early when the server announces its size; Collect catches bodies that grow past
        // the cap unannounced.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(aJob.options.maxBytes));
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tolvek");
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        std::string certificates;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Copied under the lock because the game thread may replace the path; a change applies
            // from the next fetch on.
            certificates = trustedCertificates;
        }
        if (!certificates.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, certificates.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        const CURLcode result = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        curl_easy_cleanup(curl);

        // Tested first because the abort from Collect reaches libcurl as a write error, whose text
        // would hide the real cause.
        if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            response.error = "larger than " + std::to_string(aJob.options.maxBytes) + " bytes";
        } else if (result != CURLE_OK) {
            response.error = curl_easy_strerror(result);
            // Marks failures where no server was reached; DeliverFinished logs these as
            // information rather than as warnings.
            response.unreachable = result == CURLE_COULDNT_RESOLVE_HOST ||
                                   result == CURLE_COULDNT_RESOLVE_PROXY || result == CURLE_COULDNT_CONNECT;
        } else if (response.status < 200 || response.status >= 300) {
            response.error = "HTTP status " + std::to_string(response.status);
        } else if (aJob.image && !LooksLikeImage(response.body)) {
            response.error = "not a PNG or JPEG image";
        } else {
            response.ok = true;
            return;
        }
        // Every failure after the transfer ends here, so a failed response carries no partial data
        // and no error page.
        response.body.clear();
    }
};

namespace {

HttpWorker& Worker() {
    // Built on first use and destroyed at program exit, where its destructor stops and joins the
    // thread.
    static HttpWorker worker;
    return worker;
}

std::atomic<bool> pOffline{false};

std::shared_ptr<const HttpRequest> Start(std::string aUrl, Http::Callback aDone, Http::Options aOptions,
                                         bool aImage, std::shared_ptr<HttpRequest> aRequest) {
    std::string reason;
    const bool offline = pOffline.load();
    if (offline) reason = "offline";
    // Offline skips the link check and leaves the reason at "offline", the exact word
    // DeliverFinished compares with, so change both together. Going offline does not stop jobs
    // already queued.
    if (offline || !Http::IsAllowed(aRequest->url(), &reason)) {
        if (offline) Log::Info("[Http] Not downloaded: " + aUrl + " (offline).");
        else Log::Warning("[Http] Not downloaded: " + aUrl + " (" + reason + ").");
        // A refusal is not reported from inside GetText or GetImage: the handler runs in a later
        // DeliverFinished, so callers meet one order of events for success and failure.
        Job job{aRequest, std::move(aDone), aOptions, aImage, {}};
        job.response.error = reason;
        HttpWorker& worker = Worker();
        std::lock_guard<std::mutex> lock(worker.mutex);
        worker.finished.push_back(std::move(job));  // delivered like any other result
        ++worker.pending;
        return aRequest;
    }
    Worker().Add(Job{aRequest, std::move(aDone), aOptions, aImage, {}});
    return aRequest;
}

}  // namespace

// Allows https to a named host and http to a loopback host. aReason may be null and is written
// only on refusal.
bool Http::IsAllowed(std::string_view aUrl, std::string* aReason) {
    const auto refuse = [aReason](const char* aWhy) {
        if (aReason) *aReason = aWhy;
        return false;
    };
    CURLU* url = curl_url();
    if (!url) return refuse("the link cannot be read");
    const std::string text(aUrl);
    char* scheme = nullptr;
    char* host = nullptr;
    const bool parsed = curl_url_set(url, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK &&
                        curl_url_get(url, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
    // The texts are copied before libcurl's strings are freed. Both pointers start as null, which
    // curl_free accepts, so this one clean-up serves the failed cases too.
    const std::string schemeText = parsed ? scheme : "";
    const bool hasHost = parsed && curl_url_get(url, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    const std::string hostText = hasHost ? host : "";
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(url);
    if (!parsed) return refuse("the link cannot be read");
    if (schemeText != "https" && schemeText != "http") return refuse("only https links are fetched");
    if (!hasHost || hostText.empty()) return refuse("the link names no host");
    if (schemeText == "https" || IsLoopback(hostText)) return true;
    return refuse("only https links are fetched");
}

void Http::SetOffline(bool aOffline) { pOffline.store(aOffline); }
bool Http::isOffline() { return pOffline.load(); }

void Http::SetTrustedCertificatesForTests(std::string aPemFile) {
    HttpWorker& worker = Worker();
    std::lock_guard<std::mutex> lock(worker.mutex);
    worker.trustedCertificates = std::move(aPemFile);
}

std::shared_ptr<const HttpRequest> Http::GetText(std::string aUrl, Callback aDone, Options aOptions) {
    // The request takes its copy of the address before aUrl is moved away in the next statement.
    auto request = std::shared_ptr<HttpRequest>(new HttpRequest(aUrl));
    return Start(std::move(aUrl), std::move(aDone), aOptions, false, std::move(request));
}

std::shared_ptr<const HttpRequest> Http::GetImage(std::string aUrl, Callback aDone, Options aOptions) {
    auto request = std::shared_ptr<HttpRequest>(new HttpRequest(aUrl));
    return Start(std::move(aUrl), std::move(aDone), aOptions, true, std::move(request));
}

void Http::DeliverFinished() {
    HttpWorker& worker = Worker();
    std::vector<Job> finished;
    {
        std::lock_guard<std::mutex> lock(worker.mutex);
        // Taking the whole list in one swap frees the mutex before handlers run. A handler may
        // thus start another download without a deadlock, and if that one is refused it waits for
        // the next call.
        finished.swap(worker.finished);
        worker.pending -= finished.size();
    }
    for (Job& job : finished) {
        // The request's result is written here and not by the worker, so code on the delivering
        // thread can read it without a lock.
        job.request->pResponse = std::move(job.response);
        job.request->pDone = true;
        if (!job.request->pResponse.ok && job.request->pResponse.error == "offline")
            Log::Info("[Http] " + job.request->url() + " not downloaded: offline.");
        else if (!job.request->pResponse.ok && job.request->pResponse.unreachable)
            Log::Info("[Http] " + job.request->url() +
                      " not downloaded, no server reached: " + job.request->pResponse.error + ".");
        else if (!job.request->pResponse.ok)
            Log::Warning("[Http] " + job.request->url() + " failed: " + job.request->pResponse.error + ".");
        if (!job.done) continue;
        // A standard exception from one handler is logged, and the remaining results are still
        // delivered.
        try {
            job.done(job.request->pResponse);
        } catch (const std::exception& error) {
            Log::Error(std::string("[Http] The handler of ") + job.request->url() +
                       " ended with an error: " + error.what());
        }
    }
}

// Lets the frame loop drive delivery through the NetworkSystem interface. The object is static, so
// the reference stays good after the call.
NetworkSystem& Http::FrameSystem() {
    struct Delivery final : NetworkSystem {
        void Deliver() override { Http::DeliverFinished(); }
    };
    static Delivery delivery;
    return delivery;
}

std::size_t Http::pendingCount() {
    HttpWorker& worker = Worker();
    std::lock_guard<std::mutex> lock(worker.mutex);
    return worker.pending;
}

}  // namespace platform
