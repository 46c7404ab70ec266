// The picture gallery of the product pop-up: a large frame with the current picture and its
// position, arrows while the pointer is over the frame, thumbnails and page dots below it; the
// business type's placeholder picture and "No image available" when there is no picture.
//
// On the phone it is a carousel: it moves on to the next picture every 3 seconds of the program's
// clock, from the last back to the first, and a tap on the picture opens the pictures full screen
// in the image viewer at the one tapped.
//
// Pictures load lazily through the shared image cache: only from https (or inline data and our
// own resources), bounded in bytes and decoded at the frame's size; one that cannot be loaded
// shows the broken-image mark and the gallery goes on working.
#pragma once

#include "framework/clock.h"
#include "framework/controller_view.h"
#include "framework/subscription.h"

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <memory>

class ProductDetailPosMobController;
class QLabel;
class QHBoxLayout;
class QStackedLayout;
class QToolButton;

class PosWebImageGallery : public fw::ControllerView<ProductDetailPosMobController> {
public:
    explicit PosWebImageGallery(std::shared_ptr<ProductDetailPosMobController> controller, const QString& businessType,
                                QWidget* parent = nullptr);
    ~PosWebImageGallery() override;

    // The pictures shown (non-blank addresses, in order) and the position in the frame.
    const QStringList& pictures() const { return m_pictures; }
    int shownIndex() const;
    void step(int delta);
    void selectIndex(int index);
    static constexpr fw::Millis kCarouselStep{3000};
    // A change of picture cross-fades over this span of the program's clock.
    static constexpr fw::Millis kCrossFade{280};
    // An arrow fades in or out over this span as the pointer enters or leaves the frame.
    static constexpr fw::Millis kArrowFade{180};
    // The shown thumbnail's border and glow, and the shown dot's width and colour, change over
    // this span as the shown picture changes.
    static constexpr fw::Millis kMarkChange{200};
    // How far thumbnail or dot `index` is in its shown look: 0 not shown, 1 shown.
    qreal thumbnailMark(int index) const;
    qreal dotMark(int index) const;
    // The phone's carousel (see above); off on a large screen.
    void setCarousel(bool on);
    bool isCarousel() const { return m_carousel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void showPicture();
    void placeOverlays();
    void stepFade();
    void showArrow(QToolButton* arrow, bool shown);
    void stepArrows();
    void endFade();

    QString m_businessType;
    QStringList m_pictures;
    int m_index = 0;
    bool m_hovering = false;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_hero = nullptr;
    QWidget* m_picture = nullptr;
    QLabel* m_counter = nullptr;
    QLabel* m_emptyText = nullptr;
    QWidget* m_placeholder = nullptr; // the business's picture while the product has none
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QWidget* m_strip = nullptr;
    QHBoxLayout* m_thumbs = nullptr;
    QWidget* m_dots = nullptr;
    bool m_carousel = false;
    bool m_marksPlaced = false;
    bool m_pressedOnPicture = false;
    fw::Timer m_advance;
    // The picture fading out while the new one fades in, and when the fade began.
    QWidget* m_outgoing = nullptr;
    fw::Millis m_fadeStart{0};
    fw::Timer m_fade;
    fw::Timer m_fadeEnd; // the fade ends on its last millisecond, not on the next frame after it
    struct ArrowFade {
        double from = 0;
        double to = 0;
        fw::Millis start{0};
    };
    ArrowFade m_previousFade;
    ArrowFade m_nextFade;
    fw::Timer m_arrowFrames;
};
