#pragma once
// The player's save: the globals keys named in the save list, written as one document in the
// text data format under "Save" in the key-value store, and read back at start-up.
//
// A save is never thrown away silently. A save that cannot be used whole is kept under
// "SaveBackup"; what reads cleanly is used, and every key that cannot be used keeps its current
// value with a warning naming it. The new save is composed before the old one is replaced.
#include <string>
#include <string_view>

#include "platform/storage/KeyValueStore.h"

class UserData {
public:
    UserData() = delete;

    static constexpr std::string_view saveKey = "Save";
    static constexpr std::string_view backupKey = "SaveBackup";

    // Writes the save from the typed fields. Returns false, keeping the stored save, when the
    // document cannot be written.
    static bool Save();
    // Adds the save to aTransaction, so that it is written together with the other keys of a grant
    // (a claimed reward, a purchase); false, adding nothing, when the document cannot be written.
    [[nodiscard]] static bool Save(platform::KeyValueStore::Transaction& aTransaction);
    // Adopts the stored save into the globals and the typed fields, or writes a fresh save when
    // there is none or it cannot be used.
    static void Load();
    // Replaces the stored save with one made from the typed fields as they are now.
    static void Reset();

    // The text with the value of a "CheatText" line hidden, for the log.
    static std::string MaskedForLog(std::string_view aText);
};
