#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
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

// The bytes as the framework's text when they are valid (above); none otherwise. Names from
// outside (a folder's listing) become text only here: the framework's string made from bytes that
// are not UTF-8 sizes its buffer by the characters it decodes, then copies the bytes, and a stray
// continuation byte or an overlong form (read as a shorter character, or as the end) makes the
// copy run past the buffer.
std::optional<juce::String> toText(std::string_view bytes);
} // namespace Utf8Check
