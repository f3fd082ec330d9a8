/*
 * Turns identifiers into captions, with bytes upper-cased through the C library's mapping.
 */
#include "ui/framework/containers/DisplayTitle.h"

#include <cctype>

std::string toUpperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string makeDisplayTitle(const std::string& identifier)
{
    std::string spaced;
    for (std::size_t i = 0; i < identifier.size(); ++i)
    {
        // Skipping index 0 avoids a leading space; consecutive capitals each get one, so "ABC"
        // gives "A B C".
        if (i > 0 && std::isupper(static_cast<unsigned char>(identifier[i])))
            spaced += ' ';
        spaced += identifier[i];
    }
    return toUpperCase(spaced);
}
