// The promotion document over HTTPS from a local test server (openssl's own web server, with a
// certificate made for the test and trusted by it alone), and what is refused.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "ads/AdsManager.h"
#include "ads/HouseAd.h"
#include "ads/Promotion.h"
#include "data/Data.h"
#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/net/Http.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsTracker.h"
#include "support/TempDir.h"

// Handed to posix_spawnp so that the server child runs with the environment of the test process.
extern char** environ;

namespace {

// Binding to port 0 makes the kernel pick an unused port, and getsockname reads back which one.
// The probe socket is closed again, so the number can be given to another process, or used as a
// port where nobody listens.
int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

// Tests only that a TCP connection opens on the loopback port; no TLS handshake is made and no
// byte is sent. HttpsServer uses it both to wait for start-up and to answer running().
bool Accepts(int aPort) {
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(aPort));
    const bool connected = connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(client);
    return connected;
}

// openssl s_server -WWW: serves the files of its folder over TLS with a certificate for 127.0.0.1.
class HttpsServer {
public:
    // Makes the key and certificate in aFolder, starts the server there and returns once it
    // accepts connections or ten seconds have passed. It reports no failure itself: callers must
    // ask running(), which stays false when a step failed.
    explicit HttpsServer(const std::filesystem::path& aFolder) : pFolder(aFolder) {
        const std::string key = (aFolder / "key.pem").string();
        pCertificate = (aFolder / "cert.pem").string();
        const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -keyout '" + key + "' -out '" +
                                 pCertificate +
                                 "' -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
                                 ">/dev/null 2>&1";
        // Without a certificate nothing is started: pServer stays 0, so running() is false and the
        // destructor has no process to stop.
        if (std::system(make.c_str()) != 0) return;
        port = FreePort();
        const std::string portText = std::to_string(port);
        std::vector<std::string> arguments = {"openssl", "s_server",   "-quiet", "-accept", portText,
                                              "-cert",   pCertificate, "-key",   key,       "-WWW"};
        std::vector<char*> argv;
        // The argument array holds pointers into the strings of arguments, so that vector must
        // stay unchanged and alive until the spawn call is done. The null pointer added after the
        // loop marks the end of the array.
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // With -WWW the server resolves requested names against its working directory, so the
        // child is moved into the folder while the test process keeps its own directory.
        posix_spawn_file_actions_addchdir_np(&actions, aFolder.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // The process number has no defined value after a failed spawn. Setting it to 0 keeps the
        // wait loop from running and the destructor from signalling some other process.
        if (posix_spawnp(&pServer, "openssl", &actions, nullptr, argv.data(), environ) != 0) pServer = 0;
        posix_spawn_file_actions_destroy(&actions);
        // The child needs a moment before it listens, so the port is tried every 20 ms for at most
        // 10 s. Without this wait the first test could find the connection refused.
        const auto give = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pServer > 0 && !Accepts(port) && std::chrono::steady_clock::now() < give)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ~HttpsServer() {
        if (pServer > 0) {
            // The signal ends the server and waitpid then collects it, so no finished child is
            // left behind and the folder can be deleted after this object.
            kill(pServer, SIGTERM);
            int status = 0;
            waitpid(pServer, &status, 0);
        }
    }
    // Opens a new connection at each call, so it also notices a server that started and has ended
    // since.
    bool running() const { return pServer > 0 && Accepts(port); }
    const std::string& certificate() const { return pCertificate; }
    // The endpoint as the globals write it: without the scheme.
    std::string Endpoint(const std::string& aFile) const {
        return "127.0.0.1:" + std::to_string(port) + "/" + aFile;
    }

    int port = 0;

private:
    std::filesystem::path pFolder;
    std::string pCertificate;
    pid_t pServer = 0;
};

// A plain-HTTP server on a loopback port that answers every request with a valid document.
class PlainServer {
public:
    // Binds to a port the kernel picks and listens before the thread starts, so a client can
    // connect as soon as the constructor returns. The thread serves one connection at a time: one
    // read, the fixed reply, then close.
    PlainServer() {
        pSocket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(pSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        getsockname(pSocket, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        listen(pSocket, 4);
        pThread = std::thread([this] {
            while (!pStopping) {
                const int client = accept(pSocket, nullptr, nullptr);
                // A failing accept is how the thread is woken to end: the destructor shuts the
                // listening socket down while the thread may be blocked here.
                if (client < 0) return;
                char buffer[2048];
                (void)!read(client, buffer, sizeof(buffer));
                const std::string reply =
                    "HTTP/1.1 200 OK\r\nContent-Length: 17\r\nConnection: close\r\n\r\n{\"IsEnabled\":\"1\"}";
                (void)!write(client, reply.data(), reply.size());
                close(client);
            }
        });
    }
    ~PlainServer() {
        // The order matters: the flag is set first, the shutdown then releases a blocked accept,
        // and join waits for the thread before the members it uses are destroyed. A std::thread
        // destroyed while still joinable would terminate the program.
        pStopping = true;
        shutdown(pSocket, SHUT_RDWR);
        close(pSocket);
        pThread.join();
    }
    int port = 0;

private:
    int pSocket = -1;
    std::atomic<bool> pStopping{false};
    std::thread pThread;
};

// A one-pixel PNG picture.
constexpr char kPixel[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06"
    "\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\xda\x63\x64\xf8\xcf\x50\x0f\x00\x03"
    "\x86\x01\x80\x5a\x34\x7d\x6b\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

// Shares one folder and one server among the tests of a suite, since making a key and starting a
// process is slow, while each test gets its own world and frame loop. The promotion, its URL and
// the trusted certificate are static state, so SetUp and TearDown put them back around each test.
struct PromotionOverHttps : ::testing::Test {
    static void SetUpTestSuite() {
        folder = new test::TempDir();
        folder->Write(
            "promotion.json",
            R"({"IsEnabled": "true", "AppTitle": "Other Game", "IconUrl": "https://127.0.0.1/icon.png",
                          "Id": "com.example.other", "Text": "Try it", "FRate": "true",
                          "TotalInterstitialPerc": "40", "HouseInterstitialPerc": 250, "Extra": [1]})");
        // 71680 characters of text in otherwise well-formed JSON, so that size is the only ground
        // for refusing it.
        folder->Write("big.json", "{\"Text\": \"" + std::string(70 * 1024, 'x') + "\"}");
        folder->Write("broken.json", "{\"IsEnabled\": \"true\",");
        // Valid JSON whose top level is an array, which separates the check for an object from the
        // check of the syntax.
        folder->Write("list.json", "[{\"IsEnabled\": \"true\"}]");
        // The length is given explicitly because the picture contains zero bytes, at which a plain
        // C string would end. The subtracted one is the terminator the compiler adds to the
        // literal.
        folder->Write("pixel.png", std::string(kPixel, sizeof(kPixel) - 1));
        server = new HttpsServer(folder->Path());
    }
    static void TearDownTestSuite() {
        platform::Http::SetTrustedCertificatesForTests({});
        // The server goes before the folder, because it runs inside that folder and serves its
        // files.
        delete server;
        delete folder;
    }
    void SetUp() override {
        // GTEST_SKIP leaves SetUp and keeps the test body from running, so a machine without a
        // usable openssl reports skipped tests instead of failures.
        if (!server->running()) GTEST_SKIP() << "openssl could not start a test server";
        // Set before each test and not once for the suite, because a test may clear the trust to
        // see the document refused.
        platform::Http::SetTrustedCertificatesForTests(server->certificate());
        Promotion::Reset();
    }
    void TearDown() override {
        Promotion::Reset();
        Data::promotionURL.clear();
    }

    // Asks for the document at aEndpoint and runs frames until it has settled.
    Promotion::State Fetch(const std::string& aEndpoint) {
        // The request only advances while frames run, as the network is one of the loop's frame
        // systems. The short sleep gives the transfer real time between frames, and the 15 s limit
        // turns a hang into a returned state that the caller's check rejects. A second fetch in
        // one test needs Promotion::Reset() first, since a document is asked for once per run.
        Data::promotionURL = aEndpoint;
        Promotion::Request();
        const auto give = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!Promotion::settled() && std::chrono::steady_clock::now() < give) {
            loop.RunFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return Promotion::state();
    }

    // Static because SetUpTestSuite fills them before a fixture object exists. HouseAdvertising
    // inherits the functions, so its suite creates a folder and server anew and stores them here.
    static inline test::TempDir* folder = nullptr;
    static inline HttpsServer* server = nullptr;
    platform::World world;
    // Holds a reference to world and must be declared after it, so that it is destroyed first.
    platform::FrameLoop loop{world, platform::FrameSystems{.network = &platform::Http::FrameSystem()}};
};

TEST_F(PromotionOverHttps, TheDocumentArrivesOnceWithItsFieldsChecked) {
    platform::LogCapture log;
    ASSERT_EQ(Fetch(server->Endpoint("promotion.json")), Promotion::State::Ready)
        << "the document is fetched from https:// + the endpoint with the certificate checked";
    const PromotionDocument* document = Promotion::document();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->enabled());
    EXPECT_EQ(document->id, "com.example.other");
    EXPECT_TRUE(document->rateRequested());
    // The document writes this percentage as quoted text, "40", and the next one as the bare
    // number 250. Both are kept as text and turned into numbers on reading, where 250 becomes 100.
    EXPECT_EQ(document->totalPercent(), 40);
    EXPECT_EQ(document->houseInterstitialPerc, "250") << "a number reads as its JSON text";
    EXPECT_EQ(document->housePercent(), 100) << "and is clamped to 100";
    EXPECT_EQ(document->interstitialSpriteUrl, "") << "a missing field is empty";
    // Asked again in the same run, it is not fetched again.
    Promotion::Request();
    // No pending request shows that the second call queued nothing; the state check after it shows
    // that the document already held was kept.
    EXPECT_EQ(platform::Http::pendingCount(), 0u);
    EXPECT_EQ(Promotion::state(), Promotion::State::Ready);
}

TEST_F(PromotionOverHttps, RefusedWhenTooLargeMalformedNotAnObjectOrUntrusted) {
    // Three files fail by content, while missing.json was never written to the folder. The reset
    // in each round is needed because a settled promotion would not be requested again.
    for (const char* file : {"big.json", "broken.json", "list.json", "missing.json"}) {
        Promotion::Reset();
        EXPECT_EQ(Fetch(server->Endpoint(file)), Promotion::State::Unavailable) << file;
        EXPECT_EQ(Promotion::document(), nullptr) << file;
    }
    // A server whose certificate the game does not trust.
    platform::Http::SetTrustedCertificatesForTests({});
    Promotion::Reset();
    EXPECT_EQ(Fetch(server->Endpoint("promotion.json")), Promotion::State::Unavailable)
        << "the certificate is checked";
}

TEST_F(PromotionOverHttps, PlainHttpAndOtherSchemesAreRefused) {
    // It would answer with a valid, enabled document, so a client that fell back to plain HTTP
    // would end up Ready and fail the test.
    PlainServer plain;
    const std::string plainEndpoint = "127.0.0.1:" + std::to_string(plain.port) + "/promotion.json";
    struct Case {
        std::string endpoint;
        const char* why;
    };
    const Case cases[] = {
        {plainEndpoint, "a server that speaks plain HTTP on the https link"},
        {"http://" + plainEndpoint, "an endpoint written with the http scheme"},
        {"file:///etc/hostname", "an endpoint of another scheme"},
        {"ftp://127.0.0.1/promotion.json", "an endpoint of another scheme"},
    };
    for (const Case& item : cases) {
        Promotion::Reset();
        // A new capture for each case, so that a warning from an earlier endpoint cannot satisfy
        // the count of this one.
        platform::LogCapture log;
        EXPECT_EQ(Fetch(item.endpoint), Promotion::State::Unavailable) << item.why;
        EXPECT_EQ(Promotion::document(), nullptr) << item.why;
        EXPECT_GE(log.Count(platform::LogLevel::Warning), 1) << item.why << ": said in the log";
    }
}

// The house advertisements of a scene as the game has them: the full-screen one on "Advertisement"
// beside the chooser, the small one of the menu on "MyEdit", their displays below "Interface".
struct HouseAdvertising : PromotionOverHttps {
    using SceneObject = platform::SceneObject;

