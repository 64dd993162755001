/*
 * Keeps a settings screen and the stored settings in step, in both directions. ResetPanel goes
 * from the stored values to the buttons: it clears the choice groups and then marks the choice
 * whose name is built from the value. OnButton goes the other way: the clicked button's name picks
 * the setting, the value is stored and applied, the group is cleared and the clicked choice is
 * marked. Both directions depend on the layout's button names, so a button renamed there must be
 * renamed here. OnCreate has to run first, since it fills the group references that the rest works
 * through.
 */
#include "ui/SettingsPanel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ambient/Options.h"
#include "audio/AudioManager.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "game/Scripts.h"
#include "localization/VLocalization.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PanelParts.h"

using platform::Log;
using platform::SceneObject;

namespace {

// Pairs a button's name with the text kept in Data::quality, and is read both ways: ResetPanel
// looks for the quality to find the button, OnButton looks for the button to find the quality.
// With "Simple" stored, for example, "EffectsQualityMediumButton" is marked.
constexpr std::string_view kQualityButtons[][2] = {
    {"EffectsQualityLowButton", "Fastest"},
    {"EffectsQualityMediumButton", "Simple"},
    {"EffectsQualityHighButton", "Fantastic"},
};
// The buttons are numbered from 0 to one less than this. OnButton reads a single digit from the
// name, so a value above ten would need a different way of reading the number.
constexpr int kResolutionChoices = 6;
// These texts are both stored and compared with VLocalization::language(), so they must match its
// spelling exactly.
constexpr std::string_view kEnglish = "English (US)";
constexpr std::string_view kGerman = "German";

// Fetched anew on each use and possibly null; callers check it, so a setting can still be changed
// and saved without an audio manager.
AudioManager* Audio() { return Scripts::audioManager.get(); }

// Everything is muted exactly when both the effects and the music are off.
void KeepMuteAll() { Data::muteAllSound = !(Data::sfx || Data::music); }

}  // namespace

// A path the layout lacks leaves an empty reference, and ResetButtonStates and SelectChoice pass
// over an empty group.
void SettingsPanel::OnCreate() {
    SceneObject& self = sceneObject();
    const auto find = [&](std::string_view aPath) { return ObjectRef(panel::Child(self, aPath)); };
    settingsWindow = find("SettingsWindow");
    audioSettings = find("SettingsWindow/AudioSettings");
    graphics = find("SettingsWindow/Graphics");
    controls = find("SettingsWindow/Controls");
    settingsBackButton = find("SettingsBackButton");
    music = find("SettingsWindow/AudioSettings/Music");
    musicVolume = find("SettingsWindow/AudioSettings/MusicVolume");
    sound = find("SettingsWindow/AudioSettings/Sound");
    soundVolume = find("SettingsWindow/AudioSettings/SoundVolume");
    fullscreen = find("SettingsWindow/Graphics/Fullscreen");
    fullscreenResolution = find("SettingsWindow/Graphics/FullscreenResolution");
    effectsQuality = find("SettingsWindow/Graphics/EffectsQuality");
    invertMouse = find("SettingsWindow/Controls/InvertMouse");
    mouseSensitivity = find("SettingsWindow/Controls/MouseSensitivity");
    language = find("SettingsWindow/Graphics/Language");
    tutorial = find("SettingsWindow/Controls/Tutorial");
}

void SettingsPanel::OnEnable() {
    ResetPanel();
    // pListening keeps a second enable from adding a second listener, whose handle would overwrite
    // the first and leave that one impossible to remove.
    if (AudioManager* audio = Audio(); audio && !pListening) {
        // The listener holds a reference and tests it at each call instead of capturing the bare
        // pointer, because the event belongs to the audio manager and not to this panel.
        const platform::Ref<SettingsPanel> self = this;
        pToggleListener = audio->onAllSoundToggled.AddListener([self] {
            if (SettingsPanel* panel = self.Get()) panel->ResetPanel();
        });
        pListening = true;
    }
}

void SettingsPanel::OnDisable() {
    if (AudioManager* audio = Audio(); audio && pListening)
        audio->onAllSoundToggled.RemoveListener(pToggleListener);
    // Cleared even when the audio manager is gone, so that the next enable registers again with
    // whichever manager exists then.
    pListening = false;
}

