/*
 * Builds the table that ties each MissionData member to a text name, so other code can find, read
 * and write members by name.
 */
#include "missions/MissionData.h"

// The table is built on the first call and the same object is returned from then on, so references
// into it stay usable. The names are lookup keys: the save list asks for "completed", "totalTime",
// "totalScore" and "hiddenPackage", and renaming one here makes that lookup throw a DataError.
const RecordFields<MissionData>& MissionData::Fields() {
    static const auto fields = RecordFields<MissionData>()
                                   .Add("mission", &MissionData::mission)
                                   .Add("mainContentBuilt", &MissionData::mainContentBuilt)
                                   .Add("completed", &MissionData::completed)
                                   .Add("target", &MissionData::target)
                                   .Add("targetAmount", &MissionData::targetAmount)
                                   .Add("targetsLeft", &MissionData::targetsLeft)
                                   .Add("time", &MissionData::time)
                                   .Add("targetTime", &MissionData::targetTime)
                                   .Add("totalTime", &MissionData::totalTime)
                                   .Add("score", &MissionData::score)
                                   .Add("targetScore", &MissionData::targetScore)
                                   .Add("totalScore", &MissionData::totalScore)
                                   .Add("hiddenPackage", &MissionData::hiddenPackage)
                                   .Add("spawnLocation", &MissionData::spawnLocation)
                                   .Add("enemySet", &MissionData::enemySet)
                                   .Add("rewards", &MissionData::rewards)
                                   .Add("ambientStyle", &MissionData::ambientStyle);
    return fields;
}
