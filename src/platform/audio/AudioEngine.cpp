/*
 * Plays the live audio sources through a limited set of OpenAL voices. Step moves the playback
 * times on; then, if there is a device, it takes the listener's placement, ranks the sources that
 * can be heard, frees the voices of the others and starts and steers a voice for each chosen one.
 * A source and its voice refer to each other, a link that VoiceFor makes and Detach undoes. Voices
 * playing the same decoded clip share one cached buffer, while a streamed clip is decoded block by
 * block into buffers of its voice. Without a device only the playback times run.
 */
#include "platform/audio/AudioEngine.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OggVorbisStream.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace platform {
namespace {

constexpr int kStreamBuffers = 4;
constexpr int kStreamBlockFrames = 8192;  // four blocks hold about 0.75 s at 44.1 kHz
constexpr float kSpeedOfSound = 343.3f;

// One OpenAL source and what it is playing. The voice is free exactly while owner is null; the
// OpenAL source itself lives as long as the device.
struct Voice {
    ALuint source = 0;
    AudioSource* owner = nullptr;
    // The owner's pPlayCount when the voice was started; a difference tells VoiceFor that the
    // source was played again.
    std::uint64_t playCount = 0;
    std::shared_ptr<AudioClip> clip;           // kept while its buffer is attached
    std::unique_ptr<OggVorbisStream> decoder;  // a streamed clip's, over the clip's bytes
    ALuint streamBuffers[kStreamBuffers] = {};
    bool streamEnded = false;
    bool loop = false;
};

// Where the ear is and how it faces, in world space.
struct Listener {
    Vector3 position;
    Vector3 right = Vector3::Right();
    Vector3 up = Vector3::Up();
    Vector3 forward = Vector3::Forward();
    Vector3 velocity;
};

// A source that may get a voice this step, with where it is heard from.
struct Candidate {
    AudioSource* source;
    Vector3 local;  // listener space: x right, y up, z forward
    float distance;
    float gain;
};

ALenum Format(const AudioClip& aClip) {
    return aClip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

}  // namespace

// Everything that exists only with an opened output. It is also destroyed half set up, when the
// engine's constructor gives up early, so the destructor copes with a missing device or context.
struct AudioEngine::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Set for the loopback output only; RenderLoopback takes null as "not a loopback engine".
    LPALCRENDERSAMPLESSOFT render = nullptr;
    std::vector<Voice> voices;
    struct CachedBuffer {
        // Weak, so that the cache does not keep a clip alive. It also proves that the clip at the
        // key's address is still the one the buffer was filled from.
        std::weak_ptr<AudioClip> clip;
        ALuint buffer;
    };
    std::map<const AudioClip*, CachedBuffer> buffers;
    std::int64_t steps = 0;
    Vector3 listenerPosition;  // at the last step, for the Doppler shift
    // False until the first step, which therefore sees a listener at rest instead of one that
    // jumped there from the origin.
    bool hasListener = false;

    ~Device() {
        // Voices go before the cached buffers, because OpenAL refuses to delete a buffer that is
        // still attached to a source. The context must still be current for both, so it is taken
        // down last.
        for (Voice& voice : voices) {
            Detach(voice);
            alDeleteSources(1, &voice.source);
        }
        for (auto& [clip, cached] : buffers) alDeleteBuffers(1, &cached.buffer);
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    // Fills a buffer the first time a clip is played and hands the same one to every later voice;
    // clips do not change after loading, so it never needs refilling.
    ALuint BufferOf(const std::shared_ptr<AudioClip>& aClip) {
        auto found = buffers.find(aClip.get());
        if (found != buffers.end()) {
            if (found->second.clip.lock() == aClip) return found->second.buffer;
            alDeleteBuffers(1, &found->second.buffer);  // an old clip's: the address was reused
            buffers.erase(found);
        }
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const auto& samples = aClip->samples();
        alBufferData(buffer, Format(*aClip), samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), aClip->sampleRate());
        buffers[aClip.get()] = CachedBuffer{aClip, buffer};
        return buffer;
    }

