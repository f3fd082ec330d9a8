#pragma once

// Told that the user confirmed a delete (mode 0) or an overwrite (mode 1).
class ConfirmDialogDelegate
{
public:
    virtual ~ConfirmDialogDelegate() = default;
    virtual void confirmed(int mode) = 0;
};
