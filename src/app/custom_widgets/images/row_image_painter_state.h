// What a RowImagePainter shares with its loads in flight: the view to repaint and the references
// it is loading or could not show. Only the painter and code that checks it include this.
#pragma once

#include "app/custom_widgets/images/row_image_painter.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

struct RowImagePainter::State {
    QPointer<QWidget> viewport;
    QSize decodeSize;
    QSet<QString> pending;
    QSet<QString> failed;
    RowImagePainter::Look look;
};