    void PruneBuffers() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            // A voice holds its clip for as long as the buffer is attached, so the buffer of an
            // expired clip is in use by no source and can be deleted.
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Needs the buffers to be off the source already, since queued buffers cannot be deleted; both
    // callers clear AL_BUFFER first. A set decoder marks that the voice has a stream to close. The
    // decoder reads the clip's bytes, so this must also come before the voice lets go of the clip.
    static void CloseStream(Voice& aVoice) {
        if (!aVoice.decoder) return;
        aVoice.decoder.reset();
        alDeleteBuffers(kStreamBuffers, aVoice.streamBuffers);
    }

    // Frees a voice and undoes both sides of its link to the owner. Stopping first matters: OpenAL
    // rejects a change of AL_BUFFER on a playing source, and setting it to 0 also empties the
    // queue of a stream.
    static void Detach(Voice& aVoice) {
        alSourceStop(aVoice.source);
        alSourcei(aVoice.source, AL_BUFFER, 0);
        CloseStream(aVoice);
        if (aVoice.owner) {
            aVoice.owner->pVoice = -1;
            aVoice.owner->pVoiceEngine = nullptr;
        }
        aVoice.owner = nullptr;
        aVoice.clip.reset();
    }

    // Decodes the next block of a streamed clip into aBuffer; false at the end of a clip that does
    // not loop.
    bool Fill(Voice& aVoice, ALuint aBuffer) {
        const int channels = aVoice.clip->channels();
        std::vector<std::int16_t> block(static_cast<std::size_t>(kStreamBlockFrames * channels));
        int frames = aVoice.decoder->Read(block.data(), kStreamBlockFrames);
        // At the end of a looping clip decoding goes on from the start, so the block before that
        // may be shorter than the others. There is just one retry: a clip that yields nothing even
        // from its start ends the stream instead of looping here forever.
        if (frames == 0 && aVoice.loop && aVoice.decoder->Seek(0))
            frames = aVoice.decoder->Read(block.data(), kStreamBlockFrames);
        if (frames <= 0) return false;
        // The size is in bytes, two for each sample: a full stereo block is 8192 * 2 * 2 = 32768.
        alBufferData(aBuffer, Format(*aVoice.clip), block.data(), static_cast<ALsizei>(frames * channels * 2),
                     aVoice.clip->sampleRate());
        return true;
    }

    // Starts aVoice playing its owner's clip from the owner's time.
    void Start(Voice& aVoice) {
        AudioSource& source = *aVoice.owner;
        // The voice may still be playing an earlier clip or an earlier start of this one, so it is
        // emptied first, in the same order as in Detach.
        alSourceStop(aVoice.source);
        alSourcei(aVoice.source, AL_BUFFER, 0);
        CloseStream(aVoice);
        aVoice.clip = source.clip;
        aVoice.playCount = source.pPlayCount;
        aVoice.loop = source.loop;
        const AudioClip& clip = *aVoice.clip;
        // A position in frames, held to the clip's end while still a double: 2.5 s at 44100 Hz is
        // frame 110250.
        const auto offset = static_cast<int>(
            std::min<double>(source.time() * clip.sampleRate(), static_cast<double>(clip.frames())));
        if (!clip.isStreamed()) {
            alSourcei(aVoice.source, AL_BUFFER, static_cast<ALint>(BufferOf(aVoice.clip)));
            alSourcei(aVoice.source, AL_LOOPING, aVoice.loop ? AL_TRUE : AL_FALSE);
            alSourcei(aVoice.source, AL_SAMPLE_OFFSET, offset);
            alSourcePlay(aVoice.source);
            return;
        }
        std::string error;
        aVoice.decoder = OggVorbisStream::Open(clip.encoded(), error);
        if (!aVoice.decoder) return;  // it was read at loading; a failure here just stays silent
        aVoice.decoder->Seek(offset);
        alGenBuffers(kStreamBuffers, aVoice.streamBuffers);
        // Looping is left to Fill here. OpenAL would repeat the queued blocks instead of the clip
        // and would never report them as processed, so Feed could not refill them.
        alSourcei(aVoice.source, AL_LOOPING, AL_FALSE);
        aVoice.streamEnded = false;
        // All buffers are filled before playing starts. Near the end of a clip that does not loop,
        // fewer are queued and the stream counts as ended at once.
        for (ALuint buffer : aVoice.streamBuffers) {
            if (!Fill(aVoice, buffer)) {
                aVoice.streamEnded = true;
                break;
            }
            alSourceQueueBuffers(aVoice.source, 1, &buffer);
        }
        alSourcePlay(aVoice.source);
    }

