#pragma once
// The one place that starts sounds. Effects are heard flat everywhere (`PlaySFX`) or from a scene
// object, shaped by a record of the shared-data set "SoundSet" (`PlaySFX3D`); music is flat
// (`PlayMusic`). Sounds are named by their path below "Audio/SFX/" or "Audio/Music/" without the
// kind's suffix ("Interface/Select" plays "Audio/SFX/Interface/Select_SFX"); with a bundle name the
// path is "Audio/" + name + suffix. Every request makes its own source, applies the player's
// settings (Data.sfx, Data.music, Data.muteAllSound and the two volumes), starts it and lists it, so
// that it can later be muted, stopped, found or given another volume. Lookups by name compare the
// clip's own name, which is the last part of its path: "Select" finds "Interface/Select".
//
// Loop count L: 0 plays the clip once, L > 0 plays it L + 1 times, and for L >= 0 the source is
// destroyed L + 1 clip lengths (of scaled time) after it starts; L < 0 loops until stopped or until
// its object goes away.
//
// The manager lives for the whole run; its object "GameAudio" carries the listener (the camera moves
// it), survives scene changes and holds the flat sources. Game thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class AudioManager {
public:
    // Published after ToggleAllSound has switched every sound on or off (the settings panel, when
    // it shows, shows the switches again).
    platform::Event<> onAllSoundToggled;

    static constexpr int LIST_CLEAN_TIME = 60;
    static constexpr std::string_view sfxSuffix = "_SFX";
    static constexpr std::string_view musicSuffix = "_MSC";
    static constexpr std::string_view audioObjectName = "GameAudio";

    using Source = platform::AudioSource;
    using SourceRef = platform::Ref<platform::AudioSource>;

    // Creates "GameAudio" with the listener and marks it to survive scene changes.
    AudioManager();
    // Removes the audio object it made.
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    static inline platform::Ref<platform::SceneObject> audioSceneObject;
    // Every source created, oldest first; entries of sources that are gone stay until a walk or the
    // pruning removes them.
    std::vector<SourceRef> effectsAudioSources;
    std::vector<SourceRef> musicAudioSources;

    // Flat effects. Each returns the new source, or nullptr when the clip is missing.
    Source* PlaySFX(std::string_view aSFXName);
    Source* PlaySFX(std::string_view aSFXName, float aVolume);
    Source* PlaySFX(std::string_view aSFXName, float aVolume, int aLoop);
    Source* PlaySFX(std::string_view aBundle, std::string_view aSFXName);
    Source* PlaySFX(std::string_view aBundle, std::string_view aSFXName, float aVolume);
    Source* PlaySFX(std::string_view aBundle, std::string_view aSFXName, float aVolume, int aLoop);

    // Positional effects on anObjectToBindTo, shaped by the sound set aSet (the two-argument form
    // uses the sound's own name as the set); an unknown set uses "Default".
    Source* PlaySFX3D(std::string_view aSFXName, platform::SceneObject* anObjectToBindTo);
    Source* PlaySFX3D(std::string_view aSFXName, platform::SceneObject* anObjectToBindTo,
                      std::string_view aSet);
    Source* PlaySFX3D(std::string_view aBundle, std::string_view aSFXName,
                      platform::SceneObject* anObjectToBindTo, std::string_view aSet);

    // Music, on anObjectToBindTo or, when that is nullptr, on the audio object.
    Source* PlayMusic(std::string_view aMusicName);
    Source* PlayMusic(std::string_view aMusicName, float aVolume);
    Source* PlayMusic(std::string_view aMusicName, platform::SceneObject* anObjectToBindTo);
    Source* PlayMusic(std::string_view aMusicName, float aVolume, int aLoop);
    Source* PlayMusic(std::string_view aMusicName, float aVolume, int aLoop,
                      platform::SceneObject* anObjectToBindTo);
    Source* PlayMusic(std::string_view aBundle, std::string_view aMusicName);
    Source* PlayMusic(std::string_view aBundle, std::string_view aMusicName, float aVolume);
    Source* PlayMusic(std::string_view aBundle, std::string_view aMusicName,
                      platform::SceneObject* anObjectToBindTo);
    Source* PlayMusic(std::string_view aBundle, std::string_view aMusicName, float aVolume, int aLoop);
    Source* PlayMusic(std::string_view aBundle, std::string_view aMusicName, float aVolume, int aLoop,
                      platform::SceneObject* anObjectToBindTo);

    void MuteSFX(bool aMuted);
    void MuteMusic(bool aMuted);
    void MuteAllAudio(bool aMuted);

    // The newest live source whose clip is aName + suffix is stopped and destroyed.
    void StopSFX(std::string_view aName);
    void StopMusic(std::string_view aName);
    // Every live source of the list is destroyed and the list emptied.
    void StopAllSFX();
    void StopAllMusic();
    void StopAllAudio();

    // The newest live source whose clip is aName + suffix, or nullptr.
    Source* GetSFX(std::string_view aName);
    Source* GetMusic(std::string_view aName);

    // The newest matching source gets the kind's volume setting times aVolume.
    void SetSFXVolume(std::string_view aName, float aVolume);
    void SetMusicVolume(std::string_view aName, float aVolume);
    // Every live source of the list gets exactly aVolume.
    void SetAllSFXVolume(float aVolume);
    void SetAllMusicVolume(float aVolume);

    // Drops the entries of sources that are gone from both lists.
    void CleanAudioSourcesList();
    // Logs every live source, newest first: a diagnostic.
    void LogAllAudio() const;

    // The per-frame step: the M key toggles all sound; the lists are pruned every LIST_CLEAN_TIME
    // frames.
    void Update();

private:
    struct Kind;
    static const Kind kEffects;
    static const Kind kMusic;

    // The audio object, made again (with a warning) when something has removed it.
    platform::SceneObject& AudioObject();
    std::shared_ptr<platform::AudioClip> LoadClip(const Kind& aKind, std::string_view aBundle,
                                                  std::string_view aName, bool aLogMissing) const;
    static void ApplyLoop(Source& aSource, int aLoop);
    // Walks aList from the newest entry, dropping entries of sources that are gone, and returns the
    // first source whose clip is named aName + aSuffix; with aRemove its entry is taken out.
    static Source* FindNewest(std::vector<SourceRef>& aList, std::string_view aName, std::string_view aSuffix,
                              bool aRemove);
    static void Mute(std::vector<SourceRef>& aList, bool aMuted);
    static void StopAll(std::vector<SourceRef>& aList);
    static void SetAllVolume(std::vector<SourceRef>& aList, float aVolume);
    void ToggleAllSound();

    int pCleanLists = LIST_CLEAN_TIME;
    platform::Ref<platform::SceneObject> pOwnAudioObject;
};
