#pragma once

#include <iostream>
#include <string_view>

// What every command-line tool here does with its arguments: --help or -h, anywhere, asks for
// the usage, and an argument that starts with "-" is an option, never a file name or a value.
namespace CommandLine
{
inline bool isOption(std::string_view argument)
{
    return argument.starts_with('-');
}

// Prints the usage on standard output when an argument asks for it, and says so.
inline bool answersUsageRequest(int argc, char* argv[], std::string_view usage)
{
    for (int i = 1; i < argc; ++i)
        if (const std::string_view argument(argv[i]); argument == "--help" || argument == "-h")
        {
            std::cout << usage;
            return true;
        }
    return false;
}

// Says what is wrong with the command line, then the usage, on the error stream; returns the
// exit status of a refused command line.
inline int refuse(std::string_view tool, std::string_view problem, std::string_view usage)
{
    std::cerr << tool << ": " << problem << "\n" << usage;
    return 2;
}
} // namespace CommandLine
