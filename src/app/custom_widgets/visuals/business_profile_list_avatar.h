// The square avatar of a business or a person in the profile and business lists: a rounded frame
// (tinted when selected) holding the picture, or a storefront / person icon when there is no
// picture or it cannot be shown.
#pragma once

#include "app/theme/material_icon.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

class CachedNetworkImageCustomer;

class BusinessProfileListAvatar : public QWidget {
public:
    // `size` in logical pixels, used as given; the corner radius and icon sizes are scaled.
    BusinessProfileListAvatar(qreal size, const QString& imageAddress, bool isBusiness, bool selected, QWidget* parent = nullptr);

    bool hasPicture() const { return m_picture != nullptr; }
    // The picture inside the frame (null without an address).
    CachedNetworkImageCustomer* picture() const { return m_picture; }
    MaterialIcon fallbackIcon() const { return m_business ? MaterialIcon::storefront : MaterialIcon::personOutline; }
    QColor frameFill() const;
    QColor frameBorder() const;
    bool isSelected() const { return m_selected; }
    // Redraws the frame for a new selection (the picture stays).
    void setSelected(bool selected);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_size;
    bool m_business;
    bool m_selected;
    CachedNetworkImageCustomer* m_picture = nullptr;
    fw::Subscription m_theme;
};
