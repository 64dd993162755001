/*
 * Creates, tracks and ends the game's sound sources. The short Play overloads forward to one full
 * form per kind, which loads the clip, adds a source to an object, sets it up, plans its end,
 * starts it and appends a reference to that kind's list. The mute, stop, find and volume calls
 * later walk these lists from the back and treat a source under destruction as gone. Mute and
 * volume settings are read from Data when a source is made, so a later change reaches playing
 * sources through those walks. Update has to run once a frame for the sound key and the pruning.
 */
#include "audio/AudioManager.h"

#include <string>

#include "audio/SoundSetData.h"
#include "data/Data.h"
#include "data/DataError.h"
#include "data/DataFunctions.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/KeyCodes.h"
#include "services/Loader.h"

using platform::AudioRolloffMode;
using platform::Log;
using platform::SceneObject;

// What differs between effects and music when a clip is loaded, so that LoadClip can serve both
// with one path and one form of error.
struct AudioManager::Kind {
    std::string_view suffix;
    std::string_view folder;   // below "Audio/" when no bundle is given
    std::string_view missing;  // the start of the missing-clip error
};

const AudioManager::Kind AudioManager::kEffects{sfxSuffix, "SFX/", "SFX sound not found"};
const AudioManager::Kind AudioManager::kMusic{musicSuffix, "Music/", "Music not found"};

namespace {

constexpr int kEffectPriority = 10;
constexpr int kMusicPriority = 1;
constexpr int kToggleKey = platform::Key::Letter('m');

// The source of an entry, or nullptr when it is gone or going.
AudioManager::Source* Live(const AudioManager::SourceRef& aEntry) {
    // A source handed to Destroy can still be reached through its entry for a while, so the flag
    // is checked too; otherwise a walk could find or change a sound that is already on its way
    // out.
    AudioManager::Source* source = aEntry.Get();
    return source && !source->isDestroying() ? source : nullptr;
}

bool ClipNamed(const AudioManager::Source& aSource, std::string_view aName, std::string_view aSuffix) {
    if (!aSource.clip) return false;
    const std::string& clip = aSource.clip->name();
    // The length check makes the match exact: for "Select" and "_SFX" the clip must have 6 + 4 =
    // 10 characters, so "SelectAll_SFX" with 13 fails although it starts and ends the right way.
    return clip.size() == aName.size() + aSuffix.size() && clip.starts_with(aName) && clip.ends_with(aSuffix);
}

// Either flag is enough to silence a kind. A new source is still created and started, just muted,
// so it can be heard part-way through once the sound is switched on again.
bool EffectsMuted() { return !Data::sfx || Data::muteAllSound; }
bool MusicMuted() { return !Data::music || Data::muteAllSound; }

// A positional source's settings before the sound set shapes them.
struct PositionalSettings {
    float volume = Data::sfxVolume;
    int loop = 0;
    float pitch = 1.0f;
    float dopplerLevel = 1.0f;
    // The one value ReadSoundSet does not always replace: it changes for "Logarithmic" alone, so
    // this is what any other text in the record ends up with.
    AudioRolloffMode rolloffMode = AudioRolloffMode::Linear;
    float minDistance = 5.0f;
    float maxDistance = 50.0f;
    float spatialBlend = 1.0f;
    float spread = 0.0f;
};

// The record's settings; an entry of the wrong kind is broken data: the error names the set and
// the key.
PositionalSettings ReadSoundSet(const DataDictionary& aRecord, std::string_view aSetName) {
    SoundSetData record;
    try {
        GenericFunctionsScript::ParseDictionaryToClass(aRecord, record);
    } catch (const RecordFieldError& error) {
        throw DataError("[AudioManager] " + std::string(Data::sharedDocumentName) + ": SoundSet " +
                        std::string(aSetName) + ", key " + error.field + ": " + error.what());
    }
    PositionalSettings settings;
    // The player's setting is multiplied in once, here: a record volume of 0.5 under a setting of
    // 0.8 gives a source volume of 0.4, which does not follow later changes of the setting by
    // itself.
    settings.volume = record.volume * Data::sfxVolume;
    settings.loop = record.loop;
    settings.pitch = record.pitch;
    settings.dopplerLevel = record.dopplerLevel;
    if (record.rolloffMode == "Logarithmic") settings.rolloffMode = AudioRolloffMode::Logarithmic;
    settings.minDistance = record.minDistance;
    settings.maxDistance = record.maxDistance;
    settings.spatialBlend = record.panLevel;
    settings.spread = record.spread;
    return settings;
}

}  // namespace

