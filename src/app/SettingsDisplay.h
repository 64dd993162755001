#pragma once
// What the audio manager needs of the interface: after the M key has switched all sound on or off,
// the settings panel, when it is showing, is shown again so that its switches match the settings.
class SettingsDisplay {
public:
    virtual ~SettingsDisplay() = default;
    // Does nothing while the settings panel is not active.
    virtual void RefreshSettingsPanel() = 0;
};
