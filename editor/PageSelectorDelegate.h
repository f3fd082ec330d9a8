#pragma once

// Where the page selector reports the page the user picked.
class PageSelectorDelegate
{
public:
    virtual ~PageSelectorDelegate() = default;
    // Counted from 0 in page order; reported again when the page shown is clicked.
    virtual void pageSelected(int page) = 0;
};
