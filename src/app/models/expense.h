// One business expense, with the dashboard chart and growth-card builders over expenses.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

#include <optional>
#include <vector>

struct Expense {
    static constexpr int64_t kNoAmount = -1;

    QString id;
    QDateTime createdDate;
    QDateTime postedDate;
    std::optional<QDateTime> paidDate;
    QString businessId;
    QString name;
    QString notes;
    QString status; // "pending" or "paid"
    QString paymentMethod;
    int64_t amount = kNoAmount; // whole currency units; -1: none entered
    QStringList imageUrls;
    QString categoryCode;

    static Expense empty();
    static Expense fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;

    bool hasAmount() const { return amount != kNoAmount; }

    // As the waste builders; an expense without an amount is left out of bars and totals.
    static jsonio::Object prepareGraphDataForExpense(const std::vector<Expense>& list, const QTimeZone& zone);
    // The "Total Expense" card: the period strictly between start and end against the one of the
    // same length before it.
    static jsonio::Object calculateExpenseGrowth(const QDateTime& end, const std::vector<Expense>& list, const QDateTime& start);
};
