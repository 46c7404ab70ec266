// A part of a phone screen drawn again from its fill whenever one of the values it shows
// changes, so every part reads the controller afresh and nothing is kept twice.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class QVBoxLayout;

class PosMobSection : public QWidget {
public:
    using Fill = std::function<void(QVBoxLayout*)>;
    PosMobSection(const QString& name, Fill fill, qreal designSpacing = 8, QWidget* parent = nullptr);

    // Drops what the section shows and fills it again; the control the cashier was on keeps the
    // focus when the new one has its name.
    void redraw();

private:
    Fill m_fill;
    QVBoxLayout* m_box = nullptr;
};