    // Refills the blocks that have been played and puts them back at the end of the queue. It must
    // run often enough that the queue does not empty between two calls; if it does, the source is
    // started again below.
    void Feed(Voice& aVoice) {
        if (!aVoice.decoder) return;
        // Read again on each call, so that a change of the source's loop setting during play
        // counts once the decoder reaches the end.
        aVoice.loop = aVoice.owner->loop;
        ALint processed = 0;
        alGetSourcei(aVoice.source, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0 && !aVoice.streamEnded) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(aVoice.source, 1, &buffer);
            if (!Fill(aVoice, buffer)) {
                // The buffer just taken off stays unqueued; CloseStream deletes it with the
                // others. Blocks still in the queue play to their end.
                aVoice.streamEnded = true;
                break;
            }
            alSourceQueueBuffers(aVoice.source, 1, &buffer);
        }
        ALint state = 0;
        ALint queued = 0;
        alGetSourcei(aVoice.source, AL_SOURCE_STATE, &state);
        alGetSourcei(aVoice.source, AL_BUFFERS_QUEUED, &queued);
        // OpenAL stops a source whose queue has run out and does not resume it when blocks are
        // added. The played blocks were taken off above, so playing goes on with the new ones.
        if (state != AL_PLAYING && queued > 0 && !aVoice.streamEnded) alSourcePlay(aVoice.source);  // ran dry
    }

    // Playback time runs whether or not a voice plays it (and without a device at all).
    static void AdvancePlayback(const std::vector<AudioSource*>& aSources, float aDeltaTime) {
        for (AudioSource* source : aSources) {
            if (!source->pPlaying) continue;
            // The first step after a start leaves the time alone, as that step's delta time covers
            // a span before the sound began.
            if (source->pFresh) {
                source->pFresh = false;
                continue;
            }
            const double length = source->clip ? source->clip->length() : 0.0;
            // A negative pitch holds the time still instead of running it backwards. The Doppler
            // shift is not counted: 0.02 s at pitch 1.5 always adds 0.03 s.
            source->pTime += static_cast<double>(aDeltaTime) * std::max(0.0f, source->pitch);
            // A source without a clip or with an empty one ends here, which also keeps a length of
            // 0 away from fmod.
            if (length <= 0.0) {
                source->Stop();
            } else if (source->pTime >= length) {
                // The overshoot is kept, so loops do not drift: 2.03 s in a clip of 2 s goes on at
                // 0.03 s.
                if (source->loop) source->pTime = std::fmod(source->pTime, length);
                else source->Stop();
            }
        }
    }

    // The active listener's placement, and its velocity since the last step.
    Listener TakeListener(float aDeltaTime) {
        // With no active listener the defaults stand: an ear at Vector3's default position, facing
        // forward.
        Listener listener;
        if (const AudioListener* active = AudioListener::active()) {
            const Transform& transform = active->transform();
            listener.position = transform.position();
            listener.right = transform.right();
            listener.up = transform.up();
            listener.forward = transform.forward();
        }
        // A listener that is moved far in one step gets a huge velocity here; DopplerOf limits its
        // effect.
        if (hasListener && aDeltaTime > 0.0f)
            listener.velocity = (listener.position - listenerPosition) / aDeltaTime;
        listenerPosition = listener.position;
        hasListener = true;
        return listener;
    }

    // The playing sources that can be heard, the most important first (smaller priority, then
    // nearer; a flat source counts as at the ear), at most one a voice.
    std::vector<Candidate> ChooseAudible(const AudioEngine& aEngine,
                                         const std::vector<AudioSource*>& aSources,
                                         const Listener& aListener) const {
        std::vector<Candidate> candidates;
        for (AudioSource* source : aSources) {
            if (!source->pPlaying || !source->clip || source->clip->frames() == 0) continue;
            if (source->pVoiceEngine && source->pVoiceEngine != &aEngine) continue;  // another engine's voice
            const Vector3 offset = source->transform().position() - aListener.position;
            const float distance = offset.Magnitude();
            const float gain = std::min(1.0f, source->GainAt(distance));
            if (gain <= 0.0f) continue;  // nothing to hear: it keeps its time without a voice
            candidates.push_back({source,
                                  {Vector3::Dot(offset, aListener.right), Vector3::Dot(offset, aListener.up),
                                   Vector3::Dot(offset, aListener.forward)},
                                  distance,
                                  gain});
        }
        // The distance counts only as far as the source is positional: 20 units away with a
        // spatialBlend of 0.5 ranks like 10.
        const auto heardDistance = [](const Candidate& aCandidate) {
            return aCandidate.distance * std::clamp(aCandidate.source->spatialBlend, 0.0f, 1.0f);
        };
        // Stable, so that equally ranked sources keep their order in the list and do not trade
        // voices from step to step.
        std::stable_sort(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
            if (a.source->priority != b.source->priority) return a.source->priority < b.source->priority;
            return heardDistance(a) < heardDistance(b);
        });
        // With at most as many candidates as voices, and the voices of all others freed before any
        // is given out, each candidate without a voice can find a free one.
        if (candidates.size() > voices.size()) candidates.resize(voices.size());
        return candidates;
    }

    // Voices of sources that no longer make the cut are free before any is handed out.
    void FreeVoicesOfOthers(const std::vector<Candidate>& aAudible) {
        for (Voice& voice : voices) {
            if (!voice.owner) continue;
            const bool kept = std::any_of(aAudible.begin(), aAudible.end(), [&](const Candidate& aCandidate) {
                return aCandidate.source == voice.owner;
            });
            if (!kept) Detach(voice);
        }
    }

    // The source's voice, started on a free one when it has none and restarted when the source
    // was played again or changed its clip; nullptr when no voice is free.
    Voice* VoiceFor(AudioEngine& aEngine, AudioSource& aSource) {
        if (aSource.pVoice < 0) {
            const auto free = std::find_if(voices.begin(), voices.end(),
                                           [](const Voice& aVoice) { return aVoice.owner == nullptr; });
            if (free == voices.end()) return nullptr;
            // The link is complete before Start runs, because Start takes the clip, time and loop
            // setting from the voice's owner.
            aSource.pVoice = static_cast<int>(free - voices.begin());
            aSource.pVoiceEngine = &aEngine;
            free->owner = &aSource;
            Start(*free);
        }
        Voice& voice = voices[static_cast<std::size_t>(aSource.pVoice)];
        // Does nothing for a voice started just above, whose count and clip were copied from the
        // source a moment ago.
        if (voice.playCount != aSource.pPlayCount || voice.clip != aSource.clip) Start(voice);
        return &voice;
    }

    // Direction: the flat part is panned by panStereo, the positional part comes from where the
    // source is; spread draws it towards the middle. In the voice's frame: x right, y up, -z ahead.
    static Vector3 DirectionOf(const Candidate& aCandidate) {
        const AudioSource& source = *aCandidate.source;
        const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
        const float pan = std::clamp(source.panStereo, -1.0f, 1.0f);
        // The share of the real direction in the mix: a spatialBlend of 1 with a spread of 90
        // gives 0.5, and a spread of 180 leaves only the flat part.
        const float positional = blend * (1.0f - std::clamp(source.spread, 0.0f, 180.0f) / 180.0f);
        // The forward part brings the vector to length 1 for any pan: 0.6 to the right goes with
        // 0.8 ahead.
        const Vector3 flat{pan, 0.0f, std::sqrt(1.0f - pan * pan)};
        // A source practically at the ear has no direction, and dividing by its distance would
        // blow up; it is heard from ahead.
        const Vector3 spatial =
            aCandidate.distance > 1e-4f ? aCandidate.local / aCandidate.distance : Vector3::Forward();
        const Vector3 direction = (flat * (1.0f - positional) + spatial * positional).Normalized();
        // The two parts can cancel out: half of straight ahead and half of straight behind add up
        // to zero, which also becomes straight ahead.
        return direction.SqrMagnitude() == 0.0f ? Vector3::Forward() : direction;
    }

    // The Doppler shift from the motion of source and listener along the line between them.
    static float DopplerOf(const Candidate& aCandidate, const Listener& aListener, float aDeltaTime) {
        const AudioSource& source = *aCandidate.source;
        const float level = std::max(0.0f, source.dopplerLevel) * std::clamp(source.spatialBlend, 0.0f, 1.0f);
        if (level <= 0.0f || aDeltaTime <= 0.0f || aCandidate.distance <= 1e-4f) return 1.0f;
        // Points from the source to the listener, so a positive speed along it means a source that
        // approaches or a listener that moves away.
        const Vector3 toListener = (aListener.position - source.transform().position()) / aCandidate.distance;
        // Without a position from an earlier step the source counts as standing still, instead of
        // having jumped to its place.
        const Vector3 sourceVelocity =
            source.pHasLastPosition ? (source.transform().position() - source.pLastPosition) / aDeltaTime
                                    : Vector3{};
        // Keeps level times speed within 95% of the speed of sound, so the divisor below stays at
        // or above 5% of it and never reaches zero or changes sign.
        const float limit = kSpeedOfSound / level * 0.95f;
        const float listenerSpeed = std::clamp(Vector3::Dot(toListener, aListener.velocity), -limit, limit);
        const float sourceSpeed = std::clamp(Vector3::Dot(toListener, sourceVelocity), -limit, limit);
        // With level 1 and a resting listener, a source approaching at 34.33 units per second
        // gives 343.3 / 308.97, a pitch about 1.11 times as high. The clamp holds the shift to two
        // octaves either way.
        return std::clamp((kSpeedOfSound - level * listenerSpeed) / (kSpeedOfSound - level * sourceSpeed),
                          0.25f, 4.0f);
    }

    // Sets the voice's direction, pitch, gain and looping from its source, and feeds a stream.
    void Steer(Voice& aVoice, const Candidate& aCandidate, const Listener& aListener, float aDeltaTime) {
        const AudioSource& source = *aCandidate.source;
        const Vector3 direction = DirectionOf(aCandidate);
        // OpenAL looks along -z while the candidate's z points ahead, hence the sign. Only the
        // direction counts, since distance is already part of the gain.
        alSource3f(aVoice.source, AL_POSITION, direction.x, direction.y, -direction.z);
        // OpenAL wants a pitch above zero, so a source with pitch 0 or less crawls on at 0.001
        // while its playback time stands still.
        alSourcef(aVoice.source, AL_PITCH,
                  std::max(0.001f, source.pitch * DopplerOf(aCandidate, aListener, aDeltaTime)));
        alSourcef(aVoice.source, AL_GAIN, aCandidate.gain);
        // For a stream the flag must stay off, as Start set it; Feed passes the loop setting on to
        // Fill.
        if (!aVoice.decoder) alSourcei(aVoice.source, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
        Feed(aVoice);
    }
};

