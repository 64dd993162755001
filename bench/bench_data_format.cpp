// Reading the shared-data document: our text data format against the same data as JSON.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataDictionary.h"
#include "data/TextLoader.h"

namespace {

// A small fixed-seed generator, so that every run reads the same document.
class Sequence {
public:
    // A linear congruential step; unsigned overflow wraps and serves as the modulus 2^32. The low
    // bits of such a generator repeat after short periods, so eight are dropped, leaving 0 to
    // 16777215.
    std::uint32_t Next() {
        pState = pState * 1664525u + 1013904223u;
        return pState >> 8;
    }
    // Gives 0 to aMax - 1. aMax must be above zero, since it is the divisor.
    std::int32_t Int(std::int32_t aMax) {
        return static_cast<std::int32_t>(Next() % static_cast<std::uint32_t>(aMax));
    }
    // Eighths have short exact decimal forms in both formats.
    float Float(std::int32_t aMax) { return static_cast<float>(Int(aMax * 8)) / 8.0f; }
    const std::string& Pick(const std::vector<std::string>& aWords) { return aWords[Next() % aWords.size()]; }

private:
    // Each new object starts here, so two sequences give the same numbers as long as they are
    // asked in the same order.
    std::uint32_t pState = 12345u;
};

// Picks go by position, so adding or moving a word changes the generated documents and their
// sizes, and timings no longer compare with earlier ones.
const std::vector<std::string> kWords = {"Car",     "Tank",    "Heli",      "Jet",        "Turret", "Soldier",
                                         "Boss",    "Rocket",  "Grenade",   "MachineGun", "Pistol", "Shell",
                                         "Default", "Explode", "Big Smoke", "Dust_FX",    "None",   "Spark"};

// Builds one record with values of mixed types. The order of the draws is part of the result: a
// field inserted in the middle changes what follows. aDepth counts the records nested under
// "camera", so 2 gives a record within a record within a record.
DicEntry Record(Sequence& aSequence, int aDepth) {
    auto record = std::make_shared<DataDictionary>();
    record->Set("type", DicEntry(aSequence.Pick(kWords)));
    record->Set("health", DicEntry(aSequence.Float(2000)));
    record->Set("speed", DicEntry(aSequence.Float(120)));
    record->Set("score", DicEntry(aSequence.Int(5000)));
    record->Set("mass", DicEntry(aSequence.Int(30000)));
    record->Set("dynamic", DicEntry(aSequence.Int(2) == 0));
    record->Set("template", DicEntry(aSequence.Pick(kWords) + "_Prefab"));
    auto offset = std::make_shared<DataList>();
    for (int axis = 0; axis < 3; ++axis) offset->emplace_back(aSequence.Float(10));
    record->Set("offset", DicEntry(offset));
    auto names = std::make_shared<DataList>();
    // The count is drawn once, before the names: Int(4) gives 0 to 3 and the loop runs down
    // through 0, so the list has 1 to 4 names and is not empty.
    for (int index = aSequence.Int(4); index >= 0; --index) names->emplace_back(aSequence.Pick(kWords));
    record->Set("spawners", DicEntry(names));
    if (aDepth > 0) record->Set("camera", Record(aSequence, aDepth - 1));
    return DicEntry(record);
}

// About 1 MB of sets of records, like the game's tuning.
DataDictionary SharedData() {
    Sequence sequence;
    DataDictionary data;
    data.Set("Version", DicEntry("1.0.3"));
    data.Set("Gravity", DicEntry(-9.75f));
    for (const char* set : {"Vehicles", "Characters", "Weapons", "Projectiles", "Spawners", "Missions"}) {
        auto records = std::make_shared<DataDictionary>();
        // One sequence runs through all the sets, so they differ in content. The remainder varies
        // the nesting: of 550 records, 184 have no camera, 183 have one and 183 have two levels,
        // 1099 dictionaries a set.
        for (int index = 0; index < 550; ++index) {
            records->Set(std::string(set) + "_" + std::to_string(index), Record(sequence, index % 3));
        }
        data.Set(set, DicEntry(records));
    }
    return data;
}

// Top-level dictionaries are written as blocks between a _Begin and an _End line, with their
// records saved one by one inside; other values are saved directly under their key. Dictionaries
// deeper down are left to SaveText.
std::string AsText(const DataDictionary& aData) {
    std::string text = "// Shared data\r\n";
    for (const auto& [key, entry] : aData) {
        if (entry.type() != EntryType::DICT) {
            text += TextLoader::SaveText(aData, {key});
            continue;
        }
        text += key + "_Begin\r\n";
        for (const auto& [name, record] : entry.d()) text += TextLoader::SaveText(entry.d(), {name});
        text += key + "_End\r\n\r\n";
    }
    return text;
}

nlohmann::json AsJson(const DicEntry& aEntry) {
    switch (aEntry.type()) {
        case EntryType::BOOL: return aEntry.b();
        case EntryType::INT: return aEntry.i();
        case EntryType::FLOAT: return aEntry.f();
        case EntryType::STRING: return aEntry.s();
        case EntryType::LIST: {
            // Made explicitly, as is the object below, because a default json value is null: an
            // empty list has to become [] and an empty dictionary {}.
            nlohmann::json array = nlohmann::json::array();
            for (const DicEntry& item : aEntry.l()) array.push_back(AsJson(item));
            return array;
        }
        // Leaves the switch for the object built after it, which recurses into the entries.
        case EntryType::DICT: break;
    }
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, entry] : aEntry.d()) object[key] = AsJson(entry);
    return object;
}

