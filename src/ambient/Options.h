#pragma once
// The visual quality setting (one of the renderer's named quality levels, with post-processing on
// at the highest) and full-screen switching.
class Options {
public:
    Options() = delete;

    // Applies `Data.quality` ("WebGL" in front on the web platform or in its test mode).
    static void SetVisuals();
    static void ToggleFullScreen();
};
