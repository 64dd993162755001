#pragma once
// On an interface element: fills its text label, image or raw image (the first the element has)
// from the localization document by `Key` when it is created and whenever the language changes.
// An image takes the sprite at the document's "FilePath" followed by the key's text.
#include <string>

#include "platform/core/Component.h"

class VLocalize : public platform::Component {
public:
    std::string Key;
    std::string filePath;

    void LoadKey();

private:
    void OnCreate() override { LoadKey(); }
};
