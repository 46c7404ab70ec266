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

// A hand-written layout whose measuring and placing are one walk over its items, arrange(): the
// height for a width is the walk that only measures, setGeometry the walk that places. Its
// minimum is its largest shown item's minimum, within the margins.
class ArrangedLayout : public ItemListLayout {
public:
    using ItemListLayout::ItemListLayout;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

protected:
    // Lays the items out in `rect` (only measuring when `apply` is false); returns the height used.
    virtual int arrange(const QRect& rect, bool apply) const = 0;
};
