// A round tap area around one Material icon or one bundled one-colour picture, for the top bars:
// the icon is tinted in a colour the caller reads from the palette at paint time (so it follows the
// theme), and a press shows a soft circular wash in the icon's colour.
#pragma once

#include "app/theme/material_icon.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QToolButton>

#include <QtCore/QString>

#include <functional>
#include <memory>

class AppBarIconButton : public QAbstractButton {
public:
    // `iconSize` and `padding` are logical pixels, already scaled. The button is square:
    // iconSize + 2 x padding.
    AppBarIconButton(MaterialIcon icon, qreal iconSize, qreal padding, std::function<QColor()> tint,
                     QWidget* parent = nullptr);
    // The same with a bundled picture (a resource path such as ":/assets/…/x.svg"): its shape is
    // kept and every drawn pixel takes the tint.
    AppBarIconButton(const QString& picture, qreal iconSize, qreal padding, std::function<QColor()> tint,
                     QWidget* parent = nullptr);
    ~AppBarIconButton() override;

    QSize sizeHint() const override;
    // The soft circle drawn while the button is held down; on unless a bar's own look has none.
    void setPressWash(bool on) { m_pressWash = on; }
    QColor tint() const { return m_tint(); }
    MaterialIcon icon() const { return m_icon; }
    // The picture drawn, or empty when the button draws a Material icon.
    const QString& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MaterialIcon m_icon{};
    QString m_picture;
    qreal m_iconSize;
    bool m_pressWash = true;
    qreal m_padding;
    std::function<QColor()> m_tint;
    struct ThemeHook;
    std::unique_ptr<ThemeHook> m_theme;
};

// An action of a bar drawn as its icon and label side by side in the primary colour (Save Demand);
// disabled, both are drawn in `muted` at 45 % and take no tap.
QToolButton* appBarLabelledAction(MaterialIcon icon, const QString& label, const QString& objectName, const QColor& muted,
                                  QWidget* parent = nullptr);

// Material glyphs used by the bars and headers that the shared icon list does not name, and the
// bundled pictures of the bars' back and close buttons.
namespace appbaricons {
inline const QString backPicture = QStringLiteral(":/assets/common/svgs/ic_toolbar_back.svg");
inline const QString closePicture = QStringLiteral(":/assets/common/svgs/ic_cross_button.svg");
inline constexpr MaterialIcon arrowBack = static_cast<MaterialIcon>(0xe5c4);
inline constexpr MaterialIcon menu = static_cast<MaterialIcon>(0xe5d2);
inline constexpr MaterialIcon favorite = static_cast<MaterialIcon>(0xe87d);
inline constexpr MaterialIcon favoriteBorder = static_cast<MaterialIcon>(0xe87e);
inline constexpr MaterialIcon check = static_cast<MaterialIcon>(0xe5ca);
} // namespace appbaricons
