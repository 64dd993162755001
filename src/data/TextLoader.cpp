/*
 * Parses a line-based text document into a dictionary and writes chosen keys of a dictionary back
 * in the same format. The reader moves a single position, pProgress, forward through the text, and
 * each step starts where the one before it stopped, so the order of the calls is the grammar. The
 * writer builds one key at a time in a buffer and adds it to the result only when it is complete,
 * so a key given up halfway leaves nothing behind. Malformed text ends reading with a DataError,
 * while the writer mostly logs a problem and goes on with the next key.
 */
#include "data/TextLoader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <system_error>

#include "data/DataError.h"
#include "data/TextValues.h"
#include "platform/core/Log.h"

namespace {

bool IsBlank(char aChar) { return aChar == ' ' || aChar == '\t'; }

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The characters that end every identifier: blanks, "," and line breaks.
constexpr std::array<bool, 256> kEndsIdentifier = [] {
    std::array<bool, 256> ends{};
    for (const unsigned char c : {' ', '\t', ',', '\r', '\n'}) ends[c] = true;
    return ends;
}();

// The characters that end a base value: ",", "]", CR, LF, and "/" when a second one follows.
constexpr std::array<bool, 256> kEndsBaseValue = [] {
    std::array<bool, 256> ends{};
    for (const unsigned char c : {',', ']', '\r', '\n', '/'}) ends[c] = true;
    return ends;
}();

// The working state of one LoadText call and the reader's steps over it.
class Reader {
public:
    Reader(std::string_view aText, DataDictionary& aVarDic)
        : pDictionaryVar(aVarDic), pText(aText), pTextLength(aText.size()) {}

    void Read() {
        // The mark is skipped only at the very start; anywhere else its bytes are ordinary
        // characters.
        if (pText.starts_with(kByteOrderMark)) pProgress = kByteOrderMark.size();
        while (pProgress < pTextLength) pParseLine();
        // An unclosed set loses nothing, because its dictionary was stored when the set was opened
        // and there is nothing left to hand over here.
        if (!pCurrentParseSetName.empty()) {
            const std::string& name = pCurrentParseSetName;
            platform::Log::Warning("[TextLoader] The set " + name + " is not closed by " + name +
                                   "_End at the end of the text; its entries are kept.");
        }
    }

private:
    // Consumes one line. Unless it throws, it leaves pProgress just behind a line feed or at the
    // end of the text, which is what makes the loop in Read end.
    void pParseLine() {
        pSkipWhiteSpace();
        if (pProgress >= pTextLength) return;  // only blanks were left
        if (pTestForNewLine() || pTestForString("//")) {
            pSkipUntilNewLine();
            return;
        }
        if (pCurrentParseSetName.empty()) {
            // Outside a set, "_Begin" anywhere before a comment makes the line a set header, even
            // inside what looks like a value. TextValues therefore reports strings and keys
            // holding it as not reading back.
            if (pTestForStringWithinLine("_Begin")) {
                // The name stops at the first "_", so "Items_Begin" opens the set "Items", while
                // "My_Items_Begin" yields "My" and then fails because "_Begin" does not follow
                // directly.
                const std::string_view setName = pGetIdentifier('_');
                pReadString("_Begin");
                pCurrentSet = std::make_shared<DataDictionary>();
                // The set is stored while still empty and filled through pCurrentSet by the lines
                // that follow, so records read before an error are not held back.
                pDictionaryVar.Set(setName, DicEntry(pCurrentSet));
                pCurrentParseSetName = std::string(setName);
            } else {
                pParseKeyLine(pDictionaryVar);
            }
        } else if (pTestForString(pCurrentParseSetName) &&
                   pText.substr(pProgress + pCurrentParseSetName.size()).starts_with("_End")) {
            // The 4 is the length of "_End": for the set "Items" the position moves 5 + 4 = 9
            // characters. "_End" must follow the name directly, so a record named "Items2" does
            // not close the set.
            pProgress += pCurrentParseSetName.size() + 4;
            pCurrentParseSetName.clear();
            pCurrentSet.reset();
        } else {
            // Inside a set "_Begin" has no special meaning, so sets do not nest and such a line is
            // read as a record.
            pParseKeyLine(*pCurrentSet);
        }
        // Whatever follows the value, such as a "//" comment, is dropped without being parsed.
        pSkipUntilNewLine();
    }