AudioManager::AudioManager() {
    SceneObject& object = SceneObject::Create(std::string(audioObjectName));
    object.AddComponent<platform::AudioListener>();
    object.MarkPersistent();
    // Two references to one object: the static one is the shared access and can be pointed
    // elsewhere, the private one remembers what this manager made and has to remove.
    audioSceneObject = object;
    pOwnAudioObject = object;
}

AudioManager::~AudioManager() {
    // Goes by the manager's own reference, so an object someone else put into the shared one is
    // not destroyed; the shared one is cleared only while it still names the object removed here.
    if (SceneObject* object = pOwnAudioObject.Get()) {
        platform::Destroy(object);
        if (audioSceneObject == object) audioSceneObject.Reset();
    }
}

SceneObject& AudioManager::AudioObject() {
    // An object under destruction counts as gone, because a source added to it would disappear
    // with it.
    if (SceneObject* object = audioSceneObject.Get(); object && !object->isDestroying()) return *object;
    Log::Warning("[AudioManager] The audio object " + std::string(audioObjectName) +
                 " is gone; it is made again.");
    // Repeats the constructor's steps, listener included, since the old listener went with the old
    // object. The flat sources that sat there are lost as well, and later walks drop their
    // entries.
    SceneObject& object = SceneObject::Create(std::string(audioObjectName));
    object.AddComponent<platform::AudioListener>();
    object.MarkPersistent();
    audioSceneObject = object;
    pOwnAudioObject = object;
    return object;
}

std::shared_ptr<platform::AudioClip> AudioManager::LoadClip(const Kind& aKind, std::string_view aBundle,
                                                            std::string_view aName, bool aLogMissing) const {
    // The bundle name picks the form of the path and appears in the error; it is not handed to the
    // loader. The effect "Interface/Select" is loaded as "SFX/Interface/Select_SFX" without a
    // bundle and as "Interface/Select_SFX" with one.
    const bool inBundle = !aBundle.empty();
    const std::string file = std::string(aName) + std::string(aKind.suffix);
    std::shared_ptr<platform::AudioClip> clip =
        Loader::LoadAudio(inBundle ? file : std::string(aKind.folder) + file);
    // The flag decides about the message alone; a missing clip comes back as nullptr either way,
    // and callers must check for it.
    if (!clip && aLogMissing) {
        if (inBundle) {
            Log::Error("[AudioManager] " + std::string(aKind.missing) + " in bundle " + std::string(aBundle) +
                       ": Audio/" + file);
        } else {
            Log::Error("[AudioManager] " + std::string(aKind.missing) + ": Audio/" +
                       std::string(aKind.folder) + file);
        }
    }
    return clip;
}

void AudioManager::ApplyLoop(Source& aSource, int aLoop) {
    // Looping is switched on for any count but 0 and is not switched off here, so the caller's
    // source has to start with it off.
    if (aLoop != 0) aSource.loop = true;
    // A negative count gets no planned end, and without a clip there is no length to plan one
    // from.
    if (aLoop < 0 || !aSource.clip) return;
    // A count of 2 on a clip of 1.5 seconds gives (2 + 1) * 1.5 = 4.5 seconds until the source is
    // destroyed; a count of 0 gives one clip length.
    const float seconds = static_cast<float>((aLoop + 1) * aSource.clip->length());
    Source* source = &aSource;
    // The call belongs to the source: it is dropped when the source goes first.
    aSource.CallLater(seconds, [source] { platform::Destroy(source); });
}