// Built on the first call and kept, so both reading benchmarks get the same content. They call it
// before their timed loops.
const DataDictionary& Data() {
    static const DataDictionary data = SharedData();
    return data;
}

void BM_LoadText(benchmark::State& aState) {
    const std::string text = AsText(Data());
    for (auto _ : aState) {
        // A fresh dictionary each time, so no load meets keys from the one before. Its destruction
        // falls within the iteration and is timed too, as is the JSON document's in the other
        // benchmark.
        DataDictionary dictionary;
        TextLoader::LoadText(text, dictionary);
        benchmark::DoNotOptimize(dictionary);
    }
    // The two formats need different numbers of bytes for the same data, so compare time per
    // iteration rather than bytes per second.
    aState.SetBytesProcessed(static_cast<std::int64_t>(aState.iterations() * text.size()));
    aState.counters["doc_bytes"] = static_cast<double>(text.size());
}

void BM_JsonParse(benchmark::State& aState) {
    // The dictionary is copied into a shared pointer because an entry holds it that way. dump()
    // without arguments writes compact JSON with no indentation.
    const std::string text = AsJson(DicEntry(std::make_shared<DataDictionary>(Data()))).dump();
    for (auto _ : aState) {
        nlohmann::json document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    aState.SetBytesProcessed(static_cast<std::int64_t>(aState.iterations() * text.size()));
    aState.counters["doc_bytes"] = static_cast<double>(text.size());
}

// A user save: 200 keys of every kind, written with its own save list.
void BM_SaveText200Keys(benchmark::State& aState) {
    Sequence sequence;
    DataDictionary save;
    std::vector<std::string> saveList;
    for (int index = 0; index < 200; ++index) {
        const std::string key = "Setting" + std::to_string(index);
        // Forty keys of each of five kinds. Adding 0.125 keeps the floats in eighths but above
        // zero, and the records have depth 0, so no camera.
        switch (index % 5) {
            case 0: save.Set(key, DicEntry(sequence.Int(100000))); break;
            case 1: save.Set(key, DicEntry(sequence.Float(100) + 0.125f)); break;
            case 2: save.Set(key, DicEntry(sequence.Int(2) == 0)); break;
            case 3: save.Set(key, DicEntry(sequence.Pick(kWords) + "_Item")); break;
            default: save.Set(key, Record(sequence, 0)); break;
        }
        saveList.push_back(key);
    }
    // Kept outside the loop because the saved text is gone after each iteration.
    std::size_t bytes = 0;
    for (auto _ : aState) {
        const std::string text = TextLoader::SaveText(save, saveList);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    aState.counters["doc_bytes"] = static_cast<double>(bytes);
}

}  // namespace

// No fixed iteration count here, so the library picks one from the minimum time, which main sets
// to 0 under --tiny.
BENCHMARK(BM_SaveText200Keys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);
