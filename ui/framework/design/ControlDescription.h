#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>
#include <vector>

class UIContainer;

// How a design shows one parameter: the container kind, its caption and the kind's own
// settings. A copyable value; the editor copies it before use.
struct ControlDescription
{
    ControlDescription() = default;
    ControlDescription(std::string titleText, int containerKind, std::vector<int> extraParameterIndices = {},
                       std::vector<std::string> optionNames = {}, std::vector<bool> connectorFlags = {false, false},
                       std::vector<float> kindValues = {})
        : title(std::move(titleText)), kind(containerKind), extraParameters(std::move(extraParameterIndices)),
          options(std::move(optionNames)), connectors(std::move(connectorFlags)), values(std::move(kindValues))
    {
    }

    friend bool operator==(const ControlDescription&, const ControlDescription&) = default;

    // May be empty: the container then shows no caption.
    std::string title;
    // A container kind 0..32; -1 shows no control for the parameter.
    int kind = -1;
    // Further parameter indices the container binds (the Y axis of a pad and similar).
    std::vector<int> extraParameters;
    std::vector<std::string> options;
    // Connector ticks at the left and right edge.
    std::vector<bool> connectors{false, false};
    std::vector<float> values;
    // The colour of the section that holds the control, written when the container is placed.
    juce::Colour colour{0xff000000};
    // A container the design made itself; not owned here (the editor takes it).
    UIContainer* container = nullptr;
};
