#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

// The property-list shape shared by preset files and pack information: a root element whose
// first child is a dictionary of alternating "key" and value elements.
namespace PropertyList
{
// A preset is about 2 KB, a pack's information a few; the text of a preset with a hundred
// categories and every value at 17 digits stays under 16 KB.
inline constexpr std::size_t largestTextBytes = 256 * 1024;
// plist, dict, array, string: the format is flat; the margin is for values other tools write.
inline constexpr int deepestNesting = 16;
// A preset holds about thirty.
inline constexpr int mostElements = 4096;

// Null when the text is not a property list of the shape presets and pack information have, or
// is larger, deeper or longer than any of them (ShapedXml). Files are read through
// PresetFileReader, which ends here.
std::unique_ptr<juce::XmlElement> parseText(const juce::String& text);

// The text of an element's first child; empty when that child is not text.
juce::String textOf(const juce::XmlElement& element);

// Walks the dictionary's children in document order, whatever the root and dictionary are
// called. A "key" element becomes the current key before it is visited itself; every other
// element is visited as a value of the current key. The visitor answers false to stop.
using Visitor = std::function<bool(const juce::String& currentKey, const juce::XmlElement& element)>;
void walkDictionary(const juce::XmlElement* document, const Visitor& visit);

// A "plist" document with version "1.0" and an empty dictionary; dictionaryOf finds it again.
std::unique_ptr<juce::XmlElement> createDocument();
juce::XmlElement& dictionaryOf(juce::XmlElement& document);

// Appends an element with the given text, or an empty element when the text is empty.
juce::XmlElement& appendTextElement(juce::XmlElement& parent, const juce::String& tag, const juce::String& text);
void appendKey(juce::XmlElement& dictionary, const juce::String& key);

// Single precision in the general format with six significant digits: 0.5, 59, 1e+06, 1e-05.
juce::String formatReal(float value);

// The bytes a document is stored as: declaration, empty line, two-space indents, CR LF.
juce::String toDocumentText(const juce::XmlElement& document);
} // namespace PropertyList
