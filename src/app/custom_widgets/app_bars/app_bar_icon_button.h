// A round tap area around one Material icon, for the top bars: the icon is tinted in a colour the
// caller reads from the palette at paint time (so it follows the theme), and a press shows a soft
// circular wash in the icon's colour.
#pragma once

#include "app/theme/material_icon.h"

#include <QtWidgets/QAbstractButton>

#include <functional>

class AppBarIconButton : public QAbstractButton {
public:
    // `iconSize` and `padding` are logical pixels, already scaled. The button is square:
    // iconSize + 2 x padding.
    AppBarIconButton(MaterialIcon icon, qreal iconSize, qreal padding, std::function<QColor()> tint,
                     QWidget* parent = nullptr);
    ~AppBarIconButton() override;

    QSize sizeHint() const override;
    QColor tint() const { return m_tint(); }
    MaterialIcon icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MaterialIcon m_icon;
    qreal m_iconSize;
    qreal m_padding;
    std::function<QColor()> m_tint;
    struct ThemeHook;
    std::unique_ptr<ThemeHook> m_theme;
};

// Material glyphs used by the bars and headers that the shared icon list does not name.
namespace appbaricons {
inline constexpr MaterialIcon arrowBack = static_cast<MaterialIcon>(0xe5c4);
inline constexpr MaterialIcon close = MaterialIcon::close;
inline constexpr MaterialIcon menu = static_cast<MaterialIcon>(0xe5d2);
inline constexpr MaterialIcon favorite = static_cast<MaterialIcon>(0xe87d);
inline constexpr MaterialIcon favoriteBorder = static_cast<MaterialIcon>(0xe87e);
inline constexpr MaterialIcon check = static_cast<MaterialIcon>(0xe5ca);
} // namespace appbaricons
