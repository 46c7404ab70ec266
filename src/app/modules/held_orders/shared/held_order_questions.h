// The two questions the held orders screen asks the cashier, behind a small interface so the
// controller includes no widgets and a test answers for the cashier. The program's own asks them
// in the kit's confirmation dialog (views/held_orders_view.h), registered by the held orders
// feature and handed to the controller by its binding.
#pragma once

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

class HeldOrderQuestions {
public:
    virtual ~HeldOrderQuestions() = default;
    // Before a delete: true to go on.
    virtual QCoro::Task<bool> confirmDelete(QString message) = 0;
    // What becomes of the till's sale in progress before a held order takes its place: true to
    // hold it first, false to discard it, none when the question was dismissed.
    virtual QCoro::Task<std::optional<bool>> holdOrDiscard(QString message) = 0;
};
