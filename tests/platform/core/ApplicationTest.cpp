/*
 * Checks the application-wide services: opening links, reacting to focus and pause, and keeping
 * the exit status. These are static and shared by the tests in the process, so tests put back what
 * they change. Links are caught by an opener that records them instead of starting a browser.
 * Focus and pause notifications are observed through a component in a live world.
 */
#include "platform/core/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Recorder.h"
#include "platform/core/Log.h"

namespace {

using platform::Application;

struct Links : ::testing::Test {
    std::vector<std::string> opened;
    void SetUp() override {
        Application::SetLinkOpener([this](const std::string& aUrl) {
            opened.push_back(aUrl);
            return true;
        });
    }
    // The opener holds a pointer to this fixture, so it has to be replaced before the fixture is
    // destroyed.
    void TearDown() override { Application::SetLinkOpener({}); }
};

TEST_F(Links, OnlyHttpAndHttpsWithAHostAreHandedOn) {
    struct Case {
        const char* url;
        bool opens;
    };
    // Covers an upper-case scheme and a trailing carriage return, which pass, and a missing host,
    // inner space, control character and look-alike scheme, which don't.
    const Case cases[] = {
        {"https://example.org/game", true}, {"HTTP://example.org", true},
        {"https://example.org/a\r", true},  {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},     {"market://details?id=x", false},
        {"https:///nohost", false},         {"https://", false},
        {"https://a.org/x y", false},       {"https://a.org/\x01", false},
        {"ftp://example.org", false},       {"httpsx://example.org", false},
    };
    platform::LogCapture log;
    for (const Case& test : cases) {
        opened.clear();
        EXPECT_EQ(Application::OpenURL(test.url, true), test.opens) << test.url;
        // The return value alone isn't enough: a refused link must not reach the opener, and an
        // accepted one must reach it once.
        EXPECT_EQ(opened.size(), test.opens ? 1u : 0u) << test.url;
    }
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Warning, "[Application] Only http and https links are opened"));
}

TEST_F(Links, NothingOpensWhenTheCallerDoesNotAllowIt) {
    EXPECT_FALSE(Application::OpenURL("https://example.org", false));
    EXPECT_TRUE(opened.empty());
}

TEST_F(Links, ATrailingLineBreakIsNotPartOfTheLink) {
    // Fatal, because the next line reads the first entry, which exists only if the link was
    // opened.
    ASSERT_TRUE(Application::OpenURL("https://example.org/page\r\n", true));
    EXPECT_EQ(opened.at(0), "https://example.org/page");
}

class FocusListener : public platform::Component {
public:
    // Has to be set before the first notification, since the hooks use it without a check.
    std::vector<std::string>* events = nullptr;

private:
    void OnApplicationFocus(bool aFocused) override { events->push_back(aFocused ? "focus" : "blur"); }
    void OnApplicationPause(bool aPaused) override { events->push_back(aPaused ? "pause" : "resume"); }
};

TEST(ApplicationFocus, LosingFocusPausesUnlessTheGameRunsInTheBackground) {
    test::Game game;
    std::vector<std::string> events;
    auto& listener = platform::SceneObject::Create("Listener").AddComponent<FocusListener>();
    listener.events = &events;

    Application::NotifyFocusChanged(false);
    EXPECT_TRUE(Application::isSuspended());
    Application::NotifyFocusChanged(true);
    EXPECT_FALSE(Application::isSuspended());
    // The focus hook comes before the pause hook in both directions.
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));

    events.clear();
    // Focus is still reported in this mode, but it no longer suspends the game, so the pause hooks
    // stay quiet.
    Application::SetRunInBackground(true);
    Application::NotifyFocusChanged(false);
    EXPECT_FALSE(Application::isSuspended());
    Application::NotifyFocusChanged(true);
    // Back to the default, as the setting would otherwise carry over into later tests.
    Application::SetRunInBackground(false);
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "focus"}));

    listener.sceneObject().SetActive(false);
    events.clear();
    Application::NotifyPauseChanged(true);
    EXPECT_TRUE(events.empty());  // inactive objects hear nothing
}

TEST(ApplicationQuit, ANonZeroExitStatusIsKeptUntilReset) {
    // Clears whatever request an earlier test may have left behind.
    Application::ResetQuit();
    Application::Quit(1);
    // A later Quit without a status must not turn the reported failure into a success.
    Application::Quit();
    EXPECT_TRUE(Application::isQuitRequested());
    EXPECT_EQ(Application::exitStatus(), 1);
    Application::ResetQuit();
    EXPECT_EQ(Application::exitStatus(), 0);
    EXPECT_FALSE(Application::isQuitRequested());
}

}  // namespace
