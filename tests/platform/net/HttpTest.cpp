/*
 * Downloads over real sockets from a small server on its own thread, and checks what Http hands
 * back and when. A request starts on the test's thread, which plays the game thread, and its
 * result becomes visible only when FrameLoop runs the network system. A test therefore fills the
 * server's answers, sends the request, and then runs frames until it is done. Http's state is
 * shared by the whole process, so a test that changes it has to set it back.
 */
#include "platform/net/Http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

using platform::Http;
using platform::HttpResponse;

// A tiny HTTP server on a loopback port: one answer per path, one connection at a time.
class LoopbackServer {
public:
    // The extra headers are pasted in just before the blank line, so each one must end with its
    // own \r\n. The delay passes before the first byte of the reply.
    struct Answer {
        int status = 200;
        std::string body;
        std::string headers;
        int delayMilliseconds = 0;
    };

    // Port 0 lets the system pick a free port, which getsockname then reads back for Url.
    // Listening starts before the thread does, so a request sent right after construction waits in
    // the backlog instead of being refused.
    LoopbackServer() {
        pSocket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        bind(pSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        getsockname(pSocket, reinterpret_cast<sockaddr*>(&address), &length);
        pPort = ntohs(address.sin_port);
        listen(pSocket, 8);
        pThread = std::thread([this] { Serve(); });
    }
    // The flag is set before the shutdown, which wakes a blocked accept and makes it fail, so that
    // Serve returns and the join can finish. A reply still in its delay is waited for.
    ~LoopbackServer() {
        pStopping = true;
        shutdown(pSocket, SHUT_RDWR);
        close(pSocket);
        pThread.join();
    }

    std::string Url(const std::string& aPath) const {
        return "http://127.0.0.1:" + std::to_string(pPort) + aPath;
    }
    // Read by the server thread without a lock, so it is filled before the request that needs it
    // is sent.
    std::map<std::string, Answer> answers;

private:
    void Serve() {
        while (!pStopping) {
            const int client = accept(pSocket, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // The request may arrive in pieces, so reading goes on until the blank line that ends
            // its headers.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = read(client, buffer, sizeof(buffer));
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            // For "GET /promo.json HTTP/1.1" the first space is at 3, so start is 4; the next is
            // at 15, which leaves the 11 characters of the path. A connection closed without a
            // byte gives npos + 1 = 0 and an empty path, answered with 404.
            const std::size_t start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            const auto found = answers.find(path);
            const Answer answer = found != answers.end() ? found->second : Answer{404, "missing", "", 0};
            std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMilliseconds));
            const std::string reply = "HTTP/1.1 " + std::to_string(answer.status) +
                                      " X\r\nContent-Length: " + std::to_string(answer.body.size()) +
                                      "\r\nConnection: close\r\n" + answer.headers + "\r\n" + answer.body;
            ssize_t sent = 0;
            // write may take only part of a large reply, so it is repeated from where it stopped.
            // A client that has given up ends the loop.
            while (sent < static_cast<ssize_t>(reply.size())) {
                const ssize_t wrote =
                    write(client, reply.data() + sent, reply.size() - static_cast<std::size_t>(sent));
                if (wrote <= 0) break;
                sent += wrote;
            }
            close(client);
        }
    }

    int pSocket = -1;
    int pPort = 0;
    std::atomic<bool> pStopping{false};
    std::thread pThread;
};

// Runs frames until the request is done (or a few seconds have passed).
void RunUntilDone(platform::FrameLoop& aLoop, const platform::HttpRequest& aRequest) {
    // Running out of time is no failure here; the loop just ends, and the caller has to check
    // isDone itself.
    const auto give = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!aRequest.isDone() && std::chrono::steady_clock::now() < give) {
        aLoop.RunFrame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Members are destroyed in reverse order, so the loop goes before the world it refers to, and the
// server outlives both.
struct Downloads : ::testing::Test {
    LoopbackServer server;
    platform::World world;
    platform::FrameLoop loop{world, platform::FrameSystems{.network = &Http::FrameSystem()}};
};

TEST_F(Downloads, TextArrivesOnTheGameThreadInTheNetworkPhase) {
    server.answers["/promo.json"] = {200, R"({"Id": "tolvek"})", "", 0};
    std::thread::id deliveredOn;
    std::string body;
    const auto request = Http::GetText(server.Url("/promo.json"), [&](const HttpResponse& aResponse) {
        deliveredOn = std::this_thread::get_id();
        body = aResponse.body;
    });
    // Holds even if the answer is already in, because no frame has run to deliver it.
    EXPECT_FALSE(request->isDone());
    RunUntilDone(loop, *request);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->response().ok) << request->response().error;
    EXPECT_EQ(request->response().status, 200);
    EXPECT_EQ(body, R"({"Id": "tolvek"})");
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    EXPECT_EQ(Http::pendingCount(), 0u);
}

