// The size scaling the table kit paints with: the program's (customSizeScaler) unless a factor is
// given, so screenshots and tests do not depend on the machine's scaling. Colours follow the
// theme's dark flag at each paint.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>

#include <optional>

namespace grid {

struct TableLook {
    std::optional<qreal> sizeFactor;

    qreal scaled(qreal size) const;
    bool isDark() const;
    QColor pick(QRgb light, QRgb dark) const;
    // The app font ("CustomFont") at the scaled pixel size and weight.
    QFont font(qreal size, int weight) const;
};

} // namespace grid
