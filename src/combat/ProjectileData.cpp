/*
 * Maps the text keys of a "Projectiles" record onto the members of ProjectileData, so that one
 * table decides what shared data can set on a shot. The keys equal the member names except
 * "template", which fills templateName. The members target and sender have no key: they refer to
 * live objects and are set by ProjectileManager::AddProjectile.
 */
#include "combat/ProjectileData.h"

const RecordFields<ProjectileData>& ProjectileData::Fields() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const auto fields = RecordFields<ProjectileData>()
                                   .Add("template", &ProjectileData::templateName)
                                   .Add("startPosition", &ProjectileData::startPosition)
                                   .Add("endPosition", &ProjectileData::endPosition)
                                   .Add("position", &ProjectileData::position)
                                   .Add("speed", &ProjectileData::speed)
                                   .Add("direction", &ProjectileData::direction)
                                   .Add("damage", &ProjectileData::damage)
                                   .Add("strength", &ProjectileData::strength)
                                   .Add("sourceStrength", &ProjectileData::sourceStrength)
                                   .Add("lifetime", &ProjectileData::lifetime)
                                   .Add("sourceLifeTime", &ProjectileData::sourceLifeTime)
                                   .Add("lifePercentage", &ProjectileData::lifePercentage)
                                   .Add("sound", &ProjectileData::sound)
                                   .Add("trail", &ProjectileData::trail)
                                   .Add("explosion", &ProjectileData::explosion)
                                   .Add("areaDamage", &ProjectileData::areaDamage);
    return fields;
}