AudioEngine* AudioEngine::pCurrent = nullptr;

// Every early return leaves pDevice null, which is what makes the engine silent; the game runs on
// and Step still advances the playback times. The device is moved into pDevice only once it is
// complete, and until then the local pointer cleans up whatever was opened.
AudioEngine::AudioEngine(Settings aSettings) : pPrevious(pCurrent), pSettings(std::move(aSettings)) {
    pSettings.maxVoices = std::clamp(pSettings.maxVoices, 1, kMaxVoices);
    pCurrent = this;
    if (pSettings.output == Output::None) return;

    auto device = std::make_unique<Device>();
    std::vector<ALCint> attributes;
    if (pSettings.output == Output::Loopback) {
        // These are extension functions, which have to be looked up at run time.
        const auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        device->render =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") || !open || !device->render) {
            Log::Error("[AudioEngine] The loopback output is not available: the game runs silent.");
            return;
        }
        device->device = open(nullptr);
        // A loopback device has no format of its own, so the context must be told one. Stereo
        // floats match the interleaved buffer that RenderLoopback fills.
        attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,           ALC_FREQUENCY,   pSettings.loopbackSampleRate};
    } else {
        device->device = alcOpenDevice(pSettings.deviceName.empty() ? nullptr : pSettings.deviceName.c_str());
    }
    if (!device->device) {
        // Static, so the warning appears once per process however many engines are made.
        static bool logged = false;
        if (!logged) Log::Warning("[AudioEngine] No audio device could be opened: the game runs silent.");
        logged = true;
        return;
    }
    // Plain stereo panning, the same on every machine.
    if (alcIsExtensionPresent(device->device, "ALC_SOFT_HRTF"))
        attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE});
    // A zero ends the attribute list; it has to come after everything added above.
    attributes.push_back(0);
    device->context = alcCreateContext(device->device, attributes.data());
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        Log::Warning("[AudioEngine] The audio device could not be set up: the game runs silent.");
        return;
    }
    // Fall-off and Doppler shift are the engine's own.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    for (int index = 0; index < pSettings.maxVoices; ++index) {
        Voice voice;
        // Clears any older error, so that the check below speaks only for alGenSources.
        alGetError();
        alGenSources(1, &voice.source);
        // Devices may offer fewer sources than asked for; the engine then works with those it got.
        if (alGetError() != AL_NO_ERROR) break;
        // Positions are relative to OpenAL's own listener, which is never moved: the real
        // listener's placement is already worked into each direction.
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        device->voices.push_back(std::move(voice));
    }
    if (static_cast<int>(device->voices.size()) < pSettings.maxVoices)
        Log::Warning("[AudioEngine] The device offers " + std::to_string(device->voices.size()) +
                     " voices of " + std::to_string(pSettings.maxVoices) + ".");
    pSettings.maxVoices = static_cast<int>(device->voices.size());
    const ALCchar* name = alcGetString(device->device, ALC_DEVICE_SPECIFIER);
    Log::Info(std::string("[AudioEngine] Sound on ") + (name ? name : "the audio device") + " with " +
              std::to_string(pSettings.maxVoices) + " voices.");
    pDevice = std::move(device);
}

