// The parts the customer's reservation screens are made of: the page frame (a bar with the back
// arrow and the title over its subtitle, the scrolling body, the footer), a titled card and a
// row of a label and its value.
#pragma once

#include <QtCore/QString>

#include <functional>

class QFrame;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace booking_parts {

struct Frame {
    QWidget* page = nullptr;
    QVBoxLayout* body = nullptr;
    QHBoxLayout* bar = nullptr; // the top bar: an action added here stands right of the title
    QVBoxLayout* footer = nullptr;
};

Frame frame(const QString& objectName, const QString& title, const QString& subtitle, std::function<void()> onBack,
            QWidget* parent);
// A label on the left and its value on the right ("—" for an empty value).
// `subtitle`, when given, stands in small type under the label.
QHBoxLayout* infoRow(const QString& label, const QString& value, QWidget* parent, const QString& name = {},
                     const QString& subtitle = {});
// A bordered card with its title (none when empty); `body` receives the card's column.
QFrame* infoCard(const QString& title, QWidget* parent, QVBoxLayout** body, const QString& name);
QString money(int64_t amount);
QString orDash(const QString& text);

} // namespace booking_parts