// --- Flat effects ---------------------------------------------------------------------------------

AudioManager::Source* AudioManager::PlaySFX(std::string_view aSFXName) {
    // An empty bundle name stands for no bundle; the factor 1 leaves the player's effects volume
    // as it is.
    return PlaySFX("", aSFXName, 1.0f, 0);
}
AudioManager::Source* AudioManager::PlaySFX(std::string_view aSFXName, float aVolume) {
    return PlaySFX("", aSFXName, aVolume, 0);
}
AudioManager::Source* AudioManager::PlaySFX(std::string_view aSFXName, float aVolume, int aLoop) {
    return PlaySFX("", aSFXName, aVolume, aLoop);
}
AudioManager::Source* AudioManager::PlaySFX(std::string_view aBundle, std::string_view aSFXName) {
    return PlaySFX(aBundle, aSFXName, 1.0f, 0);
}
AudioManager::Source* AudioManager::PlaySFX(std::string_view aBundle, std::string_view aSFXName,
                                            float aVolume) {
    return PlaySFX(aBundle, aSFXName, aVolume, 0);
}

AudioManager::Source* AudioManager::PlaySFX(std::string_view aBundle, std::string_view aSFXName,
                                            float aVolume, int aLoop) {
    if (GameData::soundDebug) Log::Info("[AudioManager] PlaySFX: " + std::string(aSFXName));
    std::shared_ptr<platform::AudioClip> clip = LoadClip(kEffects, aBundle, aSFXName, true);
    // The clip comes before the source, so a missing sound leaves no empty component on the audio
    // object.
    if (!clip) return nullptr;
    Source& source = AudioObject().AddComponent<Source>();
    source.clip = std::move(clip);
    source.priority = kEffectPriority;
    source.volume = Data::sfxVolume * aVolume;
    source.minDistance = 50.0f;
    // The source sits on the object that carries the listener and is moved by the camera; without
    // a Doppler effect that movement cannot bend the pitch.
    source.dopplerLevel = 0.0f;
    source.mute = EffectsMuted();
    // Has to follow the assignment of the clip, whose length it reads to plan the end.
    ApplyLoop(source, aLoop);
    source.Play();
    // Appended at the back: the walks rely on this order to meet the newest source first.
    effectsAudioSources.emplace_back(source);
    return &source;
}

// --- Positional effects ---------------------------------------------------------------------------

AudioManager::Source* AudioManager::PlaySFX3D(std::string_view aSFXName, SceneObject* anObjectToBindTo) {
    return PlaySFX3D("", aSFXName, anObjectToBindTo, aSFXName);
}
AudioManager::Source* AudioManager::PlaySFX3D(std::string_view aSFXName, SceneObject* anObjectToBindTo,
                                              std::string_view aSet) {
    return PlaySFX3D("", aSFXName, anObjectToBindTo, aSet);
}

