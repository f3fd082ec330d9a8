#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The user's own folders (home, settings, documents), found as the framework finds them from
// HOME and ~/.config/user-dirs.dirs, which it reads as text. A home path or a folder list that is
// not UTF-8 (made in a Latin-1 locale, say) names folders no text can stand for, and a home path
// that does not start at the root ("~", "rel/home") names none the user meant: they are not used
// then, and the reason is said where the user's settings or presets are asked for. A home path
// from the root that climbs above it ("/../home/user") is used as the system resolves it, for the
// root's ".." is the root (the framework reads every path so). A folder list that is no file to
// read (a FIFO, a folder, larger than any list) is not read at all: the folders are then where
// the framework puts them without a list (~/Documents, ~/.config).
namespace UserFolders
{
// Why the user's folders cannot be used; none when they can.
std::optional<juce::String> problem();

// The framework's location of that type; an empty File when problem() says why not.
juce::File find(juce::File::SpecialLocationType type);
} // namespace UserFolders