    // Reads "key value" from the current position. For "Speed 1.5 // fast" the key ends at the
    // blank, the value stops at "//" and loses its trailing blank, which leaves "1.5". A key with
    // nothing after it fails as an empty value.
    void pParseKeyLine(DataDictionary& aInto) {
        const std::string_view key = pGetIdentifier();
        pSkipWhiteSpace();
        pParseValue(aInto, key, 0);
    }

    // The scanning loops work on a local position: the compiler cannot keep a member in a
    // register while it reads chars, which may alias it.
    void pSkipWhiteSpace() {
        std::size_t position = pProgress;
        while (position < pTextLength && IsBlank(pText[position])) ++position;
        pProgress = position;
    }

    // Whether a line break starts here; a CR without its LF is malformed.
    bool pTestForNewLine() const {
        if (pProgress >= pTextLength) return false;
        if (pText[pProgress] == '\n') return true;
        if (pText[pProgress] != '\r') return false;
        if (pProgress + 1 < pTextLength && pText[pProgress + 1] == '\n') return true;
        pFail("No Line Feed (/n) after a Carriage Return (/r)");
    }

    bool pTestForString(std::string_view aExpected) const {
        // substr throws when its start lies past the end, hence the clamp; at the end of the text
        // the rest is empty and no non-empty string matches.
        return pText.substr(std::min(pProgress, pTextLength)).starts_with(aExpected);
    }

    // Whether the rest of the line, up to its line break or a "//", holds the text.
    bool pTestForStringWithinLine(std::string_view aExpected) const {
        std::string_view rest = pText.substr(pProgress);
        // When nothing is found, find_first_of and find return npos, which substr takes as "up to
        // the end", so a last line without a break or a comment stays whole.
        rest = rest.substr(0, rest.find_first_of("\r\n"));
        rest = rest.substr(0, rest.find("//"));
        return rest.find(aExpected) != std::string_view::npos;
    }

    // Advances character by character, so on a mismatch pProgress stands on the first wrong
    // character and the error reports that place.
    void pReadString(std::string_view aExpected) {
        for (const char expected : aExpected) {
            if (pProgress >= pTextLength || pText[pProgress] != expected) {
                // The test keeps the unsigned subtraction from wrapping near the start of the
                // text: at position 3 the excerpt begins at 0.
                const std::size_t from = pProgress >= 10 ? pProgress - 10 : 0;
                const std::size_t to = std::min(pTextLength, pProgress + 10);
                pFail("Did not read " + std::string(aExpected) + " in the following " +
                      std::string(pText.substr(from, to - from)));
            }
            ++pProgress;
        }
    }

    // Ends behind the line feed, not in front of it. A position already on the line feed moves on
    // by one, which is how blank lines are consumed.
    void pSkipUntilNewLine() {
        const std::size_t lineFeed = pText.find('\n', pProgress);
        pProgress = lineFeed == std::string_view::npos ? pTextLength : lineFeed + 1;
    }

    // A line feed ends identifiers anyway, so passing it as the stop character adds no further
    // rule.
    std::string_view pGetIdentifier() { return pGetIdentifier('\n'); }

    // Up to a blank, ",", a line break, the stop character or the end of the text.
    std::string_view pGetIdentifier(char aStop) {
        const std::size_t start = pProgress;
        std::size_t position = start;
        while (position < pTextLength) {
            const char c = pText[position];
            // Where char is signed, bytes above 127 are negative; without the cast they would
            // index in front of the table.
            if ((kEndsIdentifier[static_cast<unsigned char>(c)]) || c == aStop) break;
            ++position;
        }
        pProgress = position;
        // An identifier is never empty, so a line starting with "," ends here instead of storing
        // an entry without a name.
        if (pProgress == start) pFail("Failed to read identifier at character " + pCharacterOnLine());
        return pText.substr(start, pProgress - start);
    }

