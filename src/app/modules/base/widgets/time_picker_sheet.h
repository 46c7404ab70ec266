// The time picker: hour and minute fields with "Cancel" and "OK", in the light or dark look in
// force when it opens (a mode change while it is open does not restyle it). "OK" closes it with
// the chosen QTime; "Cancel", Escape or a tap outside close it with nothing.
#pragma once

#include "framework/route_context.h"

#include <QtCore/QTime>
#include <QtWidgets/QFrame>

class QSpinBox;

class TimePickerSheet : public QFrame {
public:
    TimePickerSheet(const fw::RouteContext& ctx, QTime initial, bool dark);

    static fw::DialogHandle open(QTime initial);

private:
    QSpinBox* m_hour = nullptr;
    QSpinBox* m_minute = nullptr;
};