TEST_F(Downloads, FailuresAreDeliveredWithTheirReasonAndNoBody) {
    // 70 * 1024 = 71680 bytes, just above the default limit of 65536.
    server.answers["/big"] = {200, std::string(70 * 1024, 'x'), "", 0};
    // The server is busy for 1.5 seconds but the request gives up after 0.3. As it serves one
    // connection at a time, the next case first waits out the remaining 1.2 seconds, well within
    // its own limit of ten.
    server.answers["/slow"] = {200, "late", "", 1500};
    server.answers["/notimage"] = {200, "<html>", "", 0};
    // The target exists and would answer 200, so following the redirect would make the request
    // succeed and fail the test.
    server.answers["/moved"] = {302, "", "Location: " + server.Url("/promo") + "\r\n", 0};
    server.answers["/promo"] = {200, "here", "", 0};
    struct Case {
        std::string path;
        bool image;
        platform::HttpOptions options;
        std::string reason;
    };
    const Case cases[] = {
        {"/missing", false, {}, "HTTP status 404"},
        {"/big", false, {}, "larger than 65536 bytes"},
        {"/slow", false, {0.3, 1024}, "Timeout"},
        {"/notimage", true, {10.0, 1024}, "not a PNG or JPEG image"},
        {"/moved", false, {}, ""},  // a redirect to plain http is not followed
    };
    platform::LogCapture log;
    for (const Case& test : cases) {
        // No callback is given; the result is read from the returned request instead.
        const auto request = test.image ? Http::GetImage(server.Url(test.path), {}, test.options)
                                        : Http::GetText(server.Url(test.path), {}, test.options);
        RunUntilDone(loop, *request);
        ASSERT_TRUE(request->isDone()) << test.path;
        EXPECT_FALSE(request->response().ok) << test.path;
        EXPECT_TRUE(request->response().body.empty()) << test.path;
        // An empty reason is found in any text, so for the redirect only the failure and the empty
        // body count.
        EXPECT_NE(request->response().error.find(test.reason), std::string::npos)
            << test.path << ": " << request->response().error;
    }
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "[Http] " + server.Url("/missing") + " failed: HTTP status 404."));
}

TEST_F(Downloads, NoServerToReachIsInformationNotAWarning) {
    // A port nobody listens on: the connection is refused, as on a machine without network.
    const std::string url = "http://127.0.0.1:1/promo.json";
    platform::LogCapture log;
    const auto request = Http::GetText(url, {});
    RunUntilDone(loop, *request);
    ASSERT_TRUE(request->isDone());
    // Still a failure to the caller; only the unreachable flag and the log level set it apart from
    // a server that answered badly.
    EXPECT_FALSE(request->response().ok);
    EXPECT_TRUE(request->response().unreachable) << request->response().error;
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Info, "[Http] " + url + " not downloaded, no server reached"));
}

TEST_F(Downloads, AnImageArrivesAsItsBytes) {
    // The eight signature bytes are real but what follows is no picture, so the image check goes
    // by the start of the data and leaves decoding to others.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "pixels";
    server.answers["/icon.png"] = {200, png, "", 0};
    const auto request = Http::GetImage(server.Url("/icon.png"));
    RunUntilDone(loop, *request);
    ASSERT_TRUE(request->response().ok) << request->response().error;
    EXPECT_EQ(request->response().body, png);
}

TEST_F(Downloads, OnlyHttpsOrLoopbackHttpIsFetched) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The host must match as a whole: 127.0.0.1.example.org begins like the loopback address but
    // is another machine. Loopback does not excuse another scheme either, as the ftp case shows.
    const Case cases[] = {
        {"https://promo.example.org/house.json", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://localhost/x", true},
        {"http://[::1]:80/x", true},
        {"http://promo.example.org/house.json", false},
        {"http://127.0.0.1.example.org/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"not a link", false},
    };
    for (const Case& test : cases) EXPECT_EQ(Http::IsAllowed(test.url), test.allowed) << test.url;

    bool called = false;
    const auto refused = Http::GetText("file:///etc/passwd", [&](const HttpResponse& aResponse) {
        called = true;
        EXPECT_FALSE(aResponse.ok);
    });
    EXPECT_FALSE(refused->isDone());  // even a refusal is delivered on the game thread
    // One frame is enough, since a refused link never waits for the network.
    loop.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(refused->isDone());
    EXPECT_TRUE(called);
    EXPECT_EQ(refused->response().error, "only https links are fetched");
}

}  // namespace

TEST_F(Downloads, OfflineEveryDownloadFailsInTheNextNetworkPhaseWithoutAsking) {
    // A good answer stands ready, so the failure can only come from the offline switch.
    server.answers["/promo.json"] = {200, "here", "", 0};
    Http::SetOffline(true);
    const auto request = Http::GetText(server.Url("/promo.json"));
    EXPECT_FALSE(request->isDone());
    loop.RunFrame(1.0 / 60.0);
    // Set back before the assertion, which would leave the test on failure and keep later tests
    // offline.
    Http::SetOffline(false);
    ASSERT_TRUE(request->isDone()) << "the same frame on every run, whatever the network does";
    EXPECT_FALSE(request->response().ok);
    EXPECT_EQ(request->response().error, "offline");
    // The same link now succeeds, so nothing of the offline state or its failure is kept.
    const auto online = Http::GetText(server.Url("/promo.json"));
    RunUntilDone(loop, *online);
    EXPECT_TRUE(online->response().ok) << online->response().error;
}
