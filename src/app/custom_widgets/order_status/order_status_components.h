// The status components of an order: the coloured status pill, the chips of the change-status
// dialog (radio options in two columns, assignment options in one) and the quick action bar that
// stands in for the "Change Status" button. They hold no state: each is built from what its owner
// passes and hands every tap back through a callback.
#pragma once

#include "app/core/config/order_status_options.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>
#include <vector>

struct Order;
struct StatusConfig;
class QGridLayout;

struct OrderStatusActionStyle {
    char16_t icon = 0xea18; // sync_alt
    static OrderStatusActionStyle forOption(const OrderStatusOption& option);
};

// The coloured badge of a status: the configuration's colours and label when given, else the
// explicit ones, resolved for dark mode.
class OrderStatusPill : public QWidget {
public:
    OrderStatusPill(const std::optional<StatusConfig>& config, QColor background, std::optional<QColor> dot, QColor text,
                    QString label, bool compact = false, QWidget* parent = nullptr);
    QString label() const { return m_label; }
    QColor fill() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_background;
    std::optional<QColor> m_dot;
    QColor m_text;
    QString m_label;
    bool m_compact;
};

// Options cut into rows of `columns` (1 or 2) equal chips; the chip whose target is `selected`
// is highlighted. Object names: "statusChip_<changeStatusTo>".
class OrderStatusActionChipGroup : public QWidget {
public:
    OrderStatusActionChipGroup(std::vector<OrderStatusOption> options, QString selected, int columns,
                               std::function<void(const OrderStatusOption&)> onSelected, QWidget* parent = nullptr);
    static int clampedColumns(int columns) { return columns < 1 ? 1 : (columns > 2 ? 2 : columns); }
};

// The body of the change-status dialog: the radio options that apply to the order (two columns)
// and, under "Assign Order", the assignment options it may use (one column) with the footer.
class ChangeStatusDialogChipSections : public QWidget {
public:
    using Holds = std::function<bool(const QString& taskId)>;
    ChangeStatusDialogChipSections(const std::vector<OrderStatusOption>& radio, const std::vector<OrderStatusOption>& assignment,
                                   const Order& order, const QString& selected, const Holds& holds,
                                   std::function<void(const OrderStatusOption&)> onRadio,
                                   std::function<void(const OrderStatusOption&)> onAssignment, QWidget* footer,
                                   QWidget* parent = nullptr);
    static std::vector<OrderStatusOption> visibleRadio(const std::vector<OrderStatusOption>& radio, const Order& order);
    static std::vector<OrderStatusOption> visibleAssignment(const std::vector<OrderStatusOption>& assignment, const Order& order,
                                                            const Holds& holds);
};

// One button per option in a row, sharing its width; the last one filled in the primary colour.
// When the buttons do not all fit whole on one row ("Assign to Another Preparing Person" in a
// narrow panel) they stand one above the other, each the bar's width. Object names:
// "quickAction_<changeStatusTo>".
class OrderStatusQuickActionsBar : public QWidget {
public:
    OrderStatusQuickActionsBar(std::vector<OrderStatusOption> options, std::function<void(const OrderStatusOption&)> onSelected,
                               QWidget* parent = nullptr);
    // The buttons per row now: all of them, or 1.
    int columns() const { return m_columns; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int columnsFor(int width) const;
    void arrange(int columns);

    std::vector<QWidget*> m_buttons;
    QGridLayout* m_grid = nullptr;
    int m_columns = 0;
};
