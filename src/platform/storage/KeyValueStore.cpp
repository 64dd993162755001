#include "platform/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <ctime>
#include <mutex>
#include <set>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Long enough for another copy of the game to finish a write; short enough not to freeze play.
constexpr int kBusyTimeoutMilliseconds = 1000;

// Rows keep what was written: an INTEGER for SetInt, TEXT for SetString (no column affinity).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* write = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    void Close() {
        for (sqlite3_stmt* statement : {select, write, remove, removeAll}) sqlite3_finalize(statement);
        select = write = remove = removeAll = nullptr;
        sqlite3_close_v2(db);
        db = nullptr;
    }
};

struct StoreState {
    std::recursive_mutex mutex;
    Connection connection;
    std::filesystem::path path;            // empty while in memory
    std::filesystem::path readOnlySource;  // the file a store in memory was read from
    std::set<std::string, std::less<>> warnedKeys;
    bool warnedClosed = false;
};

StoreState& State() {
    static StoreState state;
    return state;
}

// Why a file could not become the store: either it is not a usable store (move it aside and
// start afresh) or it cannot be reached at all (run in memory).
enum class OpenFailure { None, Unusable, Unreachable };

struct OpenResult {
    OpenFailure failure = OpenFailure::None;
    std::string reason;
};

// Once the file is open, these mean that it is not a store this build can use: not a database, a
// damaged one, one of another format or one whose tables are not ours. Anything else (a lock, a
// read-only or full disk, missing permissions) is about reaching the file.
OpenResult Failure(sqlite3* aDb, int aCode) {
    const int primary = aCode & 0xff;
    const bool unusable = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
    return {unusable ? OpenFailure::Unusable : OpenFailure::Unreachable, sqlite3_errmsg(aDb)};
}

