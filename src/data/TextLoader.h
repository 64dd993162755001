#pragma once
// The text data format of the globals, shared-data and save documents: reading a document
// into a data dictionary and writing chosen keys of a dictionary back as a document.
#include <string>
#include <string_view>
#include <vector>

#include "data/DataDictionary.h"

class TextLoader {
public:
    // Only the static operations are used; making an instance throws DataError.
    TextLoader();

    // Reads the document into aVarDic: keys are added or replaced, others stay. A malformed
    // document throws DataError (with the line where reading stopped); entries stored before
    // the error stay in aVarDic.
    static void LoadText(std::string_view aTextFileData, DataDictionary& aVarDic);

    // The document for the keys of the save list, in its order. Without a list, the strings
    // of the dictionary's own "SaveList" entry are used.
    [[nodiscard]] static std::string SaveText(const DataDictionary& aVarDic);
    [[nodiscard]] static std::string SaveText(const DataDictionary& aVarDic,
                                              const std::vector<std::string>& aSaveList);

    // Deepest nesting of dictionary literals the reader accepts.
    static constexpr int maxDepth = 64;
};