    // Up to ",", "]", a line break, "//" or the end of the text, trailing blanks removed.
    std::string_view pGetBaseValue(std::string_view aKey) {
        const std::size_t start = pProgress;
        std::size_t position = start;
        while (position < pTextLength) {
            const char c = pText[position];
            if (kEndsBaseValue[static_cast<unsigned char>(c)]) {
                if (c != '/') break;
                // A single slash belongs to the value: "a/b // note" passes the first slash, stops
                // at the double one and yields "a/b".
                if (position + 1 < pTextLength && pText[position + 1] == '/') break;
            }
            ++position;
        }
        pProgress = position;
        const std::string_view value = pRemoveTrailingWhiteSpace(pText.substr(start, pProgress - start));
        if (value.empty()) {
            pFail("Empty value for " + std::string(aKey) + " at character " + pCharacterOnLine());
        }
        return value;
    }

    // Leaves at least one character. The callers skip leading blanks before reading a value, so
    // text made only of blanks does not arrive here.
    static std::string_view pRemoveTrailingWhiteSpace(std::string_view aText) {
        while (aText.size() > 1 && IsBlank(aText.back())) aText.remove_suffix(1);
        return aText;
    }

    // Chooses the form by the opening characters; "[#" has to be tested before "[", or each
    // dictionary literal would be taken for a list. aDepth counts the literals already open around
    // this value, so "[#a:[#b:1]]" reads the outer literal at 0, the inner one at 1 and the 1 at
    // 2.
    void pParseValue(DataDictionary& aInto, std::string_view aKey, int aDepth) {
        if (pTestForString("[#")) {
            // Besides limiting the recursion, this keeps aDepth within pSizeHint, which has
            // maxDepth slots and is indexed right below.
            if (aDepth >= TextLoader::maxDepth) {
                pFail("Dictionary literals are nested deeper than " + std::to_string(TextLoader::maxDepth) +
                      " levels at character " + pCharacterOnLine());
            }
            auto nested = std::make_shared<DataDictionary>();
            nested->Reserve(pSizeHint[static_cast<std::size_t>(aDepth)]);
            // Stored first and filled afterwards through nested, so a failure further on still
            // leaves this key in aInto.
            aInto.Set(aKey, DicEntry(nested));
            // Only the "[" is stepped over, because each round of the loop, the first included,
            // reads its own "#". At least one key is required, so an empty dictionary has no
            // written form.
            ++pProgress;
            do {
                pSkipWhiteSpace();
                pReadString("#");
                const std::string_view key = pGetIdentifier(':');
                pSkipWhiteSpace();
                pReadString(":");
                pSkipWhiteSpace();
                pParseValue(*nested, key, aDepth + 1);
                pSkipWhiteSpace();
            } while (pTakeComma());
            pSkipWhiteSpace();
            pReadString("]");
            // Recorded only after the closing bracket, so the hint is the size of a literal that
            // was read completely.
            pSizeHint[static_cast<std::size_t>(aDepth)] = nested->size();
        } else if (pTestForString("[")) {
            auto list = std::make_shared<DataList>();
            list->reserve(4);
            aInto.Set(aKey, DicEntry(list));
            ++pProgress;
            pSkipWhiteSpace();
            // Lets "[]" through as an empty list; without this test the loop would demand a value
            // and fail. After a comma a value is required, so "[1,]" is an error.
            if (!pTestForString("]")) {
                do {
                    pSkipWhiteSpace();
                    pParseValue(*list, aKey);
                    pSkipWhiteSpace();
                } while (pTakeComma());
            }
            pSkipWhiteSpace();
            pReadString("]");
        } else {
            aInto.Set(aKey, TextValues::EntryFromBaseValue(pGetBaseValue(aKey)));
        }
    }

    // A list element: a base value only.
    void pParseValue(DataList& aInto, std::string_view aKey) {
        // The writer keeps the same rule and skips a key whose list holds a list or dictionary.
        if (pTestForString("[")) {
            pFail("A list of " + std::string(aKey) + " holds only plain values, not \"[\", at character " +
                  pCharacterOnLine());
        }
        aInto.push_back(TextValues::EntryFromBaseValue(pGetBaseValue(aKey)));
    }

