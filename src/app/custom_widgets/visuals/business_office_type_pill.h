// The small pill that labels a business as the main branch or a branch of its organisation;
// nothing (a zero-size widget) for a business that is neither.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

struct Business;

class BusinessOfficeTypePill : public QWidget {
public:
    explicit BusinessOfficeTypePill(const Business& business, QWidget* parent = nullptr);

    // "Branch" for a branch; "Main Branch" for a head office or a business listed as one (no
    // organisation and no location code); nothing for any other.
    static std::optional<QString> labelFor(const Business& business);
    // A head office, or a business with neither code (it lists as the head office of itself).
    static bool isListingHeadOffice(const Business& business);

    const QString& label() const { return m_label; }
    // Green for a main branch, the brand colour for a branch.
    QColor color() const { return m_color; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QColor m_color;
};