AudioManager::Source* AudioManager::PlaySFX3D(std::string_view aBundle, std::string_view aSFXName,
                                              SceneObject* anObjectToBindTo, std::string_view aSet) {
    if (GameData::soundDebug) Log::Info("[AudioManager] PlaySFX3D: " + std::string(aSFXName));
    // There is no fallback to the audio object as there is for music: a positional sound with no
    // place in the world is not played.
    if (!anObjectToBindTo || anObjectToBindTo->isDestroying()) {
        if (GameData::soundDebug) {
            Log::Error("[AudioManager] PlaySFX3D needs an object to bind the sound to: " +
                       std::string(aSFXName));
        }
        return nullptr;
    }
    std::string setName(aSet);
    const DicEntry* sets = Data::Shared->Find("SoundSet");
    // Looked up by hand first, so that an unknown set leads to the default instead of an error; an
    // entry of another type than a dictionary is treated as unknown too.
    const DicEntry* record = sets && sets->type() == EntryType::DICT ? sets->d().Find(aSet) : nullptr;
    if (!record || record->type() != EntryType::DICT) {
        if (GameData::soundDebug) {
            Log::Warning("[AudioManager] There is not SoundSet for this sound : " + setName +
                         " Reverting to default so stuff gets played!");
        }
        setName = "Default";
        // The entry may exist with the wrong type; clearing the pointer is what makes the next
        // step fetch "Default".
        record = nullptr;
    }
    const DataDictionary& soundSet =
        record ? record->d() : GenericFunctionsScript::SharedRecord("SoundSet", setName);
    // Without a bundle a missing clip is an expected gap of positional sounds: told only when
    // debugging sound.
    std::shared_ptr<platform::AudioClip> clip =
        LoadClip(kEffects, aBundle, aSFXName, !aBundle.empty() || GameData::soundDebug);
    if (!clip) return nullptr;
    // Read before the source is added, so a DataError thrown here leaves no half-prepared source
    // on the object. It comes after the clip check, so a record is parsed only for a sound that
    // can play.
    const PositionalSettings settings = ReadSoundSet(soundSet, setName);

    Source& source = anObjectToBindTo->AddComponent<Source>();
    source.clip = std::move(clip);
    source.priority = kEffectPriority;
    source.volume = settings.volume;
    // Set to off because ApplyLoop can only turn it on. The loop count comes from the sound set,
    // as the caller has no parameter for it.
    source.loop = false;
    source.pitch = settings.pitch;
    source.dopplerLevel = settings.dopplerLevel;
    source.rolloffMode = settings.rolloffMode;
    source.minDistance = settings.minDistance;
    source.maxDistance = settings.maxDistance;
    source.spatialBlend = settings.spatialBlend;
    source.spread = settings.spread;
    source.mute = EffectsMuted();
    ApplyLoop(source, settings.loop);
    source.Play();
    effectsAudioSources.emplace_back(source);
    return &source;
}

// --- Music ----------------------------------------------------------------------------------------

AudioManager::Source* AudioManager::PlayMusic(std::string_view aMusicName) {
    return PlayMusic("", aMusicName, 1.0f, 0, nullptr);
}
AudioManager::Source* AudioManager::PlayMusic(std::string_view aMusicName, float aVolume) {
    return PlayMusic("", aMusicName, aVolume, 0, nullptr);
}
AudioManager::Source* AudioManager::PlayMusic(std::string_view aMusicName, SceneObject* anObjectToBindTo) {
    return PlayMusic("", aMusicName, 1.0f, 0, anObjectToBindTo);
}
AudioManager::Source* AudioManager::PlayMusic(std::string_view aMusicName, float aVolume, int aLoop) {
    return PlayMusic("", aMusicName, aVolume, aLoop, nullptr);
}
AudioManager::Source* AudioManager::PlayMusic(std::string_view aMusicName, float aVolume, int aLoop,
                                              SceneObject* anObjectToBindTo) {
    return PlayMusic("", aMusicName, aVolume, aLoop, anObjectToBindTo);
}
AudioManager::Source* AudioManager::PlayMusic(std::string_view aBundle, std::string_view aMusicName) {
    return PlayMusic(aBundle, aMusicName, 1.0f, 0, nullptr);
}
AudioManager::Source* AudioManager::PlayMusic(std::string_view aBundle, std::string_view aMusicName,
                                              float aVolume) {
    return PlayMusic(aBundle, aMusicName, aVolume, 0, nullptr);
}
AudioManager::Source* AudioManager::PlayMusic(std::string_view aBundle, std::string_view aMusicName,
                                              SceneObject* anObjectToBindTo) {
    return PlayMusic(aBundle, aMusicName, 1.0f, 0, anObjectToBindTo);
}
AudioManager::Source* AudioManager::PlayMusic(std::string_view aBundle, std::string_view aMusicName,
                                              float aVolume, int aLoop) {
    return PlayMusic(aBundle, aMusicName, aVolume, aLoop, nullptr);
}