AudioEngine::~AudioEngine() {
    // Goes first: Device's destructor detaches the voices, so no source keeps the number of a
    // voice that is gone.
    pDevice.reset();
    if (pCurrent == this) pCurrent = pPrevious;
}

bool AudioEngine::isSilent() const { return !pDevice; }

int AudioEngine::voicesInUse() const {
    if (!pDevice) return 0;
    return static_cast<int>(std::count_if(pDevice->voices.begin(), pDevice->voices.end(),
                                          [](const Voice& aVoice) { return aVoice.owner != nullptr; }));
}

void AudioEngine::ReleaseVoice(AudioSource& aSource) {
    // A source that has no voice, or whose voice belongs to another engine, is left as it is; its
    // number would mean a different voice here.
    if (!pDevice || aSource.pVoiceEngine != this || aSource.pVoice < 0 ||
        aSource.pVoice >= static_cast<int>(pDevice->voices.size())) {
        return;
    }
    Device::Detach(pDevice->voices[static_cast<std::size_t>(aSource.pVoice)]);
}

// Produces the next aFrames frames of the mix on demand. aInterleaved needs room for two floats a
// frame: 480 frames take 960. Returns false, leaving the buffer untouched, for other outputs.
bool AudioEngine::RenderLoopback(float* aInterleaved, int aFrames) {
    if (!pDevice || !pDevice->render || aFrames <= 0) return false;
    pDevice->render(pDevice->device, aInterleaved, aFrames);
    return true;
}

