#pragma once

class Preset;

// Told by a row that its star was clicked; the preset's favourite flag has already changed.
class BrowserListBoxItemDelegate
{
public:
    virtual ~BrowserListBoxItemDelegate() = default;
    virtual void favouriteToggled(Preset* preset) = 0;
};
