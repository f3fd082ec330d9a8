#pragma once

#include <string>

// A parameter identifier as a caption: a space before every upper-case letter but the first,
// then everything upper case ("DelayLinesOffset" gives "DELAY LINES OFFSET").
std::string makeDisplayTitle(const std::string& identifier);

// Byte-wise upper case by the C library's mapping; bytes outside ASCII stay as they are.
std::string toUpperCase(std::string text);
