// What the three intro views share: the page that paints the theme's page background (and
// repaints when the theme changes), the column that keeps a phone's width on wide windows, and
// texts that follow the theme.
#pragma once

#include "app/theme/custom_font_style.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>

class CustomText;
class QScrollArea;
class QVBoxLayout;

class IntroPageBase : public QWidget {
public:
    explicit IntroPageBase(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Runs after the theme mode changed (the page has been asked to repaint already).
    virtual void themeChanged() {}

private:
    fw::Subscription m_themeSub;
};

namespace intro {

// Scaled units, rounded to whole pixels.
int units(qreal size);
// A plain, wrapping text in a style read anew on every theme change.
CustomText* text(const QString& objectName, const QString& value, std::function<TextStyle()> style, Qt::Alignment align,
                 QWidget* parent);
// A frameless, transparent vertical scroll area around `content`.
QScrollArea* scroller(QWidget* content, QWidget* parent);
// The widest an intro column grows on a large window, in units: the screens are drawn for phones.
constexpr qreal kColumnMaxWidth = 480;

} // namespace intro
