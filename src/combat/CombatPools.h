#pragma once
// How combat takes and gives back its pooled objects (projectiles and effects).
#include <string>
#include <string_view>

namespace platform {
class SceneObject;
}

namespace CombatPools {

// An object of the pool aPool when that pool hands one out, else a new instance of the template
// aFolder + aPool + "_Prefab" ("Projectiles/", "Effects/"); nothing when neither can be had.
platform::SceneObject* TakeOrLoad(std::string_view aPool, std::string_view aFolder);
// Back into the pool aPool when it lent the object out, else the object is destroyed (an object
// instantiated because its pool was empty, or one whose pool is gone).
void ReturnOrDestroy(std::string_view aPool, platform::SceneObject* anObject);

// The scene object "Effects" that holds explosions, impacts and area damage: found, or created.
platform::SceneObject& EffectsHolder();

// The sound an effect record names, as played: "None" or empty gives an empty text; a name
// written base + "_" + N gives base followed by a random whole number from 1 to N - 1.
std::string EffectSoundName(std::string_view aSound);
// Plays "Effects/" + the effect sound as a 3D sound on anObject in the sound set "Impact".
void PlayEffectSound(std::string_view aSound, platform::SceneObject& anObject);

}  // namespace CombatPools
