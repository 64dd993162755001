#pragma once
// Records of a shared-data set, each mapped onto its record type the first time it is asked for
// and kept (a shot or a blast copies the kept record). Follow-up names such as an explosion or an
// area damage are optional: "None" or an empty name means none and is not an error. A name the set
// lacks, or a record that does not map, is broken data: it is logged once as an error by the asker
// and gives nothing, so that the caller skips that one effect and carries on. Its manager clears it
// in Initialize and Reset; a shared-data document replaced in between is noticed as well.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "data/Data.h"
#include "data/DataError.h"
#include "data/DataFunctions.h"
#include "platform/core/Log.h"

template <class R>
class RecordCache {
public:
    explicit RecordCache(std::string_view aSet) : pSet(aSet) {}

    static bool IsNone(std::string_view aName) { return aName.empty() || aName == "None"; }

    const R* Get(std::string_view aName, std::string_view anAsker) {
        if (IsNone(aName)) return nullptr;
        if (pShared != Data::Shared.get()) {
            pRecords.clear();
            pShared = Data::Shared.get();
        }
        auto found = pRecords.find(aName);
        if (found == pRecords.end()) found = pRecords.emplace(std::string(aName), Map(aName, anAsker)).first;
        return found->second ? &*found->second : nullptr;
    }

    void Clear() {
        pRecords.clear();
        pShared = nullptr;
    }

private:
    std::optional<R> Map(std::string_view aName, std::string_view anAsker) const {
        try {
            return GenericFunctionsScript::ReadSharedRecord<R>(pSet, aName);
        } catch (const DataError& error) {
            platform::Log::Error("[" + std::string(anAsker) + "] " + error.what());
            return std::nullopt;
        }
    }

    std::string pSet;
    const DataDictionary* pShared = nullptr;
    std::map<std::string, std::optional<R>, std::less<>> pRecords;
};
