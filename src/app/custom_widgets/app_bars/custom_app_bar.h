// The two top bars a screen puts in its app-bar slot.
//
// CustomAppBarCustom: the standard bar. An optional back button, a one-line title with an
// optional description of up to two lines, and an optional strip of actions at the right that
// scrolls sideways when it does not fit. 60 high (90 with a description), scaled.
//
// CustomAppBarForPopup: the bar of a screen shown as a pop-up. A title at the left and a close
// button at the right, on the card surface (or a given colour), with a soft shadow or, in flat
// style, a one-pixel bottom line. 70 high, scaled.
//
// Both only report through the back or close action: leaving the route or closing the pop-up is
// the caller's job. Both follow the theme live.
#pragma once

#include "framework/subscription.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>
#include <vector>

class AppBarIconButton;
class CustomText;
class QGraphicsDropShadowEffect;
class QScrollArea;

struct CustomAppBarOptions {
    // The back button's look: an arrow, or a cross for a top-level screen that closes.
    enum class BackGlyph { Arrow, Close };
    QString description; // a description of blanks only still counts as present
    bool showBackButton = true;
    BackGlyph backGlyph = BackGlyph::Arrow;
    bool addActionButtonsPadding = true;
    // The brand-coloured bar of the customer's account screens: the title, description and back
    // button turn white over it.
    bool primary = false;
    // The title (and description) centred over the bar's whole width, as a screen without actions
    // may ask; the back button keeps its place at the left.
    bool centreTitle = false;
    std::vector<QWidget*> actions; // taken over by the bar
};

class CustomAppBarCustom : public QWidget {
public:
    // `onBack` may be empty: the back button then shows and does nothing.
    CustomAppBarCustom(std::function<void()> onBack, const QString& title, CustomAppBarOptions options = {},
                       QWidget* parent = nullptr);
    ~CustomAppBarCustom() override;

    // The height the bar asks for: 90 (scaled) with a description, 60 (scaled) without.
    qreal preferredHeight() const;
    QSize sizeHint() const override;

    // Parts, for the screens and tests that look inside: absent ones are null.
    AppBarIconButton* backButton() const { return m_back; }
    CustomText* titleText() const { return m_title; }
    CustomText* descriptionText() const { return m_description; }
    QScrollArea* actionStrip() const { return m_actions; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> m_onBack;
    bool m_hasDescription;
    bool m_primary;
    AppBarIconButton* m_back = nullptr;
    CustomText* m_title = nullptr;
    CustomText* m_description = nullptr;
    QScrollArea* m_actions = nullptr;
    fw::Subscription m_themeSub;
};

struct CustomAppBarForPopupOptions {
    std::optional<QColor> backgroundColor; // the palette's card surface, live, when absent
    bool flatStyle = false;
};

class CustomAppBarForPopup : public QWidget {
public:
    CustomAppBarForPopup(std::function<void()> onClose, const QString& title, CustomAppBarForPopupOptions options = {},
                         QWidget* parent = nullptr);
    ~CustomAppBarForPopup() override;

    qreal preferredHeight() const;
    QSize sizeHint() const override;

    QColor backgroundColor() const;
    AppBarIconButton* closeButton() const { return m_close; }
    CustomText* titleText() const { return m_title; }
    // The shadow under a bar that is not flat (null in flat style).
    QGraphicsDropShadowEffect* shadow() const { return m_shadow; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyTheme();

    std::function<void()> m_onClose;
    CustomAppBarForPopupOptions m_options;
    AppBarIconButton* m_close = nullptr;
    CustomText* m_title = nullptr;
    QGraphicsDropShadowEffect* m_shadow = nullptr;
    fw::Subscription m_themeSub;
};
