/*
 * Gives plain text its type and turns typed values back into text. Typing goes from the narrowest
 * form to the widest: integer, then float, then the boolean words, and whatever is left stays a
 * string. The two read-back checks mirror the delimiters and the line handling of the reader in
 * TextLoader.cpp, so a change to that grammar has to be made here as well. The functions share no
 * state.
 */
#include "data/TextValues.h"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "data/DataError.h"

namespace {

bool IsDigit(char aChar) { return aChar >= '0' && aChar <= '9'; }
bool IsBlank(char aChar) { return aChar == ' ' || aChar == '\t'; }

// Consumes a run of digits and returns how many there were.
std::size_t SkipDigits(std::string_view aText, std::size_t& aPosition) {
    const std::size_t start = aPosition;
    while (aPosition < aText.size() && IsDigit(aText[aPosition])) ++aPosition;
    return aPosition - start;
}

// Takes one sign at most, so "+-5" is not a number and stays a string.
void SkipSign(std::string_view aText, std::size_t& aPosition) {
    if (aPosition < aText.size() && (aText[aPosition] == '+' || aText[aPosition] == '-')) ++aPosition;
}

// [+-]digits
bool IsIntegerText(std::string_view aText) {
    std::size_t position = 0;
    SkipSign(aText, position);
    // The count rejects a lone "-", and the end test rejects trailing characters as in "12a".
    return SkipDigits(aText, position) > 0 && position == aText.size();
}

// [+-](digits[.digits] | .digits)[(e|E)[+-]digits]
bool IsFloatText(std::string_view aText) {
    std::size_t position = 0;
    SkipSign(aText, position);
    // Digits on both sides of the point are added up, so ".5" and "5." pass while "." alone does
    // not.
    std::size_t mantissaDigits = SkipDigits(aText, position);
    if (position < aText.size() && aText[position] == '.') {
        ++position;
        mantissaDigits += SkipDigits(aText, position);
    }
    if (mantissaDigits == 0) return false;
    if (position < aText.size() && (aText[position] == 'e' || aText[position] == 'E')) {
        ++position;
        SkipSign(aText, position);
        // An exponent needs digits of its own: "1e" and "1e+" are not floats.
        if (SkipDigits(aText, position) == 0) return false;
    }
    return position == aText.size();
}

// std::from_chars accepts a leading minus but no plus.
std::string_view WithoutPlus(std::string_view aText) {
    return aText.starts_with('+') ? aText.substr(1) : aText;
}

}  // namespace

DicEntry TextValues::EntryFromBaseValue(std::string_view aText) {
    if (IsIntegerText(aText)) {
        const std::string_view number = WithoutPlus(aText);
        const std::string_view magnitude = number.starts_with('-') ? number.substr(1) : number;
        // The largest such number, 999999999, is below the 32-bit limit of 2147483647. For "-42"
        // the loop gives 4, then 4 * 10 + 2 = 42, and the sign is applied last.
        if (magnitude.size() <= 9) {  // always fits: no range check needed
            std::int32_t value = 0;
            for (const char digit : magnitude) value = value * 10 + (digit - '0');
            return DicEntry(number.starts_with('-') ? -value : value);
        }
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // An integer out of range falls through to the float test, so "2147483648" becomes a
        // FLOAT.
        if (error == std::errc() && end == number.data() + number.size()) return DicEntry(value);
    }
    if (IsFloatText(aText)) {
        const std::string_view number = WithoutPlus(aText);
        float value = 0.0f;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // A number outside the range of float, such as "1e99", also falls through and ends up as a
        // STRING.
        if (error == std::errc() && end == number.data() + number.size()) return DicEntry(value);
    }
    if (aText == "true" || aText == "True") return DicEntry(true);
    if (aText == "false" || aText == "False") return DicEntry(false);
    return DicEntry(std::string(aText));
}

std::string TextValues::FormatFloat(float aValue) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, aValue, std::chars_format::general, 7);
    std::string text(buffer, result.ptr);
    const std::size_t exponent = text.find('e');
    if (exponent != std::string::npos) text[exponent] = 'E';
    // Without a point, 2 would be written as "2" and read back as an INT. The ".0" goes in front
    // of an exponent: "1E-05" becomes "1.0E-05". The index found earlier still holds, because
    // replacing the "e" did not shift any text.
    if (text.find('.') == std::string::npos) {
        text.insert(exponent == std::string::npos ? text.size() : exponent, ".0");
    }
    return text;
}

bool TextValues::StringReadsBack(std::string_view aText) {
    constexpr auto npos = std::string_view::npos;
    // A leading "[" would open a list or a dictionary literal.
    if (aText.empty() || aText.front() == '[') return false;
    if (IsBlank(aText.front()) || IsBlank(aText.back())) return false;
    if (aText.find_first_of(",]\r\n") != npos) return false;
    if (aText.find("//") != npos || aText.find("_Begin") != npos) return false;
    // Text that looks like another type changes on the way back: the string "007" would return as
    // the INT 7.
    return EntryFromBaseValue(aText).type() == EntryType::STRING;
}

bool TextValues::KeyReadsBack(std::string_view aKey, bool aNested) {
    // Only nested keys end at ":", so "a:b" is a usable key at the top but not inside a literal.
    const std::string_view ends = aNested ? " \t,\r\n:" : " \t,\r\n";
    if (aKey.empty() || aKey.find_first_of(ends) != std::string_view::npos) return false;
    // This holds for nested keys too, because a literal is written on the line of its top-level
    // key and the reader searches that whole line.
    if (aKey.find("_Begin") != std::string_view::npos) return false;
    // At the top a key must not look like a comment, nor like the byte-order mark the reader skips.
    return aNested || (!aKey.starts_with("//") && !aKey.starts_with("\xEF\xBB\xBF"));
}

std::string TextValues::BaseValueText(const DicEntry& aEntry) {
    switch (aEntry.type()) {
        case EntryType::STRING: return aEntry.s();
        case EntryType::BOOL: return aEntry.b() ? "true" : "false";
        case EntryType::INT: return std::to_string(aEntry.i());
        case EntryType::FLOAT: return FormatFloat(aEntry.f());
        case EntryType::DICT:
        case EntryType::LIST: break;
    }
    throw DataError("Got uninitialized string");
}
