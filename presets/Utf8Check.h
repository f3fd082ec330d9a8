#pragma once

#include <cstdint>
#include <string_view>

// Text from outside (documents, file names) is checked as characters before anything reads it.
namespace Utf8Check
{
// A Unicode scalar value other than zero: no surrogate, nothing above U+10FFFF.
bool isScalarValue(std::uint32_t codePoint);

// Shortest forms only, no surrogates, nothing above U+10FFFF, no zero byte: after this check
// every byte with a meaning in markup is a character of its own, and the framework's strings
// give back exactly these bytes.
bool isValid(std::string_view text);
} // namespace Utf8Check
