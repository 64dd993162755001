#pragma once
// What the running program offers the game: quitting with an exit status, the target frame rate,
// the platform kind and application identifier, running in the background, focus and pause
// notifications to components, and opening a link in the user's browser. Both drivers honour the
// quit request and the frame rate. Game thread only.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class RuntimePlatform { LinuxPlayer, WebGL };

class Application {
public:
    // Asks the driver to end the run after the current frame; the program exits with aExitStatus
    // (a later request with a non-zero status replaces a zero one).
    static void Quit(int aExitStatus = 0);
    static bool isQuitRequested();
    static int exitStatus();
    // Clears a quit request and its status (a new run in the same process, tests).
    static void ResetQuit();

    // Frames per second the real driver aims at; -1 (the default) means as fast as the display
    // allows, which the real driver caps at 60.
    static int targetFrameRate();
    static void SetTargetFrameRate(int aFramesPerSecond);

    static RuntimePlatform platformKind();
    static void SetPlatformKind(RuntimePlatform aKind);  // tests of platform-dependent choices
    static const std::string& identifier();
    static void SetIdentifier(std::string aIdentifier);

    // Whether the game keeps running while its window has no focus (default false).
    static bool runInBackground();
    static void SetRunInBackground(bool aRun);
    // True while the game is paused because the window lost focus and it does not run in the
    // background. The frame loop runs on all the same; the game pauses play on the pause event.
    static bool isSuspended();

    // The device host reports focus changes: components of the current world get
    // OnApplicationFocus, and, unless the game runs in the background, OnApplicationPause(true)
    // on losing focus and OnApplicationPause(false) on regaining it.
    static void NotifyFocusChanged(bool aFocused);
    // The system paused or resumed the program: components get OnApplicationPause.
    static void NotifyPauseChanged(bool aPaused);

    // Opens an http or https link in the user's browser (xdg-open, started with an argument
    // vector, no shell). Nothing happens unless aAllowed (the caller's setting) is true; other
    // schemes, a missing host and blanks or control characters in the link are refused and
    // logged. A trailing line break is ignored. Returns whether the link was handed on.
    static bool OpenURL(std::string_view aUrl, bool aAllowed);
    // Replaces the browser launcher (tests, headless runs); an empty function restores xdg-open.
    using LinkOpener = std::function<bool(const std::string&)>;
    static void SetLinkOpener(LinkOpener aOpener);
};

}  // namespace platform
