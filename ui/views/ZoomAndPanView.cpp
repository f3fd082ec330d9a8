#include "ui/views/ZoomAndPanView.h"

#include <algorithm>

namespace
{
// The four-way arrow: drags here zoom up and down and pan sideways. (The framework's dragging
// hand is decoded from a GIF whose loader reads outside its tables.)
const juce::MouseCursor::StandardCursorType zoomAndPanCursor = juce::MouseCursor::UpDownLeftRightResizeCursor;
} // namespace

ZoomAndPanView::ZoomAndPanView()
{
    setMouseCursor(zoomAndPanCursor);
}

juce::Point<float> ZoomAndPanView::framePosition(const juce::MouseEvent& event) const
{
    return {event.position.x / static_cast<float>(getWidth()), event.position.y / static_cast<float>(getHeight())};
}

void ZoomAndPanView::mouseDown(const juce::MouseEvent& event)
{
    if (!event.mods.isLeftButtonDown() || getWidth() <= 0 || getHeight() <= 0)
        return;
    zooming = true;
    zoomStarted();
    setMouseCursor(juce::MouseCursor::NoCursor);
    pressScreenPosition = event.getScreenPosition().toFloat();
    lastMouse = mouse = framePosition(event);
    if (content != nullptr)
    {
        const auto width = static_cast<float>(getWidth());
        contentArea = {static_cast<float>(content->getX()) / width, 0.0f,
                       static_cast<float>(content->getWidth()) / width, 1.0f};
    }
    updateZoom();
}

void ZoomAndPanView::mouseDrag(const juce::MouseEvent& event)
{
    if (!zooming)
        return;
    mouse = framePosition(event);
    updateZoom();
}

void ZoomAndPanView::mouseUp(const juce::MouseEvent& event)
{
    if (!zooming)
        return;
    zooming = false;
    zoomEnded();
    // A vertical zoom drag leaves the pointer at the height of the press, so that zooming never
    // walks it off the frame. Only the system's own pointer is moved: a drag that did not come
    // from it (a remote desktop, an injected event) leaves it where it is.
    const auto released = event.getScreenPosition();
    if (auto pointer = event.source; pointer.isMouse() && juce::Desktop::getMousePosition().getDistanceFrom(released) <= 1)
        pointer.setScreenPosition({static_cast<float>(released.x), pressScreenPosition.y});
    setMouseCursor(zoomAndPanCursor);
}

void ZoomAndPanView::resized()
{
    updateZoom();
}

void ZoomAndPanView::updateZoom()
{
    const float a = contentArea.getX();
    const float e = std::max(contentArea.getWidth(), 1.0f);
    // Dragging up (b > 0) narrows the content, dragging down widens it.
    const float b = (lastMouse.y - mouse.y) * e * zoomSpeed;
    const float f = std::min(e - 1.0f, std::max(e - maxZoom, b));
    const float newWidth = std::clamp(e - f, 1.0f, std::max(maxZoom, 1.0f));
    // The content fraction under the previous pointer position stays under the pointer.
    const float r = (lastMouse.x - a) / e;
    const float shift = (mouse.x - lastMouse.x) + r * (e - newWidth);
    const float newOffset = a + std::min(std::max(shift, 1.0f - newWidth - a), -a);

    lastMouse = mouse;
    contentArea = {newOffset, 0.0f, newWidth, 1.0f};
    const auto width = static_cast<float>(getWidth());
    if (content != nullptr)
        content->setBounds(static_cast<int>(width * newOffset), 0, static_cast<int>(width * newWidth), getHeight());
    visibleRangeChanged(-newOffset / newWidth, (1.0f - newOffset) / newWidth, r);
}

void ZoomAndPanView::visibleRangeChanged(float, float, float) {}
