/*
 * Enters VLocalize under its kind name with Key as the one settable field; LoadKey fills filePath
 * itself.
 */
#include "localization/LocalizationKinds.h"

#include "localization/VLocalize.h"
#include "platform/core/KindFields.h"
#include "platform/core/TypeRegistry.h"

void RegisterLocalizationKinds() {
    platform::TypeRegistry::RegisterComponent<VLocalize>(
        "VLocalize", platform::KindFields<VLocalize>().Add("Key", &VLocalize::Key));
}
