// The rounded track a row of segments stands in (the business form's step chips and tabs): a
// thin border in the form's border colour on a light grey ground, a dark one in dark mode.
#pragma once

#include <QtCore/QtGlobal>

class QWidget;

namespace kit {

// `radius` in design units.
QWidget* segmentTrack(qreal radius, QWidget* parent = nullptr);

} // namespace kit
