// Writing a save into the key-value store: a text of about 10 kB (the size of a real save) under
// "Save", on a file store (every write synced to the disk), next to the store in memory and to
// what one write and sync of the same bytes costs the disk by itself.
// The folder is the system's temporary folder (set TMPDIR to measure another disk).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/storage/KeyValueStore.h"

using platform::KeyValueStore;

namespace {

std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvek-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

// About 10 kB in the shape of a save: "Name value" lines ended by CR LF.
std::string MakeSave(std::int64_t aCounter) {
    std::string text;
    for (int i = 0; text.size() < 10'000; ++i)
        text += "Setting" + std::to_string(i) + " " + std::to_string(aCounter * 31 + i) + ".5\r\n";
    return text;
}

void SetStringOfASave(benchmark::State& aState, bool aOnDisk) {
    const std::filesystem::path folder = MakeFolder();
    if (aOnDisk) KeyValueStore::Open(folder / "store.db");
    else KeyValueStore::OpenInMemory();
    std::int64_t counter = 0;
    std::string save = MakeSave(counter);
    for (auto _ : aState) {
        if (!KeyValueStore::SetString("Save", save)) aState.SkipWithError("the write failed");
        aState.PauseTiming();
        save = MakeSave(++counter);
        aState.ResumeTiming();
    }
    aState.SetBytesProcessed(aState.iterations() * static_cast<std::int64_t>(save.size()));
    KeyValueStore::Close();
    std::filesystem::remove_all(folder);
}

void BM_SetStringSaveOnFile(benchmark::State& aState) { SetStringOfASave(aState, true); }
void BM_SetStringSaveInMemory(benchmark::State& aState) { SetStringOfASave(aState, false); }

// The floor under any durable write: the same bytes written and synced to a plain file.
void BM_WriteAndSyncPlainFile(benchmark::State& aState) {
    const std::filesystem::path folder = MakeFolder();
    const std::string save = MakeSave(0);
    const int file = open((folder / "plain").c_str(), O_WRONLY | O_CREAT, 0644);
    for (auto _ : aState) {
        if (pwrite(file, save.data(), save.size(), 0) != static_cast<ssize_t>(save.size())) std::abort();
        if (fsync(file) != 0) std::abort();
    }
    close(file);
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_SetStringSaveOnFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetStringSaveInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteAndSyncPlainFile)->Unit(benchmark::kMicrosecond);
