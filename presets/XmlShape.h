#pragma once

#include <juce_core/juce_core.h>

// A check, in one pass and without recursion, that a text is a document the framework's XML
// parser can take without risk: its parser descends one call per element level and expands
// entities the document declares itself, so a deeply nested or self-referring file would
// exhaust the stack of whatever thread reads it.
namespace XmlShape
{
// Entity references inside one quoted value: the parser appends each to the value at a cost that
// grows with the value's length.
inline constexpr int maxEntitiesPerValue = 4096;

// True for one well-formed element (after an optional declaration, comments, processing
// instructions and a document type line) nested at most deepestLevel elements deep, whose
// entity references are only the five predefined ones and character references, at most
// maxEntitiesPerValue of them in one quoted value.
bool isWellFormedWithin(const juce::String& text, int deepestLevel);
} // namespace XmlShape
