// The full-screen viewer of one picture or a set of them, at the one tapped; a set pages on by
// itself every three seconds while the viewer is on top and nobody holds it, and wraps round at
// either end.
#pragma once

#include "framework/clock.h"
#include "framework/controller.h"
#include "framework/rx.h"

#include <QtCore/QStringList>

#include <any>

class ImageViewerMobController : public fw::Controller {
public:
    static constexpr fw::Millis kAdvance{3000};

    // The arguments {"IMAGE_VIEWER_URLS", "IMAGE_VIEWER_INITIAL_INDEX"}; none or an empty list
    // gives one empty address ("No image"); the index is held within the list.
    explicit ImageViewerMobController(const std::any& arguments);

    fw::Rx<QStringList> imageUrls;
    fw::Rx<int> currentIndex{0};

    bool hasMultipleImages() const { return imageUrls.value().size() > 1; }
    void onPageChanged(int index);
    // One page on or back, round at the ends.
    void step(int by);
    // The automatic advance runs only while `onTop` says the viewer is the top route, and not
    // while a finger (the mouse button) holds the pictures.
    void startAdvance(std::function<bool()> onTop);
    void setHeld(bool held) { m_held = held; }
    bool isHeld() const { return m_held; }
    void onBack();

protected:
    void onClose() override;

private:
    fw::Timer m_advance;
    bool m_held = false;
};
