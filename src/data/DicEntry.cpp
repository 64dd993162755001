/*
 * Implements the entry as a tagged union: pType names the one member that is alive, and the
 * constructors, assignments and destructor keep the two in step. The private construct and destroy
 * helpers do the manual lifetime work that strings and shared pointers need inside a union. The
 * accessors check pType before they touch a member, so a read through the wrong kind throws and
 * does not reinterpret the bytes.
 */
#include "data/DicEntry.h"

#include <utility>

#include "data/DataDictionary.h"
#include "data/DataError.h"

const char* EntryTypeName(EntryType aType) {
    switch (aType) {
        case EntryType::BOOL: return "BOOL";
        case EntryType::INT: return "INT";
        case EntryType::FLOAT: return "FLOAT";
        case EntryType::STRING: return "STRING";
        case EntryType::DICT: return "DICT";
        case EntryType::LIST: return "LIST";
    }
    return "UNKNOWN";
}

DicEntry::DicEntry(bool aValue) : pType(EntryType::BOOL), _b(aValue) {}
DicEntry::DicEntry(std::int32_t aValue) : pType(EntryType::INT), _i(aValue) {}
DicEntry::DicEntry(float aValue) : pType(EntryType::FLOAT), _f(aValue) {}
DicEntry::DicEntry(std::string aValue) : pType(EntryType::STRING), _s(std::move(aValue)) {}
// Without this overload a literal such as "abc" would choose the bool constructor, because pointer
// to bool is a standard conversion and beats the conversion to std::string. The pointer must not
// be null.
DicEntry::DicEntry(const char* aValue) : DicEntry(std::string(aValue)) {}

// A null pointer is replaced by a new empty dictionary, since d() dereferences _d without a null
// check. The list constructor below does the same for l().
DicEntry::DicEntry(std::shared_ptr<DataDictionary> aValue)
    : pType(EntryType::DICT), _d(aValue ? std::move(aValue) : std::make_shared<DataDictionary>()) {}

DicEntry::DicEntry(std::shared_ptr<DataList> aValue)
    : pType(EntryType::LIST), _l(aValue ? std::move(aValue) : std::make_shared<DataList>()) {}

DicEntry DicEntry::NewDictionary() { return DicEntry(std::make_shared<DataDictionary>()); }
DicEntry DicEntry::NewList() { return DicEntry(std::make_shared<DataList>()); }

// Expects that no string or pointer member is alive here, as it overwrites the storage without
// destroying anything. Placement new is needed because assigning to a member that was never
// constructed is undefined. Copying a shared pointer shares its target, so a change made through
// the copy's d() or l() shows in the source as well.
void DicEntry::pConstructFrom(const DicEntry& aOther) {
    switch (aOther.pType) {
        case EntryType::BOOL: _b = aOther._b; break;
        case EntryType::INT: _i = aOther._i; break;
        case EntryType::FLOAT: _f = aOther._f; break;
        case EntryType::STRING: new (&_s) std::string(aOther._s); break;
        case EntryType::DICT: new (&_d) std::shared_ptr<DataDictionary>(aOther._d); break;
        case EntryType::LIST: new (&_l) std::shared_ptr<DataList>(aOther._l); break;
        default: throw DataError("Copy constructor: unknown type");
    }
    // Set last, so that a copy that throws never leaves pType naming a member that was not
    // constructed.
    pType = aOther.pType;
}

// The source keeps its kind, but its dictionary or list pointer is null afterwards. A moved-from
// entry should therefore only be assigned to or destroyed, not read.
void DicEntry::pConstructFrom(DicEntry&& aOther) noexcept {
    pType = aOther.pType;
    switch (aOther.pType) {
        case EntryType::BOOL: _b = aOther._b; return;
        case EntryType::INT: _i = aOther._i; return;
        case EntryType::FLOAT: _f = aOther._f; return;
        case EntryType::STRING: new (&_s) std::string(std::move(aOther._s)); return;
        case EntryType::DICT: new (&_d) std::shared_ptr<DataDictionary>(std::move(aOther._d)); return;
        case EntryType::LIST: new (&_l) std::shared_ptr<DataList>(std::move(aOther._l)); return;
    }
}