    static SceneObject& Child(SceneObject& aParent, const std::string& aName) {
        SceneObject& child = SceneObject::Create(aName);
        child.SetParent(&aParent, false);
        return child;
    }
    // Puts the document and the globals in place first, then the interface, then the components
    // that search it by path. Call it once per test, before running frames.
    void Build(const std::string& aDocument) {
        folder->Write("house.json", aDocument);
        Data::promotionURL = server->Endpoint("house.json");
        Data::storeURL = "store.example.com/apps/";
        Data::clickLinks = true;
        // Records each link instead of opening it, and returns true as an opener that succeeded
        // would. The function captures this fixture, which is why TearDown replaces it.
        platform::Application::SetLinkOpener([this](const std::string& aLink) {
            opened.push_back(aLink);
            return true;
        });
        SceneObject& interface = SceneObject::Create("Interface");
        screen = &Child(interface, "House Interstitial Ad");
        SceneObject& picture = Child(*screen, "HouseAd");
        picture.AddComponent<platform::Image>();
        picture.AddComponent<platform::Button>();
        Child(*screen, "HouseAdText").AddComponent<platform::Text>();
        Child(*screen, "CloseButton").AddComponent<platform::Button>();
        screen->SetActive(false);
        SceneObject& menu = Child(interface, "MenuPanel");
        // The second object named "HouseAd"; the first is the picture of the full-screen panel.
        // The small advertisement therefore names its panel with the parent, "MenuPanel/HouseAd".
        slot = &Child(menu, "HouseAd");
        slot->AddComponent<platform::Image>();
        slot->AddComponent<platform::Button>();
        icon = &Child(*slot, "Image").AddComponent<platform::Image>();
        caption = &Child(*slot, "HouseAdText").AddComponent<platform::Text>();
        tracker = &SceneObject::Create("AnalyticsAds").AddComponent<AnalyticsTracker>();
        SceneObject& advertisement = SceneObject::Create("Advertisement");
        full = &advertisement.AddComponent<HouseAd>();
        // These fields are set after the component is added but before any frame has run.
        full->interstitial = true;
        full->panelPath = "House Interstitial Ad";
        chooser = &advertisement.AddComponent<AdsManager>();
        small = &SceneObject::Create("MyEdit").AddComponent<HouseAd>();
        small->panelPath = "MenuPanel/HouseAd";
    }
    template <class Condition>
    void RunUntil(Condition aCondition) {
        // Checks the condition before the first frame, so it may run none at all. Reaching the 15
        // s limit is not reported here: the caller's next expectation has to catch it.
        const auto give = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!aCondition() && std::chrono::steady_clock::now() < give) {
            loop.RunFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void TearDown() override {
        // Removes the opener before the fixture is destroyed, as it would otherwise keep a pointer
        // to a dead object. The base call then resets the promotion.
        platform::Application::SetLinkOpener({});
        PromotionOverHttps::TearDown();
    }
    // The port is chosen when the server starts, so picture links must be put together at run time
    // and spliced into the JSON.
    std::string Picture(const std::string& aName) const {
        return "https://127.0.0.1:" + std::to_string(server->port) + "/" + aName;
    }

    std::vector<std::string> opened;
    SceneObject* screen = nullptr;
    SceneObject* slot = nullptr;
    platform::Image* icon = nullptr;
    platform::Text* caption = nullptr;
    AnalyticsTracker* tracker = nullptr;
    HouseAd* full = nullptr;
    HouseAd* small = nullptr;
    AdsManager* chooser = nullptr;
};

TEST_F(HouseAdvertising, TheInterstitialIsTheHouseAdvertisementWithItsPictureAndIsCounted) {
    // Inside the raw string \n stays a JSON escape and becomes a line break only when parsed. The
    // text is 18 + 300 = 318 characters long, enough to reach the cap of 200 checked below.
    Build(R"({"IsEnabled": "true", "Id": "com.example.other", "IconUrl": ")" + Picture("pixel.png") +
          R"(", "InterstitialSpriteUrl": ")" + Picture("pixel.png") + R"(", "Text": "Line one\nline two )" +
          std::string(300, 'x') + R"(", "TotalInterstitialPerc": "100", "HouseInterstitialPerc": "100"})");
    // Drops events recorded earlier in the process, so that the last one can only come from this
    // test.
    platform::Analytics::ClearRecent();
    RunUntil([&] { return full->settled() && small->settled(); });
    ASSERT_TRUE(full->ready());
    ASSERT_TRUE(small->ready());
    EXPECT_TRUE(slot->activeSelf()) << "the menu's house advertisement shows once its picture is there";
    ASSERT_TRUE(icon->sprite());
    EXPECT_EQ(icon->sprite()->nativeSize().x, 1.0f);
    EXPECT_EQ(caption->text().substr(0, 18), "Line one line two ") << "plain, on one line";
    EXPECT_EQ(caption->text().size(), 200u) << "capped";

