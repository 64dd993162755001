#pragma once
// A document of the resource store that cannot be read: names the file and the place in it
// ("Prefabs/Vehicles/Tank_Prefab.json: /children/2/components/0/mass: unknown field").
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class DocumentError : public std::runtime_error {
public:
    DocumentError(std::string_view aFile, std::string_view aPointer, std::string_view aMessage)
        : std::runtime_error(std::string(aFile) + ": " +
                             (aPointer.empty() ? "" : std::string(aPointer) + ": ") + std::string(aMessage)) {
    }
};

// Member names inside a JSON pointer: "~" becomes "~0" and "/" becomes "~1".
std::string JsonPointerToken(std::string_view aName);

}  // namespace platform
