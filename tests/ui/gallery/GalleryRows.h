#pragma once

#include "GalleryProcessor.h"
#include "ui/framework/containers/UIContainer.h"

#include <string>
#include <vector>

namespace gallery
{
// A control's place on a gallery page, in gallery units (a knob is one by one).
struct GalleryCell
{
    float columns = 1.0f;
    float rows = 1.0f;
};

// What a product sets on a built control beyond its description (the data a display shows).
using GalleryTouch = void (*)(UIContainer& container, GalleryProcessor& processor);

// One control of the gallery: the control description of a kind, by parameter identifiers.
struct GalleryKind
{
    int kind = -1;
    std::string title;
    std::string parameter;
    std::vector<std::string> extras;
    std::vector<std::string> options;
    std::vector<float> values;
    GalleryCell cell;
    GalleryTouch touch = nullptr;
};

// The kinds of one gallery page; the page is written to kinds-<slug>.png.
struct GalleryGroup
{
    std::string title;
    std::string slug;
    std::vector<GalleryKind> kinds;
};

// The made-up effect's parameters, in index order.
std::vector<GalleryParameter> galleryParameters();
// Every page of the gallery; a group without kinds gives no page.
std::vector<GalleryGroup> galleryGroups();
} // namespace gallery
