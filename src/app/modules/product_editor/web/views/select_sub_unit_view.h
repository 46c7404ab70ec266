// The unit picker's screen: "All" and one tab per unit, a search on the sub-units' names, one row
// per sub-unit with its radio mark; and its opener.
#pragma once

#include "app/models/unit.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

class SelectSubUnitController;

namespace fw {
class Navigator;
}

class SelectSubUnitView : public QWidget {
public:
    explicit SelectSubUnitView(std::shared_ptr<SelectSubUnitController> controller, QWidget* parent = nullptr);
    ~SelectSubUnitView() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// Opens the picker as a dialog over `navigator` on the configured units, marked on the current
// choice; the picked unit and sub-unit, or none when it was closed without a choice.
QCoro::Task<std::optional<std::pair<Unit, SubUnit>>> openSelectSubUnitDialog(fw::Navigator& navigator, QString unitId,
                                                                             QString subUnitId);
