/*
 * Binds record keys to the fields of a map icon and reads icons from the shared "MapIcons" set;
 * Exists lets a caller test a name before FromRecord, which demands it.
 */
#include "ui/MapIconData.h"

#include "data/Data.h"
#include "data/DataFunctions.h"

const RecordFields<MapIconData>& MapIconData::Fields() {
    static const auto fields = RecordFields<MapIconData>()
                                   .Add("prefab", &MapIconData::prefab)
                                   .Required()
                                   .Add("scale", &MapIconData::scale)
                                   .Required()
                                   .Add("minimapIcon", &MapIconData::minimapIcon)
                                   .Required();
    return fields;
}

bool MapIconData::Exists(std::string_view aName) {
    // With no shared data loaded, every name counts as absent.
    const DicEntry* set = Data::Shared ? Data::Shared->Find("MapIcons") : nullptr;
    return set && set->type() == EntryType::DICT && set->d().Contains(aName);
}

MapIconData MapIconData::FromRecord(std::string_view aName) {
    return GenericFunctionsScript::ReadSharedRecord<MapIconData>("MapIcons", aName);
}
