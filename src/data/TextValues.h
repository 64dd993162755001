#pragma once
// The plain values of the text data format: how the text of a base value is typed, how a float
// is written, and which strings and keys the reader gives back unchanged.
#include <string>
#include <string_view>

#include "data/DicEntry.h"

class TextValues {
public:
    // INT when the text is a 32-bit decimal integer, else FLOAT when it is a decimal float that
    // a float can hold, else BOOL for "true", "True", "false", "False", else the STRING itself.
    // The grammar is fixed ("." is the decimal point whatever the locale; no inf, nan or hex).
    static DicEntry EntryFromBaseValue(std::string_view aText);

    // At most 7 significant digits, fixed-point for exponents -4 to 6, else a mantissa, "E", the
    // sign and two or more digits; always with a "." so that it reads back as a float (2.0, 1.0E-05).
    static std::string FormatFloat(float aValue);

    // The text of a BOOL, INT, FLOAT or STRING entry as the writer writes it; a DICT or LIST throws
    // the string accessor's error.
    static std::string BaseValueText(const DicEntry& aEntry);

    // Whether a non-empty string written as a value reads back as the same string.
    static bool StringReadsBack(std::string_view aText);

    // Whether a key written at the start of a line (or, nested, as "#key:") reads back unchanged.
    static bool KeyReadsBack(std::string_view aKey, bool aNested);
};