    ASSERT_EQ(InterstitialChooser::OnScene(), chooser) << "the missions' way to the chooser";
    InterstitialChooser::OnScene()->ShowInterstitial();
    // lastShown() is empty until the first decision is made, so it serves as the signal that the
    // chooser is done.
    RunUntil([&] { return !chooser->lastShown().empty(); });
    EXPECT_EQ(chooser->lastShown(), "House") << "100 and 100: always the house one";
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(tracker->triggered(), 1);
    ASSERT_FALSE(platform::Analytics::recent().empty());
    EXPECT_EQ(platform::Analytics::recent().back().name, "HouseInterstitialImpression");
    EXPECT_EQ(platform::Analytics::recent().back().source, "AnalyticsAds");
    full->HouseAdCloseClicked();
    EXPECT_FALSE(screen->activeSelf());

    small->HouseAdClicked();
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/apps/com.example.other"})
        << "the configured store page of the promoted identifier";
}

TEST_F(HouseAdvertising, NoHttpsPictureMeansNothingShownAndABadIdOpensNothing) {
    // Both picture links have a scheme other than https, and the Id holds a slash, dots and a
    // query. The percentages are 100 and 100, so the draw cannot be the reason why nothing is
    // shown.
    Build(R"({"IsEnabled": "true", "Id": "com.example/../evil?x=1", "IconUrl": "http://127.0.0.1/icon.png",
              "InterstitialSpriteUrl": "file:///etc/passwd", "TotalInterstitialPerc": "100", "HouseInterstitialPerc": "100"})");
    // An advertisement also settles when it has nothing to show; ready() tells the two outcomes
    // apart.
    RunUntil([&] { return full->settled() && small->settled(); });
    EXPECT_FALSE(full->ready());
    EXPECT_FALSE(small->ready());
    EXPECT_FALSE(slot->activeSelf()) << "an icon that is not https is never fetched";
    chooser->ShowInterstitial();
    RunUntil([&] { return !chooser->lastShown().empty(); });
    EXPECT_EQ(chooser->lastShown(), "None") << "the house advertisement or nothing";
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(tracker->triggered(), 0);
    // Clicked directly although neither is shown. Build() has switched clickLinks on, so that
    // setting is not what keeps the list of opened links empty.
    small->HouseAdClicked();
    full->HouseAdClicked();
    EXPECT_TRUE(opened.empty());
}

