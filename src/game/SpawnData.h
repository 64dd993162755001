#pragma once
// Where and how something is placed: the object it came from (a spawner, a marker), the position
// and rotation it takes, and the offset the spawner gave it. Every character and vehicle is created
// with one.
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

class SpawnData {
public:
    platform::Ref<platform::SceneObject> sourceObject;
    platform::Vector3 position;
    platform::Vector3 offset;
    platform::Quaternion rotation = platform::Quaternion::Identity();

    // The placement of a marker object as it stands (the hero's spawn marker).
    static SpawnData At(platform::SceneObject& anObject) {
        SpawnData data;
        data.sourceObject = anObject;
        data.position = anObject.transform().position();
        data.rotation = anObject.transform().rotation();
        return data;
    }
};
