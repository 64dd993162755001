#pragma once
// The visual quality setting (one of the renderer's named quality levels, with post-processing on
// at the highest) and full-screen switching.
class Options {
public:
    Options() = delete;

    // Applies `Data.quality` ("WebGL" in front on the web platform or in its test mode).
    static void SetVisuals();
    static void ToggleFullScreen();

    // The player's screen from the save: the size in `Data.fullScreenWidth` x `fullScreenHeight`,
    // full screen when the globals' "FullScreen" is set. A size the display refuses leaves the
    // window as it is (logged by the window).
    static void ApplyScreen();
    // Keeps the screen as it is now in the settings that the save writes.
    static void RememberScreen();
};