AudioManager::Source* AudioManager::PlayMusic(std::string_view aBundle, std::string_view aMusicName,
                                              float aVolume, int aLoop, SceneObject* anObjectToBindTo) {
    std::shared_ptr<platform::AudioClip> clip = LoadClip(kMusic, aBundle, aMusicName, true);
    if (!clip) return nullptr;
    // Music still plays when its object is gone or going: it moves to the audio object, where
    // PlaySFX3D would return nullptr.
    SceneObject& object =
        anObjectToBindTo && !anObjectToBindTo->isDestroying() ? *anObjectToBindTo : AudioObject();
    Source& source = object.AddComponent<Source>();
    source.clip = std::move(clip);
    source.priority = kMusicPriority;
    source.volume = Data::musicVolume * aVolume;
    source.mute = MusicMuted();
    ApplyLoop(source, aLoop);
    source.Play();
    musicAudioSources.emplace_back(source);
    return &source;
}

// --- List walks, newest first ---------------------------------------------------------------------

void AudioManager::Mute(std::vector<SourceRef>& aList, bool aMuted) {
    // Going backwards keeps the erasing simple: removing entry i shifts only later ones, which
    // have been visited already. The test compares before it decrements, so the unsigned index is
    // valid inside the loop and an empty list is skipped.
    for (std::size_t i = aList.size(); i-- > 0;) {
        if (Source* source = Live(aList[i])) {
            source->mute = aMuted;
        } else {
            aList.erase(aList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

AudioManager::Source* AudioManager::FindNewest(std::vector<SourceRef>& aList, std::string_view aName,
                                               std::string_view aSuffix, bool aRemove) {
    for (std::size_t i = aList.size(); i-- > 0;) {
        Source* source = Live(aList[i]);
        if (!source) {
            aList.erase(aList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The walk ends at the first match, so entries of vanished sources older than it stay in
        // the list until another walk gets there.
        if (!ClipNamed(*source, aName, aSuffix)) continue;
        // With the entry out of the list, stopping the same name again moves on to the next older
        // source.
        if (aRemove) aList.erase(aList.begin() + static_cast<std::ptrdiff_t>(i));
        return source;
    }
    return nullptr;
}

void AudioManager::StopAll(std::vector<SourceRef>& aList) {
    for (std::size_t i = aList.size(); i-- > 0;) {
        if (Source* source = Live(aList[i])) {
            // Destruction may take effect later than the call, so the sound is silenced first.
            source->Stop();
            platform::Destroy(source);
        }
    }
    // Emptied in one go after the walk, which takes live and dead entries out together.
    aList.clear();
}

// The value is not scaled by the player's setting: 0.5 here is 0.5 on the source, while
// SetSFXVolume with 0.5 under a setting of 0.8 gives 0.4.
void AudioManager::SetAllVolume(std::vector<SourceRef>& aList, float aVolume) {
    for (std::size_t i = aList.size(); i-- > 0;)
        if (Source* source = Live(aList[i])) source->volume = aVolume;
}

// Changes the listed sources and not the flags in Data, so a sound started afterwards follows the
// flags and not this call.
void AudioManager::MuteSFX(bool aMuted) { Mute(effectsAudioSources, aMuted); }
void AudioManager::MuteMusic(bool aMuted) { Mute(musicAudioSources, aMuted); }
void AudioManager::MuteAllAudio(bool aMuted) {
    MuteSFX(aMuted);
    MuteMusic(aMuted);
}

void AudioManager::StopSFX(std::string_view aName) {
    if (Source* source = FindNewest(effectsAudioSources, aName, sfxSuffix, true)) {
        source->Stop();
        platform::Destroy(source);
    }
}
void AudioManager::StopMusic(std::string_view aName) {
    if (Source* source = FindNewest(musicAudioSources, aName, musicSuffix, true)) {
        source->Stop();
        platform::Destroy(source);
    }
}

void AudioManager::StopAllSFX() { StopAll(effectsAudioSources); }
void AudioManager::StopAllMusic() { StopAll(musicAudioSources); }
void AudioManager::StopAllAudio() {
    StopAllSFX();
    StopAllMusic();
}

// A lookup that can change the list: it drops dead entries on its way, so positions in the list
// taken earlier may no longer hold.
AudioManager::Source* AudioManager::GetSFX(std::string_view aName) {
    return FindNewest(effectsAudioSources, aName, sfxSuffix, false);
}
AudioManager::Source* AudioManager::GetMusic(std::string_view aName) {
    return FindNewest(musicAudioSources, aName, musicSuffix, false);
}

void AudioManager::SetSFXVolume(std::string_view aName, float aVolume) {
    if (Source* source = GetSFX(aName)) source->volume = Data::sfxVolume * aVolume;
}
void AudioManager::SetMusicVolume(std::string_view aName, float aVolume) {
    if (Source* source = GetMusic(aName)) source->volume = Data::musicVolume * aVolume;
}

void AudioManager::SetAllSFXVolume(float aVolume) { SetAllVolume(effectsAudioSources, aVolume); }
void AudioManager::SetAllMusicVolume(float aVolume) { SetAllVolume(musicAudioSources, aVolume); }

void AudioManager::CleanAudioSourcesList() {
    std::erase_if(effectsAudioSources, [](const SourceRef& aEntry) { return !Live(aEntry); });
    std::erase_if(musicAudioSources, [](const SourceRef& aEntry) { return !Live(aEntry); });
}

void AudioManager::LogAllAudio() const {
    const auto logList = [](const std::vector<SourceRef>& aList) {
        // Being const, this walk skips dead entries without removing them.
        for (std::size_t i = aList.size(); i-- > 0;) {
            if (const Source* source = Live(aList[i])) {
                Log::Info("[AudioManager] " +
                          (source->clip ? source->clip->name() : std::string("(no clip)")) + " on " +
                          source->sceneObject().name());
            }
        }
    };
    Log::Info("[AudioManager] LogAllAudio:");
    Log::Info("[AudioManager] SFX:");
    logList(effectsAudioSources);
    Log::Info("[AudioManager] Music:");
    logList(musicAudioSources);
}

// --- The frame step -------------------------------------------------------------------------------

void AudioManager::ToggleAllSound() {
    // Both kinds are set to the new state and their earlier one is not remembered: with music off
    // and effects on, two toggles leave both on.
    Data::muteAllSound = !Data::muteAllSound;
    const bool on = !Data::muteAllSound;
    Data::sfx = on;
    MuteSFX(!on);
    Data::music = on;
    MuteMusic(!on);
    // Published once the flags and the sources agree, so a listener reads the new state; the save
    // comes after the listeners have run.
    onAllSoundToggled.Invoke();
    UserData::Save();
}

void AudioManager::Update() {
    platform::World* world = platform::World::CurrentOrNull();
    // Reacts to the key's release, so holding it down does not switch back and forth. Without a
    // world there is no input to ask, but the pruning below still counts.
    if (world && world->input().GetKeyUp(kToggleKey)) ToggleAllSound();
    // Sources that end by ApplyLoop's plan leave their entries behind, and this keeps the lists
    // from growing with them. The counter starts at 60, so the first pruning falls on the 60th
    // call.
    if (--pCleanLists <= 0) {
        pCleanLists = LIST_CLEAN_TIME;
        CleanAudioSourcesList();
    }
}