// The small addition makes up for float rounding: 0.7f is really about 0.69999999, which times ten
// would be floored to 6, but with 0.0001 added gives 7. Values outside 0 to 1 end at step 0 or 10.
int SettingsPanel::Step(float aValue) {
    return std::clamp(static_cast<int>(std::floor(static_cast<double>(aValue) * 10.0 + 1e-4)), 0, 10);
}

// Sorting comes first because std::unique drops only neighbouring duplicates, and because the
// surplus is then cut from the small end: of eight different modes the two smallest go. The
// position in the result is the number in a button's name, so ResetPanel and OnButton must both
// take their list from here.
std::vector<platform::Resolution> SettingsPanel::ResolutionChoices() {
    std::vector<platform::Resolution> modes = platform::Screen::resolutions();
    std::sort(modes.begin(), modes.end(), [](const platform::Resolution& a, const platform::Resolution& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    if (modes.size() > kResolutionChoices) modes.erase(modes.begin(), modes.end() - kResolutionChoices);
    return modes;
}

// Clears the groups before marking anything, since SelectChoice only adds a mark and never removes
// the old one. It can be called at any time, but it also writes the current screen size into Data.
void SettingsPanel::ResetPanel() {
    panel::Show(graphics.Get(), true);
    for (const ObjectRef* group :
         {&music, &musicVolume, &sound, &soundVolume, &fullscreen, &fullscreenResolution, &effectsQuality,
          &invertMouse, &mouseSensitivity, &language, &tutorial})
        ResetButtonStates(*group);
    // Any language other than German is shown as English.
    SelectChoice(language,
                 VLocalization::language() == kGerman ? "LanguageGermanButton" : "LanguageEnglishButton");
    // A missing entry counts as 1, so the tutorial shows as on until something has stored another
    // value.
    SelectChoice(tutorial, platform::KeyValueStore::GetInt("Tutorial", 1) == 1 ? "TutorialOnButton"
                                                                               : "TutorialOffButton");
    SelectChoice(music, Data::music ? "MusicOnButton" : "MusicOffButton");
    // The step becomes part of the button's name: a volume of 0.7 marks "MusicVolume7Button".
    SelectChoice(musicVolume, "MusicVolume" + std::to_string(Step(Data::musicVolume)) + "Button");
    SelectChoice(sound, Data::sfx ? "SoundOnButton" : "SoundOffButton");
    SelectChoice(soundVolume, "SoundVolume" + std::to_string(Step(Data::sfxVolume)) + "Button");
    SelectChoice(fullscreen, platform::Screen::fullScreen() ? "FullscreenOnButton" : "FullscreenOffButton");
    // The resolution choices are the display's modes; those it lacks are not shown.
    const std::vector<platform::Resolution> modes = ResolutionChoices();
    // Taken from the screen before the loop below, which compares each mode with these two values
    // to find the one in use. If the current size is not among the modes, as with a freely sized
    // window, no resolution is marked.
    Data::fullScreenWidth = platform::Screen::width();
    Data::fullScreenHeight = platform::Screen::height();
    Log::Info("Setting the current screen display resolution to the fullscreen resolution: " +
              std::to_string(Data::fullScreenWidth) + " x " + std::to_string(Data::fullScreenHeight));
    for (int k = 0; k < kResolutionChoices; ++k) {
        SceneObject* button =
            fullscreenResolution
                ? panel::Child(*fullscreenResolution, "FullscreenResolution" + std::to_string(k) + "Button")
                : nullptr;
        if (!button) continue;
        const bool offered = k < static_cast<int>(modes.size());
        button->SetActive(offered);
        if (!offered) continue;
        panel::SetText(*button, "Label",
                       std::to_string(modes[k].width) + "x" + std::to_string(modes[k].height));
        if (modes[k].width == Data::fullScreenWidth && modes[k].height == Data::fullScreenHeight)
            SetButtonState(button, true);
    }
    SelectChoice(invertMouse, GameData::invertMouse ? "InvertMouseOnButton" : "InvertMouseOffButton");
    SelectChoice(mouseSensitivity,
                 "MouseSensitivity" + std::to_string(Step(GameData::mouseSensitivity)) + "Button");
    // A stored quality that is not in the table leaves the whole group unmarked.
    for (const auto& [button, quality] : kQualityButtons)
        if (quality == Data::quality) SelectChoice(effectsQuality, std::string(button));
}

// The chosen button is made non-interactable, so it cannot be clicked again while it is the
// current choice; clearing the group makes it clickable once more.
void SettingsPanel::SetButtonState(SceneObject* aChoice, bool aSelected) {
    if (!aChoice) return;
    if (auto* image = aChoice->GetComponent<platform::Image>()) image->SetEnabled(true);
    if (auto* button = aChoice->GetComponent<platform::Button>()) {
        button->SetInteractable(!aSelected);
        // A chosen choice is marked by its label, not dimmed as a button that cannot be used.
        button->colors.disabledColor = platform::Color::White();
    }
    if (platform::Text* label = panel::TextOf(*aChoice, "Label"))
        label->SetColor(aSelected ? greyColor : normalColor);
}

// Looks at direct children only and skips those without a Button, which leaves captions and other
// decoration in the group untouched.
void SettingsPanel::ResetButtonStates(const ObjectRef& aGroup) {
    if (SceneObject* group = aGroup.Get())
        for (SceneObject* child : group->children())
            if (child->GetComponent<platform::Button>()) SetButtonState(child, false);
}

void SettingsPanel::SelectChoice(const ObjectRef& aGroup, const std::string& aName) {
    if (SceneObject* group = aGroup.Get()) SetButtonState(panel::Child(*group, aName), true);
}

// Reads the value from the visible label, so the label must start with the digits. A missing
// label, or one that does not begin with a number, gives 0 because from_chars then leaves the
// value alone; "12" is clamped to 10.
int SettingsPanel::LabelNumber(SceneObject& aChoice) {
    const platform::Text* label = panel::TextOf(aChoice, "Label");
    int value = 0;
    if (label) {
        const std::string& text = label->text();
        std::from_chars(text.data(), text.data() + text.size(), value);
    }
    return std::clamp(value, 0, 10);
}

void SettingsPanel::OnButton(SceneObject& aButtonObject) {
    aButton = &aButtonObject;
    OnButton(aButtonObject.name());
}

// Exact names are tested first, then name parts for the numbered groups. The numbered branches
// also need aButton, because they read its label. A name that matches nothing changes no setting,
// but still plays the sound and saves.
void SettingsPanel::OnButton(std::string_view aButtonName) {
    const std::string name(aButtonName);
    Log::Info("Settings OnButton received: " + name);
    aButton = nullptr;
    for (const ObjectRef* group :
         {&music, &musicVolume, &sound, &soundVolume, &fullscreen, &fullscreenResolution, &effectsQuality,
          &invertMouse, &mouseSensitivity, &language, &tutorial})
        if (*group)
            if (SceneObject* found = panel::Child(**group, name)) aButton = found;
    AudioManager* audio = Audio();
    const auto reset = [this](const ObjectRef& aGroup) { ResetButtonStates(aGroup); };
    if (name == "MusicOnButton" || name == "MusicOffButton") {
        reset(music);
        // Stored before KeepMuteAll, which works out the overall mute from the two stored
        // switches.
        Data::music = name == "MusicOnButton";
        if (audio) audio->MuteMusic(!Data::music);
        KeepMuteAll();
    } else if (name == "SoundOnButton" || name == "SoundOffButton") {
        reset(sound);
        Data::sfx = name == "SoundOnButton";
        if (audio) audio->MuteSFX(!Data::sfx);
        KeepMuteAll();
    } else if (name == "FullscreenOnButton" || name == "FullscreenOffButton") {
        platform::Screen::SetFullScreen(name == "FullscreenOnButton");
        Options::RememberScreen();
        reset(fullscreen);
    } else if (name == "LanguageEnglishButton" || name == "LanguageGermanButton") {
        // The choice is kept in the globals' "Language", which the save list names.
        const std::string chosen(name == "LanguageGermanButton" ? kGerman : kEnglish);
        Data::Globals->Set("Language", DicEntry(chosen));
        VLocalization::SetLanguage(chosen);
        reset(language);
    } else if (name == "TutorialOnButton" || name == "TutorialOffButton") {
        platform::KeyValueStore::SetInt("Tutorial", name == "TutorialOnButton" ? 1 : 0);
        reset(tutorial);
    } else if (name == "InvertMouseOnButton" || name == "InvertMouseOffButton") {
        GameData::invertMouse = name == "InvertMouseOnButton";
        reset(invertMouse);
    } else if (name.find("MusicVolume") != std::string::npos && aButton) {
        // The step is turned back into a fraction: label 7 gives about 0.7, which Step shows as 7
        // again.
        const int k = LabelNumber(*aButton);
        Log::Info("MusicVolume received:" + std::to_string(k));
        Data::musicVolume = static_cast<float>(k) * 0.1f;
        if (audio) audio->SetAllMusicVolume(Data::musicVolume);
        reset(musicVolume);
    } else if (name.find("SoundVolume") != std::string::npos && aButton) {
        const int k = LabelNumber(*aButton);
        Log::Info("SoundVolume received:" + std::to_string(k));
        Data::sfxVolume = static_cast<float>(k) * 0.1f;
        if (audio) audio->SetAllSFXVolume(Data::sfxVolume);
        reset(soundVolume);
    } else if (name.find("FullscreenResolution") != std::string::npos && aButton) {
        const platform::Text* label = panel::TextOf(*aButton, "Label");
        Log::Info("FullscreenResolution received:" + (label ? label->text() : std::string()));
        const std::vector<platform::Resolution> modes = ResolutionChoices();
        // The digit in the name is the index into the list: "FullscreenResolution3Button" stands
        // for modes[3]. Without a digit the index is -1 and the screen is left as it is.
        const std::size_t digit = name.find_first_of("0123456789");
        const int k = digit == std::string::npos ? -1 : name[digit] - '0';
        if (k >= 0 && k < static_cast<int>(modes.size())) {
            // Read before the request, so that the warning can name the size that was in use. The
            // size is read again afterwards because the request itself reports nothing here.
            const platform::Resolution before{platform::Screen::width(), platform::Screen::height()};
            platform::Screen::SetResolution(modes[k].width, modes[k].height, platform::Screen::fullScreen());
            const platform::Resolution after{platform::Screen::width(), platform::Screen::height()};
            Options::RememberScreen();
            if (after != modes[k]) {
                Log::Warning("[SettingsPanel] The display refused " + std::to_string(modes[k].width) + " x " +
                             std::to_string(modes[k].height) + "; it stays at " +
                             std::to_string(before.width) + " x " + std::to_string(before.height));
            }
        }
        reset(fullscreenResolution);
    } else if (name.find("EffectsQuality") != std::string::npos && aButton) {
        const platform::Text* label = panel::TextOf(*aButton, "Label");
        Log::Info("EffectsQuality received:" + (label ? label->text() : std::string()));
        // The quality is stored before SetVisuals is called, as that call is given no argument.
        for (const auto& [button, quality] : kQualityButtons)
            if (button == name) Data::quality = std::string(quality);
        Options::SetVisuals();
        reset(effectsQuality);
    } else if (name.find("MouseSensitivity") != std::string::npos && aButton) {
        const int k = LabelNumber(*aButton);
        Log::Info("MouseSensitivity received:" + std::to_string(k));
        // Step 0 is stored as 0.05 rather than 0, so the sensitivity never becomes zero.
        // Step(0.05) is still 0, so the panel goes on showing the choice that was clicked.
        GameData::mouseSensitivity = std::max(0.05f, static_cast<float>(k) * 0.1f);
        reset(mouseSensitivity);
    }
    // A refused resolution shows the one in use.
    if (name.find("FullscreenResolution") != std::string::npos) ResetPanel();
    else SetButtonState(aButton.Get(), true);
    // Reached by every branch, after the new value is in place, so the save includes it.
    panel::Sound("Interface/Select");
    UserData::Save();
}
