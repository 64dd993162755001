#pragma once
// One value of a data dictionary: exactly one boolean, 32-bit integer, 32-bit float, string,
// nested dictionary or list. Copies share a nested dictionary or list with their source.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DataDictionary;
class DicEntry;

using DataList = std::vector<DicEntry>;

enum class EntryType : int { BOOL = 1, INT = 2, FLOAT = 3, STRING = 4, DICT = 5, LIST = 6 };

const char* EntryTypeName(EntryType aType);

class DicEntry {
public:
    explicit DicEntry(bool aValue);
    explicit DicEntry(std::int32_t aValue);
    explicit DicEntry(float aValue);
    explicit DicEntry(std::string aValue);
    explicit DicEntry(const char* aValue);
    explicit DicEntry(std::shared_ptr<DataDictionary> aValue);
    explicit DicEntry(std::shared_ptr<DataList> aValue);
    // Makes an entry holding a new empty dictionary or list.
    static DicEntry NewDictionary();
    static DicEntry NewList();

    DicEntry(const DicEntry& aOther);
    DicEntry& operator=(const DicEntry& aOther);
    DicEntry(DicEntry&& aOther) noexcept;
    DicEntry& operator=(DicEntry&& aOther) noexcept;
    ~DicEntry();

    EntryType type() const { return pType; }
    bool IsComplexProp() const { return pType == EntryType::DICT || pType == EntryType::LIST; }

    // Typed access. Reading through the wrong kind throws DataError ("Got uninitialized int",
    // ...); nothing is converted. Writing through an accessor keeps the entry's kind.
    bool& b();
    std::int32_t& i();
    float& f();
    std::string& s();
    DataDictionary& d();
    DataList& l();
    bool b() const;
    std::int32_t i() const;
    float f() const;
    const std::string& s() const;
    const DataDictionary& d() const;
    const DataList& l() const;
    // The shared nested dictionary or list itself (throws like d() and l()).
    const std::shared_ptr<DataDictionary>& dShared() const;
    const std::shared_ptr<DataList>& lShared() const;

    // Deep comparison: same kind and equal value, nested values compared element by element.
    bool operator==(const DicEntry& aOther) const;

private:
    void CheckType(EntryType aExpected, const char* aMessage) const;
    // Only the member that pType names is alive; documents hold millions of entries, so an
    // entry is no bigger than its largest kind.
    void pConstructFrom(const DicEntry& aOther);
    void pConstructFrom(DicEntry&& aOther) noexcept;
    void pDestroy() noexcept;

    EntryType pType;
    union {
        bool _b;
        std::int32_t _i;
        float _f;
        std::string _s;
        std::shared_ptr<DataDictionary> _d;
        std::shared_ptr<DataList> _l;
    };
};
