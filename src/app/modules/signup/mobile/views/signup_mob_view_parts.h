// Small builders the mobile sign-up views share: scaled sizes, texts in the theme's colours
// (plain text, following a change of theme), links, the thin divider and the full-width button.
#pragma once

#include <QtCore/QString>
#include <QtCore/Qt>

#include <functional>

class CustomText;
class CustomButtonNew;
class QWidget;

namespace signupmob {

// A size in logical pixels through customSizeScaler, rounded.
int px(double size);

// Body text in the muted foreground colour, wrapped.
CustomText* bodyText(const QString& objectName, const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignLeading);
// A tappable text in the primary colour, semi-bold.
CustomText* linkText(const QString& objectName, const QString& text, std::function<void()> onTap, QWidget* parent);
// A one-pixel line in the theme's soft border colour.
QWidget* divider(QWidget* parent);
// The full-width primary button of a step.
CustomButtonNew* primaryButton(const QString& objectName, const QString& label, std::function<void()> onTap, QWidget* parent);

} // namespace signupmob