void AudioEngine::Update() {
    // Uses the unscaled time, so that sound does not follow the game's time scale. Without a world
    // the step has length 0 and the playback times stand still.
    const World* world = World::CurrentOrNull();
    Step(world ? world->clock().unscaledDeltaTime : 0.0f);
}

void AudioEngine::Step(float aSeconds) {
    const float deltaTime = std::max(0.0f, aSeconds);
    const std::vector<AudioSource*> sources = AudioSource::Live().ToVector();
    // Comes before the device check so that sounds also end on a silent engine, and before the
    // choice of voices so that one that has just ended no longer competes for them.
    Device::AdvancePlayback(sources, deltaTime);
    if (!pDevice) return;
    Device& device = *pDevice;
    const Listener listener = device.TakeListener(deltaTime);
    const std::vector<Candidate> audible = device.ChooseAudible(*this, sources, listener);
    device.FreeVoicesOfOthers(audible);
    for (const Candidate& candidate : audible) {
        Voice* voice = device.VoiceFor(*this, *candidate.source);
        if (!voice) break;  // every voice is taken
        device.Steer(*voice, candidate, listener, deltaTime);
    }
    // Done for all sources, heard or not, and only after steering: DopplerOf needs the position of
    // the step before, also for a source that gets its voice later.
    for (AudioSource* source : sources) {
        source->pLastPosition = source->transform().position();
        source->pHasLastPosition = true;
    }
    alListenerf(AL_GAIN, AudioListener::volume());
    // Buffers of clips that are gone are looked for only now and then, about every 2 s at 60 steps
    // a second.
    if (++device.steps % 120 == 0) device.PruneBuffers();
}

}  // namespace platform