TEST_F(HouseAdvertising, TheServicesInterstitialIsNothingAndThisApplicationIsNeverPromoted) {
    // The Id is this application's own and there is no InterstitialSpriteUrl, so the small
    // advertisement is removed and the full-screen one has no picture.
    Build(R"({"IsEnabled": "true", "Id": ")" + platform::Application::identifier() + R"(", "IconUrl": ")" +
          Picture("pixel.png") + R"(", "TotalInterstitialPerc": "100", "HouseInterstitialPerc": "0"})");
    RunUntil([&] { return full->settled() && small->settled(); });
    EXPECT_FALSE(small->ready()) << "the application promoting itself: removed, no picture fetched";
    // With the house chance at 0 only a draw of 0 picks the house one: the rest is the service's
    // own interstitial, which shows nothing.
    platform::Random::Seed(7);
    for (int decision = 0; decision < 20; ++decision) {
        const std::string before = chooser->lastShown();
        chooser->ShowInterstitial();
        RunUntil([&] { return Promotion::settled() && platform::Http::pendingCount() == 0; });
        // The wait above may return without running a frame when the network is already idle.
        // These two frames let the chooser act on its decision before it is checked.
        loop.RunFrame(1.0 / 60.0);
        loop.RunFrame(1.0 / 60.0);
        // Holds for each of the 20 draws: even a draw of 0, which picks the house advertisement,
        // finds it without a picture.
        EXPECT_NE(chooser->lastShown(), "House") << "the full-screen one has no picture here";
        EXPECT_FALSE(screen->activeSelf());
    }
    EXPECT_EQ(tracker->triggered(), 0);
}

