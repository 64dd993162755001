/*
 * Holds the run settings of the whole process in file-local variables behind static accessors,
 * turns focus changes into a suspended state, and hands web links to a browser. Focus and pause
 * news travels to components through the current world; with no world the suspended flag is still
 * kept up to date. A link passes a chain of checks in OpenURL before it reaches the installed
 * opener or, without one, LaunchBrowser.
 */
#include "platform/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/World.h"

extern char** environ;

namespace platform {
namespace {

bool gQuitRequested = false;
int gExitStatus = 0;
int gTargetFrameRate = -1;
RuntimePlatform gPlatform = RuntimePlatform::LinuxPlayer;
std::string gIdentifier = "com.tolvek.game";
bool gRunInBackground = false;
bool gSuspended = false;
Application::LinkOpener gLinkOpener;

bool StartsWithScheme(std::string_view aUrl, std::string_view aScheme) {
    // The 3 is the length of "://". This also keeps the indexing below inside the link: for "http"
    // at least 7 characters are needed.
    if (aUrl.size() < aScheme.size() + 3) return false;
    for (std::size_t i = 0; i < aScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(aUrl[i])) != aScheme[i]) return false;
    }
    return aUrl.substr(aScheme.size(), 3) == "://";
}

// The browser is started with the link as its one argument; a thread reaps it.
bool LaunchBrowser(const std::string& aUrl) {
    std::string program = "xdg-open";
    // The argument vector wants writable char pointers, hence the local copies; they have to live
    // only until posix_spawnp returns.
    std::string argument = aUrl;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, "xdg-open", nullptr, nullptr, arguments, environ);
    if (failed != 0) {
        Log::Warning("[Application] The browser could not be started (xdg-open is missing?).");
        return false;
    }
    // Waiting here would hold up the caller until the launcher ends, and not waiting at all would
    // leave a zombie process. The id is captured by value because this function returns first.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace

void Application::Quit(int aExitStatus) {
    gQuitRequested = true;
    // A zero status does not wipe out an earlier failure: Quit(3) followed by Quit() still exits
    // with 3.
    if (aExitStatus != 0) gExitStatus = aExitStatus;
}
bool Application::isQuitRequested() { return gQuitRequested; }
int Application::exitStatus() { return gExitStatus; }
void Application::ResetQuit() {
    gQuitRequested = false;
    gExitStatus = 0;
}
int Application::targetFrameRate() { return gTargetFrameRate; }
void Application::SetTargetFrameRate(int aFramesPerSecond) {
    // Zero and negative rates are all stored as -1, so readers have one value to test for "no
    // target".
    gTargetFrameRate = aFramesPerSecond > 0 ? aFramesPerSecond : -1;
}

RuntimePlatform Application::platformKind() { return gPlatform; }
void Application::SetPlatformKind(RuntimePlatform aKind) { gPlatform = aKind; }
const std::string& Application::identifier() { return gIdentifier; }
void Application::SetIdentifier(std::string aIdentifier) { gIdentifier = std::move(aIdentifier); }

bool Application::runInBackground() { return gRunInBackground; }
void Application::SetRunInBackground(bool aRun) {
    gRunInBackground = aRun;
    // The pause has to end here: once gRunInBackground is set, NotifyFocusChanged returns before
    // it touches gSuspended, and regaining focus would not resume the game.
    if (aRun && gSuspended) {
        gSuspended = false;
        if (World* world = World::CurrentOrNull()) world->BroadcastApplicationPause(false);
    }
}
bool Application::isSuspended() { return gSuspended; }

void Application::NotifyFocusChanged(bool aFocused) {
    World* world = World::CurrentOrNull();
    if (world) world->BroadcastApplicationFocus(aFocused);
    // The focus news above goes out in either case. When the state already matches, a repeated
    // focus loss sends no second pause.
    if (gRunInBackground || gSuspended == !aFocused) return;
    gSuspended = !aFocused;
    if (world) world->BroadcastApplicationPause(gSuspended);
}

// Leaves gSuspended alone, so isSuspended follows only focus and the background setting.
void Application::NotifyPauseChanged(bool aPaused) {
    if (World* world = World::CurrentOrNull()) world->BroadcastApplicationPause(aPaused);
}

bool Application::OpenURL(std::string_view aUrl, bool aAllowed) {
    while (!aUrl.empty() && (aUrl.back() == '\r' || aUrl.back() == '\n')) aUrl.remove_suffix(1);
    const std::string url(aUrl);
    if (!aAllowed) {
        Log::Info("[Application] Opening links is switched off; not opened: " + url);
        return false;
    }
    const bool https = StartsWithScheme(aUrl, "https");
    if (!https && !StartsWithScheme(aUrl, "http")) {
        Log::Warning("[Application] Only http and https links are opened; refused: " + url);
        return false;
    }
    const std::string_view rest = aUrl.substr(https ? 8 : 7);
    if (rest.empty() || rest.front() == '/') {
        Log::Warning("[Application] The link names no host; refused: " + url);
        return false;
    }
    for (const char character : aUrl) {
        // Without the cast, bytes above 0x7f could be negative where char is signed and would be
        // refused as control characters.
        const auto code = static_cast<unsigned char>(character);
        if (code <= 0x20 || code == 0x7f) {
            Log::Warning("[Application] The link holds blanks or control characters; refused.");
            return false;
        }
    }
    return gLinkOpener ? gLinkOpener(url) : LaunchBrowser(url);
}

void Application::SetLinkOpener(LinkOpener aOpener) { gLinkOpener = std::move(aOpener); }

}  // namespace platform