    // Drives the element loops: a comma is consumed and asks for another round, anything else is
    // left in place for the check of the closing bracket.
    bool pTakeComma() {
        if (pProgress >= pTextLength || pText[pProgress] != ',') return false;
        ++pProgress;
        return true;
    }

    // The column counted from 1, in bytes. In "a\nbc" with pProgress at 3, the line feed is found
    // at 1, the line starts at 2 and the result is 3 - 2 + 1 = 2.
    std::string pCharacterOnLine() const {
        const std::size_t position = std::min(pProgress, pTextLength);
        // The search begins one character before the position, so a line feed at the position
        // itself still belongs to the line it ends. At position 0 that is not possible, and the
        // comparison below discards such a match.
        const std::size_t lineFeed = pText.rfind('\n', position == 0 ? 0 : position - 1);
        const std::size_t lineStart =
            lineFeed == std::string_view::npos || lineFeed >= position ? 0 : lineFeed + 1;
        return std::to_string(position - lineStart + 1);
    }

    [[noreturn]] void pFail(const std::string& aMessage) const {
        const std::size_t position = std::min(pProgress, pTextLength);
        // Lines are counted only when an error is raised, so normal reading carries no line
        // counter.
        const auto lineFeeds = std::count(pText.data(), pText.data() + position, '\n');
        throw DataError(aMessage, static_cast<int>(lineFeeds) + 1);
    }

    DataDictionary& pDictionaryVar;
    // Empty means that no set is open; it is set and cleared together with pCurrentSet, which may
    // be dereferenced only while this name is not empty.
    std::string pCurrentParseSetName;
    std::shared_ptr<DataDictionary> pCurrentSet;
    std::string_view pText;
    std::size_t pProgress = 0;
    std::size_t pTextLength;
    // Key count of the last dictionary literal read at each depth: records of a set are alike,
    // so the next one gets its room at once.
    std::array<std::size_t, TextLoader::maxDepth> pSizeHint{};
};

// Why a key cannot be written at all; the writer logs it and skips the key.
struct SkipKey {
    std::string reason;
};

// The working state of one SaveText call and the writer's steps over it.
class Writer {
public:
    explicit Writer(const DataDictionary& aVarDic) : pVarDic(aVarDic) {}

    std::string Write(const std::vector<std::string>& aSaveList) {
        for (const std::string& name : aSaveList) pSaveMainProp(name);
        // Moves the result out of the member, so a Writer is good for one call of Write.
        return std::move(pSaveString);
    }

private:
    void pSaveMainProp(const std::string& aName) {
        const DicEntry* entry = pVarDic.Find(aName);
        if (entry == nullptr) {
            platform::Log::Error("[TextLoader] TextLoader::saveText, property " + aName +
                                 " was not found in given dictionary! Saving of this property is skipped.");
            return;
        }
        // A key skipped halfway leaves partial text in pValue, so both buffers start empty for
        // each key.
        pValue.clear();
        pUnreadable.clear();
        if (!TextValues::KeyReadsBack(aName, false)) pUnreadable = "its name";
        // Only SkipKey is caught: it costs one key, whereas the DataError for an empty dictionary
        // passes through and ends the whole save.
        try {
            pSaveProp(*entry, 0);
        } catch (const SkipKey& skip) {
            platform::Log::Error("[TextLoader] TextLoader::saveText, property " + aName + " " + skip.reason +
                                 ", which cannot be written! Saving of this property is skipped.");
            return;
        }
        if (!pUnreadable.empty()) {
            platform::Log::Error("[TextLoader] TextLoader::saveText, property " + aName +
                                 " is written, but " + pUnreadable + " will not read back unchanged.");
        }
        pSaveString.append(aName).append(" ").append(pValue).append("\r\n");
    }

    // aDepth: how many dictionary literals enclose the value.
    void pSaveProp(const DicEntry& aEntry, int aDepth) {
        switch (aEntry.type()) {
            case EntryType::DICT: pSaveDict(aEntry.d(), aDepth + 1); return;
            case EntryType::LIST: pSaveList(aEntry.l()); return;
            default: pSaveBaseProp(aEntry); return;
        }
    }