// Leaves pType as it was, so the caller must construct a new value at once or be ending the
// entry's life; otherwise the same member would be destroyed twice.
void DicEntry::pDestroy() noexcept {
    switch (pType) {
        case EntryType::STRING: _s.~basic_string(); return;
        case EntryType::DICT: _d.~shared_ptr(); return;
        case EntryType::LIST: _l.~shared_ptr(); return;
        default: return;
    }
}

// An entry whose kind is none of the six (only reachable through memory corruption) is refused.
DicEntry::DicEntry(const DicEntry& aOther) : pType(EntryType::BOOL), _b(false) { pConstructFrom(aOther); }

DicEntry::DicEntry(DicEntry&& aOther) noexcept : pType(EntryType::BOOL), _b(false) {
    pConstructFrom(std::move(aOther));
}

DicEntry& DicEntry::operator=(const DicEntry& aOther) {
    if (this != &aOther) {
        // The copy is made before the old value goes, so a copy that throws leaves this entry
        // unchanged. It also covers a source nested in this entry, as in e = e.l()[0], where
        // dropping the old list may free the source.
        DicEntry copy(aOther);
        *this = std::move(copy);
    }
    return *this;
}

DicEntry& DicEntry::operator=(DicEntry&& aOther) noexcept {
    // A self-move would otherwise destroy the value and then read it.
    if (this != &aOther) {
        pDestroy();
        pConstructFrom(std::move(aOther));
    }
    return *this;
}

DicEntry::~DicEntry() { pDestroy(); }

// The messages say "uninitialized", but the cause is a different kind: an INT 3 read through f()
// throws and does not give 3.0.
void DicEntry::CheckType(EntryType aExpected, const char* aMessage) const {
    if (pType != aExpected) throw DataError(aMessage);
}

bool& DicEntry::b() {
    CheckType(EntryType::BOOL, "Got uninitialized boolean");
    return _b;
}
std::int32_t& DicEntry::i() {
    CheckType(EntryType::INT, "Got uninitialized int");
    return _i;
}
float& DicEntry::f() {
    CheckType(EntryType::FLOAT, "Got uninitialized float");
    return _f;
}
std::string& DicEntry::s() {
    CheckType(EntryType::STRING, "Got uninitialized string");
    return _s;
}
DataDictionary& DicEntry::d() {
    CheckType(EntryType::DICT, "Got uninitialized dictionary");
    return *_d;
}
DataList& DicEntry::l() {
    CheckType(EntryType::LIST, "Got uninitialized list");
    return *_l;
}

bool DicEntry::b() const {
    CheckType(EntryType::BOOL, "Got uninitialized boolean");
    return _b;
}
std::int32_t DicEntry::i() const {
    CheckType(EntryType::INT, "Got uninitialized int");
    return _i;
}
float DicEntry::f() const {
    CheckType(EntryType::FLOAT, "Got uninitialized float");
    return _f;
}
const std::string& DicEntry::s() const {
    CheckType(EntryType::STRING, "Got uninitialized string");
    return _s;
}
const DataDictionary& DicEntry::d() const {
    CheckType(EntryType::DICT, "Got uninitialized dictionary");
    return *_d;
}
const DataList& DicEntry::l() const {
    CheckType(EntryType::LIST, "Got uninitialized list");
    return *_l;
}

// The reference is to the member inside the entry and ends with it or with the next assignment;
// copy the pointer to keep the dictionary longer.
const std::shared_ptr<DataDictionary>& DicEntry::dShared() const {
    CheckType(EntryType::DICT, "Got uninitialized dictionary");
    return _d;
}

const std::shared_ptr<DataList>& DicEntry::lShared() const {
    CheckType(EntryType::LIST, "Got uninitialized list");
    return _l;
}

bool DicEntry::operator==(const DicEntry& aOther) const {
    // Kinds are compared before values, so INT 1 and FLOAT 1.0 are unequal.
    if (pType != aOther.pType) return false;
    switch (pType) {
        case EntryType::BOOL: return _b == aOther._b;
        case EntryType::INT: return _i == aOther._i;
        case EntryType::FLOAT: return _f == aOther._f;
        case EntryType::STRING: return _s == aOther._s;
        // Entries sharing one dictionary are equal at once, without a walk through its contents.
        case EntryType::DICT: return _d == aOther._d || *_d == *aOther._d;
        case EntryType::LIST: return _l == aOther._l || *_l == *aOther._l;
    }
    return false;
}
