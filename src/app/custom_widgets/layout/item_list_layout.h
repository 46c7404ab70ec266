// The item bookkeeping every hand-written layout of the kit shares: a list of owned layout items
// in insertion order. A subclass places them (setGeometry) and measures them (sizeHint).
#pragma once

#include <QtWidgets/QLayout>

#include <vector>

class ItemListLayout : public QLayout {
public:
    using QLayout::QLayout;
    ~ItemListLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

protected:
    const std::vector<QLayoutItem*>& items() const { return m_items; }

private:
    std::vector<QLayoutItem*> m_items;
};