TEST(Promotion, WithoutNetworkOrEndpointTheGamePlaysOnWithOneLine) {
    platform::World world;
    platform::FrameLoop loop{world, platform::FrameSystems{.network = &platform::Http::FrameSystem()}};
    Promotion::Reset();
    // The text "None" counts as no endpoint: the state is Unavailable straight after the call,
    // with no frame run.
    Data::promotionURL = "None";
    Promotion::Request();
    EXPECT_EQ(Promotion::state(), Promotion::State::Unavailable) << "none configured: not asked";
    // A port nobody listens on stands for a machine without network.
    Promotion::Reset();
    Data::promotionURL = "127.0.0.1:" + std::to_string(FreePort()) + "/promotion.json";
    // Starts after the "None" case, so the counts below cover only the failed connection.
    platform::LogCapture log;
    Promotion::Request();
    const auto give = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!Promotion::settled() && std::chrono::steady_clock::now() < give) {
        loop.RunFrame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(Promotion::state(), Promotion::State::Unavailable);
    // Being offline is no fault: one line of information, no warning.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Info), 1) << "one line in the log";
    Promotion::Request();
    EXPECT_EQ(platform::Http::pendingCount(), 0u) << "no retry in the same run";
    // This test has no fixture to tidy up after it, so it clears the static promotion and URL
    // itself.
    Promotion::Reset();
    Data::promotionURL.clear();
}

}  // namespace
