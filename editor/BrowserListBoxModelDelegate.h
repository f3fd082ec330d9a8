#pragma once

class BrowserListBoxModel;
class PresetObject;

// Told what the user did in one of the browser's lists.
class BrowserListBoxModelDelegate
{
public:
    virtual ~BrowserListBoxModelDelegate() = default;
    virtual void rowSelected(BrowserListBoxModel* model, PresetObject* item, int row) = 0;
    // A favourite star was clicked in one of the rows.
    virtual void favouriteToggled() = 0;
};
