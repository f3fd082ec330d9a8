#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace test_support
{
// Text as the framework holds what it reads from outside (a name a folder lists, a path a drop
// hands over): the bytes as they are, however ill-formed. String::fromUTF8 asserts that its bytes
// are well-formed, which outside text need not be; a name holds no zero byte.
inline juce::String textAsReadFromOutside(const std::string& bytes)
{
    return juce::String(juce::CharPointer_UTF8(bytes.c_str()));
}
} // namespace test_support
