// What the page frames of screen_layout_widgets.h share across their files
// (screen_layout_widgets*.cpp): the card's measures, the icons they draw, scaled sizes, fonts and
// colours, labels of plain text, the card's soft shadow, and following the dark-mode setting.
#pragma once

#include "app/custom_widgets/layout/auth_screen_theme.h"
#include "app/theme/material_icon.h"
#include "framework/rx.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <functional>

class QLabel;
class QPainter;
class QRectF;
class QWidget;

namespace screenlayout {

constexpr qreal kCardMaxWidth = 460;
constexpr qreal kCardRadius = 28;
constexpr int kEntranceMs = 550;

// Material icon font code points these frames draw.
constexpr auto kIconLanguage = static_cast<MaterialIcon>(0xe894);
constexpr auto kIconArrowDown = static_cast<MaterialIcon>(0xe313);
constexpr auto kIconBack = static_cast<MaterialIcon>(0xe2ea); // rounded back arrow
constexpr auto kIconShield = static_cast<MaterialIcon>(0xe9e0);

// A size of the design, scaled as the program's texts are.
qreal s(qreal size);
QFont interFont(qreal pixelSize, int weight);
QColor mutedGrey(const AuthScreenTheme& theme);
QString colorCss(const QColor& color);
void setLabelColor(QLabel* label, const QColor& color);
QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent);
// Paints a soft shadow of a rounded rectangle: rings growing outwards with falling opacity.
void paintSoftShadow(QPainter& p, const QRectF& body, qreal radius, const AuthShadow& shadow);
// Runs `fn` on every change of the dark-mode setting for the life of `owner`.
void followDarkMode(QWidget* owner, const fw::Rx<bool>& darkMode, std::function<void()> fn);

} // namespace screenlayout