    void pSaveDict(const DataDictionary& aDictionary, int aDepth) {
        // An empty dictionary would come out as "[]", which the reader takes for an empty list.
        if (aDictionary.empty()) {
            throw DataError("Attempted to write an empty dictionary, this is currently not possible.");
        }
        // A set's records sit one level deeper once the set is written as a dictionary.
        if (aDepth > TextLoader::maxDepth) {
            // Both sides allow the same nesting: the reader counts from 0 and accepts 0 to 63, the
            // writer counts from 1 and accepts 1 to 64.
            throw SkipKey{"holds dictionaries nested deeper than " + std::to_string(TextLoader::maxDepth) +
                          " levels"};
        }
        pValue += '[';
        bool first = true;
        for (const auto& [key, entry] : aDictionary) {
            if (!first) pValue += ',';
            first = false;
            // Only the first problem of a key is kept for the log; the remaining names are still
            // written but no longer checked.
            if (pUnreadable.empty() && !TextValues::KeyReadsBack(key, true)) pUnreadable = "the name " + key;
            pValue.append("#").append(key).append(":");
            pSaveProp(entry, aDepth);
        }
        pValue += ']';
    }

    void pSaveList(const DataList& aList) {
        pValue += '[';
        for (std::size_t index = 0; index < aList.size(); ++index) {
            if (index > 0) pValue += ',';
            if (aList[index].IsComplexProp()) throw SkipKey{"holds a list or dictionary inside a list"};
            // "[#" opens a dictionary literal.
            if (index == 0 && pUnreadable.empty() && aList[0].type() == EntryType::STRING &&
                aList[0].s().starts_with('#')) {
                // Only the first element matters, since later ones follow a comma and not the
                // opening bracket.
                pUnreadable = "the list starting with \"" + aList[0].s() + "\"";
            }
            pSaveBaseProp(aList[index]);
        }
        pValue += ']';
    }

    void pSaveBaseProp(const DicEntry& aEntry) {
        switch (aEntry.type()) {
            case EntryType::BOOL:
            case EntryType::INT: pValue += TextValues::BaseValueText(aEntry); return;
            case EntryType::FLOAT:
                // The reader's number grammar has no infinity or NaN, so such text would come back
                // as a string.
                if (!std::isfinite(aEntry.f())) throw SkipKey{"holds a float that is not a finite number"};
                pValue += TextValues::BaseValueText(aEntry);
                return;
            case EntryType::STRING:
                // With nothing after the key, the reader would reject the line as an empty value.
                if (aEntry.s().empty()) throw SkipKey{"holds an empty string"};
                if (pUnreadable.empty() && !TextValues::StringReadsBack(aEntry.s())) {
                    pUnreadable = "the string \"" + aEntry.s() + "\"";
                }
                // Strings are written raw, without quotes or escapes, which is why text holding a
                // delimiter is reported above.
                pValue += aEntry.s();
                return;
            default: return;
        }
    }

    const DataDictionary& pVarDic;
    std::string pSaveString;
    std::string pValue;       // the value of the key being written
    std::string pUnreadable;  // what of that key will not read back, if anything
};

}  // namespace

TextLoader::TextLoader() {
    throw DataError("There's no need to create an instance of this class. Use TextLoader.loadText instead.");
}

void TextLoader::LoadText(std::string_view aTextFileData, DataDictionary& aVarDic) {
    Reader(aTextFileData, aVarDic).Read();
}

std::string TextLoader::SaveText(const DataDictionary& aVarDic) {
    const DicEntry* saveList = aVarDic.Find("SaveList");
    // A missing list stops the save, whereas a listed name that is missing from the dictionary is
    // only logged and skipped.
    if (saveList == nullptr) throw DataError("TextLoader::saveText, no save list was given or found");
    std::vector<std::string> names;
    for (const DicEntry& name : saveList->l()) names.push_back(name.s());
    return SaveText(aVarDic, names);
}

std::string TextLoader::SaveText(const DataDictionary& aVarDic, const std::vector<std::string>& aSaveList) {
    return Writer(aVarDic).Write(aSaveList);
}
