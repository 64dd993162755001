// soundgen: renders every sound effect of the recipe documents as 16-bit WAV and every score as
// looping Ogg Vorbis, on two threads. It first removes the clips of its earlier runs, so a renamed
// sound leaves no stale file behind.
// usage: soundgen --out AUDIO_DIR --effects RECIPES.json... --music SCORE.json...
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AudioFile.h"
#include "MusicScore.h"
#include "SoundRecipes.h"

namespace {

// One clip or score to render, run by whichever thread takes it. For an effect, `what` is the
// clip's name; for a score it is the source path, whose .json ending later moves it to the front.
// It also prefixes the error message when the job fails.
struct Job {
    std::string what;
    std::function<void()> run;
};

// Removes the clips an earlier run wrote (and only those), so a renamed sound leaves no file.
void RemoveEarlierClips(const std::filesystem::path& aOut) {
    std::error_code error;
    // A missing output folder is the normal first run, so it counts as nothing to remove.
    if (!std::filesystem::is_directory(aOut, error)) return;
    // The paths are collected first and deleted after the walk, because deleting files from a
    // folder that is still being iterated leaves it unspecified what the iterator visits next.
    std::vector<std::filesystem::path> clips;
    for (std::filesystem::recursive_directory_iterator entry(aOut, error), end; !error && entry != end;
         entry.increment(error)) {
        // These two endings must stay the same as the ones the jobs in main write, or old clips
        // would no longer be found.
        const std::string name = entry->path().filename().string();
        if (entry->is_regular_file() && (name.ends_with("_SFX.wav") || name.ends_with("_MSC.ogg")))
            clips.push_back(entry->path());
    }
    for (const std::filesystem::path& clip : clips) std::filesystem::remove(clip, error);
}

}  // namespace

int main(int aCount, char** aArguments) {
    std::filesystem::path out;
    std::vector<std::string> effects, music;
    // Points at the list that plain arguments go to. It stays null until --effects or --music
    // appears, so a file name before either switch is refused.
    std::vector<std::string>* list = nullptr;
    for (int i = 1; i < aCount; ++i) {
        const std::string argument = aArguments[i];
        if (argument == "--out" && i + 1 < aCount) out = aArguments[++i];
        else if (argument == "--effects") list = &effects;
        else if (argument == "--music") list = &music;
        else if (list != nullptr) list->push_back(argument);
        else {
            std::cerr << "soundgen: unexpected " << argument << "\n";
            return 2;
        }
    }
    if (out.empty() || (effects.empty() && music.empty())) {
        std::cerr << "usage: soundgen --out AUDIO_DIR --effects RECIPES.json... --music SCORE.json...\n";
        return 2;
    }
    std::vector<Job> jobs;
    try {
        // This has to run before the threads start, since the jobs write files with the very
        // endings that are removed here.
        RemoveEarlierClips(out);
        for (const std::string& file : effects) {
            for (const tools::SoundRecipe& recipe :
                 tools::ReadEffectRecipes(tools::SourceDocument::Read(file))) {
                // With variants 3 a recipe "hit" makes hit1, hit2 and hit3; with variants 0 it
                // makes one clip named plain "hit".
                const int count = std::max(1, recipe.variants);
                for (int k = 1; k <= count; ++k) {
                    const std::string name =
                        recipe.variants > 0 ? recipe.name + std::to_string(k) : recipe.name;
                    // The captures are copies because the loop variables are gone by the time a
                    // thread runs the job.
                    jobs.push_back({name, [recipe, name, k, out] {
                                        const std::uint64_t seed = tools::StableHash(name);
                                        // The pitch is drawn from a generator with a changed seed,
                                        // apart from the seed RenderSound receives. With vary 0.05
                                        // and a draw of 0.5 the pitch is 1.025.
                                        tools::Noise spread(seed ^ 0x5DEECE66Dull);
                                        const double pitch =
                                            recipe.variants > 0 ? 1.0 + recipe.vary * spread.Next() : 1.0;
                                        const std::vector<float> samples =
                                            tools::RenderSound(recipe, seed, pitch);
                                        tools::WriteBinaryFile(out / "SFX" / (name + "_SFX.wav"),
                                                               tools::EncodeWav(samples, tools::kSampleRate));
                                        (void)k;
                                    }});
                }
            }
        }
        for (const std::string& file : music) {
            const tools::SourceDocument score = tools::SourceDocument::Read(file);
            jobs.push_back({file, [score, out] {
                                const tools::StereoTrack track = tools::RenderScore(score);
                                tools::WriteBinaryFile(out / "Music" / (track.name + "_MSC.ogg"),
                                                       tools::EncodeOggVorbis(track.left, track.right,
                                                                              tools::kSampleRate, 0.35f));
                            }});
        }
    } catch (const std::exception& error) {
        std::cerr << "soundgen: " << error.what() << "\n";
        return 1;
    }
    // Music first: the tracks take longest, so the effects fill in around them.
    std::stable_partition(jobs.begin(), jobs.end(),
                          [](const Job& aJob) { return aJob.what.ends_with(".json"); });
    // The atomic increment hands each index to one thread. With 3 jobs the threads share 0 to 2,
    // then draw 3 and 4 and both stop.
    std::atomic<std::size_t> next{0};
    std::mutex errorsLock;
    std::vector<std::string> errors;
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            // An exception leaving a thread's function would end the program, so it is kept as
            // text and the remaining jobs still run.
            try {
                jobs[i].run();
            } catch (const std::exception& error) {
                const std::lock_guard lock(errorsLock);
                errors.push_back(jobs[i].what + ": " + error.what());
            }
        }
    };
    std::thread helper(work);
    work();
    // After the join no other thread touches errors, so it can be read without the lock.
    helper.join();
    for (const std::string& error : errors) std::cerr << "soundgen: " << error << "\n";
    return errors.empty() ? 0 : 1;
}
