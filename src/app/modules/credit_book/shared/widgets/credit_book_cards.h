// The cards of one credit summary that the desktop panel and the phone's summary screen both
// show: its settlements and its part-paid orders, each under a month caption at every change of
// month, and the kit's empty view when there are none. Object names "creditSettlement_<i>" and
// "creditOrder_<serial number>". And how the book's screens show an amount.
#pragma once

#include <QtCore/QString>

#include <cstdint>

class CreditBookController;
class QVBoxLayout;
class QWidget;

namespace credit_book {

// An amount as every screen of the book shows it: with the shop's currency.
QString amountText(int64_t value);

// Newest first on the desktop; the phone draws them oldest first.
void settlementCards(const CreditBookController& c, QVBoxLayout* into, QWidget* holder, bool oldestFirst = false);
// A tap on an order opens it (CreditBookController::fetchInvoiceDetails).
void orderCards(CreditBookController& c, QVBoxLayout* into, QWidget* holder);

} // namespace credit_book
