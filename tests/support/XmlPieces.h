#pragma once

#include <string>

// Pieces of hand-made XML text for documents at and beyond a reader's bounds.
namespace test_support
{
inline std::string repeated(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// " a0="1" a1="1" ...": count attributes of distinct names.
inline std::string attributes(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"1\"";
    return text;
}
} // namespace test_support
