#pragma once

// How a control-editor panel closes the overlay it sits in.
class ControlEditorParameterDelegate
{
public:
    virtual ~ControlEditorParameterDelegate() = default;
    virtual void close() = 0;
};
