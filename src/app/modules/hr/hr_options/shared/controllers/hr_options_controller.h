// The phone's way into staff administration: a card to the HR dashboard and one tile per HR
// screen (attendance, team, leave, payroll, shifts). The menu checks no rights of its own, each
// screen it opens does; it carries the business it was given to each of them and back.
#pragma once

#include "app/models/business.h"
#include "framework/controller.h"
#include "framework/route_context.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <any>
#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

struct CustomAllocationItem {
    QString id; // selects the route, whatever the tile's place in the list
    QString icon;
    QString title;
    QString description;

    friend bool operator==(const CustomAllocationItem&, const CustomAllocationItem&) = default;
};

struct HrOptionsPorts {
    // Opens a route with its arguments and completes with what it handed back when it closed.
    std::function<QCoro::Task<std::any>(QString route, fw::ArgMap arguments)> open;
    // Opens a route without waiting for it.
    std::function<void(QString route, fw::ArgMap arguments)> show;
};

class HrOptionsController : public fw::Controller {
public:
    // `arguments` as the route was opened: an ArgMap that may hold "business".
    HrOptionsController(std::any arguments, HrOptionsPorts ports);

    fw::Rx<std::vector<CustomAllocationItem>> options;

    const Business& business() const { return m_business; }

    // The five options in the order the menu lists them.
    static const std::vector<CustomAllocationItem>& allOptions();
    // The route of an option id; empty for an id the menu does not know.
    static QString routeOf(const QString& id);

    QCoro::Task<void> onSelectedOption(CustomAllocationItem item);
    void openDashboard();
    // What the menu hands back when it closes: the business it holds now.
    std::any backResult() const;

protected:
    void onReady() override;

private:
    fw::ArgMap withBusiness() const;

    std::any m_arguments;
    HrOptionsPorts m_ports;
    Business m_business;
};
