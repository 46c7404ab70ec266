// The page of the mobile account screens (sign-in's phone screens, the sign-up steps). Top to
// bottom: a dark translucent header across the full width with rounded lower corners, holding the
// dashboard logo and, in a row, the title above the description on the left and the side picture
// on the right; a round back button over the header's top left that runs the back action; below
// the header the screen's content in a scrolling area. The page keeps no state: the back button
// follows the observable flag it is given (always shown without one). The title and description
// are the caller's widgets, so each screen family keeps its own wrapping rules; what else differs
// (object names, a fixed header height, padding around the content) is in the options.
#pragma once

#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>

class QAbstractButton;
class QScrollArea;

class MobileAccountPageLayout : public QWidget {
public:
    struct Names {
        QString page, header, logo, sidePicture, backButton, body;
        QString bodyHolder; // when set, the content sits padded in a holder of this name
    };
    struct Options {
        Names names;
        qreal headerHeight = 0; // in the kit's scaled units; 0: as tall as the header's contents
        // When given, the back button shows only while it holds; it must outlive the page.
        const fw::Rx<bool>* showBackButton = nullptr;
    };

    MobileAccountPageLayout(QWidget* title, QWidget* description, QWidget* content, std::function<void()> onBack,
                            const Options& options, QWidget* parent = nullptr);

    QWidget* header() const { return m_header; }
    QWidget* title() const { return m_title; }
    QWidget* description() const { return m_description; }
    QAbstractButton* backButton() const { return m_back; }
    QScrollArea* bodyArea() const { return m_scroll; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeBackButton();

    QWidget* m_header = nullptr;
    QWidget* m_title = nullptr;
    QWidget* m_description = nullptr;
    QAbstractButton* m_back = nullptr;
    QScrollArea* m_scroll = nullptr;
    fw::SubscriptionBag m_bindings;
};
