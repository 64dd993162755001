#pragma once
// Direct access to a store file, bypassing KeyValueStore, so that tests can damage, lock and
// inspect it the way another program (or a crash) would.
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace test {

class RawDatabase {
public:
    explicit RawDatabase(const std::filesystem::path& aFile) {
        if (sqlite3_open_v2(aFile.c_str(), &pDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot open " + aFile.string());
    }
    ~RawDatabase() { sqlite3_close_v2(pDb); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Runs aSql and returns the first column of its first row ("" when none), or "error: ...".
    std::string Query(const std::string& aSql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(pDb, aSql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return std::string("error: ") + sqlite3_errmsg(pDb);
        std::string first;
        int code = sqlite3_step(statement);
        if (code == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr)
            first = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        while (code == SQLITE_ROW) code = sqlite3_step(statement);
        if (code != SQLITE_DONE) first = std::string("error: ") + sqlite3_errmsg(pDb);
        sqlite3_finalize(statement);
        return first;
    }

private:
    sqlite3* pDb = nullptr;
};

}  // namespace test