// Runs one statement, returning the first column of its first row in aFirst when asked.
int Execute(sqlite3* aDb, const char* aSql, std::string* aFirst = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(aDb, aSql, -1, &statement, nullptr);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW && aFirst != nullptr) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        *aFirst = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    while (code == SQLITE_ROW) code = sqlite3_step(statement);
    sqlite3_finalize(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// Creates the table in an empty database and prepares the statements. A database holding other
// tables is left exactly as it is: it belongs to some other program.
OpenResult PrepareStatements(Connection& aConnection) {
    sqlite3* db = aConnection.db;
    std::string tables;
    std::string ours;
    if (const int code = Execute(db, "SELECT count(*) FROM sqlite_schema", &tables); code != SQLITE_OK)
        return Failure(db, code);
    if (const int code = Execute(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'entries'", &ours);
        code != SQLITE_OK)
        return Failure(db, code);
    if (tables != "0" && ours == "0")
        return {OpenFailure::Unusable, "it holds the tables of another program"};
    if (const int code = Execute(db, kCreateTable); code != SQLITE_OK) return Failure(db, code);

    const struct {
        sqlite3_stmt** target;
        const char* sql;
    } statements[] = {
        {&aConnection.select, "SELECT value FROM entries WHERE key = ?1"},
        {&aConnection.write, "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)"},
        {&aConnection.remove, "DELETE FROM entries WHERE key = ?1"},
        {&aConnection.removeAll, "DELETE FROM entries"},
    };
    for (const auto& statement : statements) {
        const int code =
            sqlite3_prepare_v3(db, statement.sql, -1, SQLITE_PREPARE_PERSISTENT, statement.target, nullptr);
        if (code != SQLITE_OK) return Failure(db, code);
    }
    return {};
}

// Nothing is written to the file before it has passed the checks, so that a file which turns out
// not to be a store is moved aside as it was.
OpenResult OpenFile(const std::filesystem::path& aFile, Connection& aConnection) {
    // No URI flag: the file name is taken as it stands.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    int code = sqlite3_open_v2(aFile.c_str(), &aConnection.db, flags, nullptr);
    sqlite3* db = aConnection.db;
    if (code != SQLITE_OK)
        return {OpenFailure::Unreachable, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
    // Until the file has passed the checks, closing must not fold the log into it (or delete the log).
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1) return {OpenFailure::Unreachable, "the file is read-only"};
    if (code = Execute(db, "PRAGMA synchronous = FULL"); code != SQLITE_OK) return Failure(db, code);

    std::string check;
    if (code = Execute(db, "PRAGMA quick_check", &check); code != SQLITE_OK) return Failure(db, code);
    if (check != "ok") return {OpenFailure::Unusable, "the integrity check failed: " + check};
    if (OpenResult result = PrepareStatements(aConnection); result.failure != OpenFailure::None)
        return result;

    std::string journalMode;
    if (code = Execute(db, "PRAGMA journal_mode = WAL", &journalMode); code != SQLITE_OK)
        return Failure(db, code);
    if (journalMode != "wal") {
        // A rollback journal with full syncing is just as safe, only slower.
        Log::Warning("[KeyValueStore] The file system of " + aFile.string() +
                     " does not allow a write-ahead log; using a rollback journal (" + journalMode + ")");
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Moves a file that is not a usable store, with its write-ahead log, out of the way. Returns the
// new name of the file, or an empty path when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& aFile, std::string& aError) {
    const std::string base = aFile.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path target = base;
    std::error_code error;
    for (int suffix = 1; std::filesystem::exists(target, error) && suffix < 100; ++suffix)
        target = base + "-" + std::to_string(suffix);
    std::filesystem::rename(aFile, target, error);
    if (error) {
        aError = error.message();
        return {};
    }
    // The log belongs to the damaged file: replayed into a fresh store it would damage that too.
    const std::filesystem::path wal = aFile.string() + "-wal";
    if (std::filesystem::file_size(wal, error) > 0 && !error)
        std::filesystem::rename(wal, target.string() + "-wal", error);
    else std::filesystem::remove(wal, error);
    std::filesystem::remove(aFile.string() + "-shm", error);
    return target;
}

// A URI naming aFile as it stands: the characters a URI gives a meaning are escaped.
std::string FileUri(const std::filesystem::path& aFile) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(aFile).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Copies the entries of a store file that cannot be written (a read-only folder) into the open
// store in memory; false when the file cannot be read as a store either.
bool CopyFromReadOnly(const std::filesystem::path& aFile, Connection& aMemory) {
    sqlite3* source = nullptr;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX;
    bool copied = sqlite3_open_v2(FileUri(aFile).c_str(), &source, flags, nullptr) == SQLITE_OK;
    std::string check;
    copied = copied && Execute(source, "PRAGMA quick_check", &check) == SQLITE_OK && check == "ok";
    std::string ours;
    copied =
        copied &&
        Execute(source, "SELECT count(*) FROM sqlite_schema WHERE name = 'entries'", &ours) == SQLITE_OK &&
        ours == "1";
    if (copied) {
        sqlite3_backup* backup = sqlite3_backup_init(aMemory.db, "main", source, "main");
        copied = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        if (backup != nullptr) copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
    }
    sqlite3_close_v2(source);
    return copied;
}

void OpenMemory(StoreState& aState) {
    Connection& connection = aState.connection;
    if (sqlite3_open_v2(":memory:", &connection.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
            SQLITE_OK ||
        PrepareStatements(connection).failure != OpenFailure::None) {
        Log::Error("[KeyValueStore] Cannot create a store in memory: " +
                   std::string(sqlite3_errmsg(connection.db)));
        connection.Close();
    }
    aState.path.clear();
}

void CloseLocked(StoreState& aState) {
    aState.connection.Close();
    aState.path.clear();
    aState.readOnlySource.clear();
    aState.warnedKeys.clear();
    aState.warnedClosed = false;
}

std::string Quoted(std::string_view aKey) { return "\"" + std::string(aKey) + "\""; }

std::string ErrorText(sqlite3* aDb, int aCode) {
    std::string text = sqlite3_errmsg(aDb);
    if ((aCode & 0xff) == SQLITE_BUSY || (aCode & 0xff) == SQLITE_LOCKED)
        text += " (another copy of the game may be using the store)";
    return text;
}

// A text's bytes for binding: never a null pointer, which would bind NULL instead of "".
const char* Bytes(std::string_view aText) { return aText.data() != nullptr ? aText.data() : ""; }

// Binds aKey to the first parameter of aStatement and resets the statement when it goes away.
class Use {
public:
    Use(sqlite3_stmt* aStatement, std::string_view aKey) : pStatement(aStatement) {
        if (pStatement != nullptr && sqlite3_bind_parameter_count(pStatement) > 0)
            sqlite3_bind_text64(pStatement, 1, Bytes(aKey), aKey.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    ~Use() {
        sqlite3_reset(pStatement);
        sqlite3_clear_bindings(pStatement);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

private:
    sqlite3_stmt* pStatement;
};

bool Usable(StoreState& aState, std::string_view aKey) {
    if (aState.connection.db != nullptr) return true;
    if (!aState.warnedClosed) {
        Log::Error("[KeyValueStore] The store is not open: " + Quoted(aKey) +
                   " (and every later entry) is neither read nor kept");
        aState.warnedClosed = true;
    }
    return false;
}

void WarnKindOnce(StoreState& aState, std::string_view aKey, const char* aWanted) {
    if (aState.warnedKeys.contains(aKey)) return;
    aState.warnedKeys.emplace(aKey);
    Log::Warning("[KeyValueStore] " + Quoted(aKey) + " does not hold " + aWanted + "; using the default");
}

// Runs a write statement whose key is already bound; one statement is one transaction.
bool RunWrite(StoreState& aState, sqlite3_stmt* aStatement, std::string_view aWhat) {
    const int code = sqlite3_step(aStatement);
    if (code == SQLITE_DONE) return true;
    Log::Error("[KeyValueStore] Could not " + std::string(aWhat) + ": " +
               ErrorText(aState.connection.db, code));
    return false;
}

}  // namespace

bool KeyValueStore::Open(const std::filesystem::path& aFile) {
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    CloseLocked(state);

    std::error_code error;
    if (aFile.has_parent_path()) std::filesystem::create_directories(aFile.parent_path(), error);
    OpenResult result;
    if (aFile.empty()) result = {OpenFailure::Unreachable, "no file name was given"};
    else if (error) result = {OpenFailure::Unreachable, error.message()};
    else result = OpenFile(aFile, state.connection);

    if (result.failure == OpenFailure::Unusable) {
        state.connection.Close();
        std::string moveError;
        const std::filesystem::path aside = MoveAside(aFile, moveError);
        if (aside.empty()) {
            result = {OpenFailure::Unreachable,
                      result.reason + ", and it could not be moved aside: " + moveError};
        } else {
            Log::Error("[KeyValueStore] The store " + aFile.string() + " is damaged or not a store (" +
                       result.reason + "); moved it to " + aside.string() + " and started a fresh store");
            result = OpenFile(aFile, state.connection);
        }
    }
    if (result.failure != OpenFailure::None) {
        state.connection.Close();
        OpenMemory(state);
        std::error_code exists;
        if (state.connection.db != nullptr && std::filesystem::is_regular_file(aFile, exists)) {
            // The statements were prepared on the empty store; the copy replaces its pages.
            for (sqlite3_stmt* statement : {state.connection.select, state.connection.write,
                                            state.connection.remove, state.connection.removeAll})
                sqlite3_reset(statement);
            if (CopyFromReadOnly(aFile, state.connection)) {
                state.readOnlySource = aFile;
                Log::Warning("[KeyValueStore] The store " + aFile.string() + " cannot be written (" +
                             result.reason +
                             "): its entries are read into memory, and nothing will be saved");
                return false;
            }
            state.connection.Close();  // the copy may have left part of the file: start empty
            OpenMemory(state);
        }
        Log::Error("[KeyValueStore] Cannot open the store " + aFile.string() + ": " + result.reason +
                   ". Running with a store in memory: nothing will be saved");
        return false;
    }
    state.path = aFile;
    Log::Info("[KeyValueStore] Opened the store " + aFile.string());
    return true;
}

void KeyValueStore::OpenInMemory() {
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    CloseLocked(state);
    OpenMemory(state);
}

void KeyValueStore::Close() {
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    CloseLocked(state);
}

bool KeyValueStore::IsOpen() {
    std::lock_guard lock(State().mutex);
    return State().connection.db != nullptr;
}

bool KeyValueStore::IsPersistent() {
    std::lock_guard lock(State().mutex);
    return State().connection.db != nullptr && !State().path.empty();
}

std::filesystem::path KeyValueStore::ReadOnlySource() {
    std::lock_guard lock(State().mutex);
    return State().readOnlySource;
}

std::filesystem::path KeyValueStore::Path() {
    std::lock_guard lock(State().mutex);
    return State().path;
}

std::int64_t KeyValueStore::GetInt(std::string_view aKey, std::int64_t aDefault) {
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    if (!Usable(state, aKey)) return aDefault;
    sqlite3_stmt* select = state.connection.select;
    Use use(select, aKey);
    const int code = sqlite3_step(select);
    if (code == SQLITE_DONE) return aDefault;
    if (code != SQLITE_ROW) {
        Log::Error("[KeyValueStore] Could not read " + Quoted(aKey) + ": " +
                   ErrorText(state.connection.db, code));
        return aDefault;
    }
    if (sqlite3_column_type(select, 0) != SQLITE_INTEGER) {
        WarnKindOnce(state, aKey, "an integer");
        return aDefault;
    }
    return sqlite3_column_int64(select, 0);
}

std::string KeyValueStore::GetString(std::string_view aKey, std::string_view aDefault) {
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    if (!Usable(state, aKey)) return std::string(aDefault);
    sqlite3_stmt* select = state.connection.select;
    Use use(select, aKey);
    const int code = sqlite3_step(select);
    if (code == SQLITE_DONE) return std::string(aDefault);
    if (code != SQLITE_ROW) {
        Log::Error("[KeyValueStore] Could not read " + Quoted(aKey) + ": " +
                   ErrorText(state.connection.db, code));
        return std::string(aDefault);
    }
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
        WarnKindOnce(state, aKey, "a string");
        return std::string(aDefault);
    }
    const auto* text = static_cast<const char*>(sqlite3_column_blob(select, 0));
    return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)))
                           : std::string();
}

bool KeyValueStore::HasKey(std::string_view aKey) {
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    if (!Usable(state, aKey)) return false;
    Use use(state.connection.select, aKey);
    const int code = sqlite3_step(state.connection.select);
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        Log::Error("[KeyValueStore] Could not read " + Quoted(aKey) + ": " +
                   ErrorText(state.connection.db, code));
    return code == SQLITE_ROW;
}

bool KeyValueStore::SetInt(std::string_view aKey, std::int64_t aValue) {
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    if (!Usable(state, aKey)) return false;
    sqlite3_stmt* write = state.connection.write;
    Use use(write, aKey);
    sqlite3_bind_int64(write, 2, aValue);
    return RunWrite(state, write, "write " + Quoted(aKey));
}

bool KeyValueStore::SetString(std::string_view aKey, std::string_view aValue) {
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    if (!Usable(state, aKey)) return false;
    sqlite3_stmt* write = state.connection.write;
    Use use(write, aKey);
    // SQLite keeps the text's bytes as they are, embedded zero bytes included.
    sqlite3_bind_text64(write, 2, Bytes(aValue), aValue.size(), SQLITE_STATIC, SQLITE_UTF8);
    return RunWrite(state, write, "write " + Quoted(aKey));
}

bool KeyValueStore::DeleteKey(std::string_view aKey) {
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    if (!Usable(state, aKey)) return false;
    Use use(state.connection.remove, aKey);
    return RunWrite(state, state.connection.remove, "delete " + Quoted(aKey));
}

bool KeyValueStore::DeleteAll() {
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    if (!Usable(state, "(all keys)")) return false;
    Use use(state.connection.removeAll, {});
    return RunWrite(state, state.connection.removeAll, "delete every entry");
}

KeyValueStore::Transaction& KeyValueStore::Transaction::SetInt(std::string_view aKey, std::int64_t aValue) {
    pWrites.push_back({Write::Kind::Int, std::string(aKey), aValue, {}});
    return *this;
}

KeyValueStore::Transaction& KeyValueStore::Transaction::SetString(std::string_view aKey,
                                                                  std::string_view aValue) {
    pWrites.push_back({Write::Kind::String, std::string(aKey), 0, std::string(aValue)});
    return *this;
}

KeyValueStore::Transaction& KeyValueStore::Transaction::DeleteKey(std::string_view aKey) {
    pWrites.push_back({Write::Kind::Delete, std::string(aKey), 0, {}});
    return *this;
}

bool KeyValueStore::Transaction::Commit() {
    std::vector<Write> writes = std::move(pWrites);
    pWrites.clear();
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    if (writes.empty()) return true;
    if (!Usable(state, writes.front().key)) return false;
    sqlite3* db = state.connection.db;
    // IMMEDIATE takes the write lock at once (waiting up to the busy timeout for another copy of
    // the game), so the transaction cannot fail halfway for want of it.
    if (const int code = Execute(db, "BEGIN IMMEDIATE"); code != SQLITE_OK) {
        Log::Error("[KeyValueStore] Could not start writing " + Quoted(writes.front().key) + " and " +
                   std::to_string(writes.size() - 1) + " more: " + ErrorText(db, code));
        return false;
    }
    for (const Write& write : writes) {
        sqlite3_stmt* statement =
            write.kind == Write::Kind::Delete ? state.connection.remove : state.connection.write;
        Use use(statement, write.key);
        if (write.kind == Write::Kind::Int) sqlite3_bind_int64(statement, 2, write.number);
        if (write.kind == Write::Kind::String)
            sqlite3_bind_text64(statement, 2, Bytes(write.text), write.text.size(), SQLITE_STATIC,
                                SQLITE_UTF8);
        const char* what = write.kind == Write::Kind::Delete ? "delete " : "write ";
        if (!RunWrite(state, statement, what + Quoted(write.key))) {
            Execute(db, "ROLLBACK");
            Log::Error("[KeyValueStore] None of the " + std::to_string(writes.size()) +
                       " writes that belong together was kept");
            return false;
        }
    }
    if (const int code = Execute(db, "COMMIT"); code != SQLITE_OK) {
        Log::Error("[KeyValueStore] Could not commit " + std::to_string(writes.size()) +
                   " writes that belong together: " + ErrorText(db, code));
        Execute(db, "ROLLBACK");
        return false;
    }
    return true;
}

bool KeyValueStore::Save() {
    std::lock_guard lock(State().mutex);
    return State().connection.db != nullptr;
}

}  // namespace platform
