// Small pieces at the bottom of forms and intro steps:
//   CustomBottomButton: the standard button with the bottom bar's padding and label style;
//   CustomBottomContainerWithShadow: the 80-high bar in the card colour with a shadow above it;
//   activeButton(): the wide "Continue" pill of the intro (no tap handling: the caller wraps it);
//   chooseFromContact(): the "Choose from contacts" row of mobile forms, empty on large screens
//   where no contact book exists (no tap handling: the caller wraps it).
#pragma once

#include "app/custom_widgets/controls/custom_button_new.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>

class CustomBottomButton : public CustomButtonNew {
public:
    CustomBottomButton(std::function<void()> onTap, const QString& label, QWidget* parent = nullptr);
};

struct CardShadow;

class CustomBottomContainerWithShadow : public QWidget {
public:
    // Takes ownership of `content` (a padded row of buttons, as a rule).
    explicit CustomBottomContainerWithShadow(QWidget* content, QWidget* parent = nullptr);

    // The bar's own area (the widget keeps room above it for the shadow).
    QRect barRect() const;
    QColor fill() const;
    // The shadow above the bar: the default text colour at 20 %, 3 down, blur 6, spread 3.
    static CardShadow shadow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    fw::Subscription m_themeSub;
};

QWidget* activeButton(const QString& label, QWidget* parent = nullptr);

// `largeScreen`: a web or desktop build, which has no contact book.
QWidget* chooseFromContact(bool largeScreen, QWidget* parent = nullptr);
