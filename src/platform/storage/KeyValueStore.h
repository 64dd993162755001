#pragma once
// The game's one key-value store: integers and strings by key, kept in a database file in the
// user's data folder. Every write is its own transaction and is on the disk when the call returns,
// so killing the process at any instant leaves each entry either at its old or at its new value;
// writes of several keys that belong together go through a Transaction.
//
// A file that is not a store (or is damaged) is moved aside as "<name>.corrupt-<UTC time>" and a
// fresh store is started in its place. A store that cannot be opened for writing (a read-only folder,
// for instance) is replaced by one in memory, holding the file's entries when it can be read: the
// game still runs, nothing is persisted, and IsPersistent() and ReadOnlySource() say so.
//
// Keys are outside input and never become part of a statement. Reading an entry as the other kind
// gives the default (with one warning per key); nothing here throws.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class KeyValueStore {
public:
    // Several writes that happen whole or not at all: collected here, then written by Commit() in
    // one database transaction. Every change of progress that touches more than one key (a claimed
    // reward and the save with its cash, a purchase, a mission's reward) goes through one, so that a
    // kill or a failed disk at any instant leaves either every key at its old value or every key at
    // its new one. Reads see nothing of a transaction before it is committed.
    class Transaction {
    public:
        Transaction& SetInt(std::string_view aKey, std::int64_t aValue);
        Transaction& SetString(std::string_view aKey, std::string_view aValue);
        Transaction& DeleteKey(std::string_view aKey);
        // True once every write is durable; false (an error in the log naming the failed key) when
        // any could not be written, in which case none of them is. The writes are gone either way.
        [[nodiscard]] bool Commit();
        bool empty() const { return pWrites.empty(); }

    private:
        struct Write {
            enum class Kind { Int, String, Delete } kind;
            std::string key;
            std::int64_t number = 0;
            std::string text;
        };
        std::vector<Write> pWrites;
    };

    // Opens (creating folders and file as needed) the store in aFile, closing any open store.
    // Returns true when the file is in use; false when the store fell back to memory.
    static bool Open(const std::filesystem::path& aFile);
    // A fresh, empty store that lives until Close(): for tests and runs that must not touch the
    // player's data.
    static void OpenInMemory();
    static void Close();

    // True while a store (on disk or in memory) is open.
    static bool IsOpen();
    // True while the open store is a file.
    static bool IsPersistent();
    // The file in use; empty when closed or in memory.
    static std::filesystem::path Path();
    // A store file that could be read but not written (a read-only folder): its entries were read
    // into the store in memory, so the save is there, and nothing is kept. Empty otherwise.
    static std::filesystem::path ReadOnlySource();

    static std::int64_t GetInt(std::string_view aKey, std::int64_t aDefault = 0);
    static std::string GetString(std::string_view aKey, std::string_view aDefault = "");
    static bool HasKey(std::string_view aKey);

    // Each write returns true once it is durable; false (and an error in the log) when it could not
    // be stored, in which case the previous value is untouched.
    static bool SetInt(std::string_view aKey, std::int64_t aValue);
    static bool SetString(std::string_view aKey, std::string_view aValue);
    static bool DeleteKey(std::string_view aKey);
    static bool DeleteAll();

    // Every write is already durable; kept so that callers can state where a batch of writes ends.
    static bool Save();
};

}  // namespace platform
