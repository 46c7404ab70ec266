// The product list's grid mode: one virtualised view whose cards are painted by a delegate, so
// a catalogue of any size builds a screenful of painting work and no widget per product. Section
// headings are items of the same model as wide as the view, so each starts a new row.
#pragma once

#include "app/modules/products_listing/shared/controllers/product_listing_rules.h"

#include <QtCore/QAbstractListModel>
#include <QtWidgets/QListView>
#include <QtWidgets/QStyledItemDelegate>

#include "framework/clock.h"

#include <memory>

#include <functional>
#include <vector>

class ProductCardModel : public QAbstractListModel {
public:
    enum Role {
        IsHeaderRole = Qt::UserRole + 1,
        ProductIdRole,
        CategoryRole,
        TypeRole,
        AvailableRole,
        DescriptionRole,
        ImageRole,
        // The row after the last card that holds the view's footer widget: its height (none: not it).
        FooterHeightRole
    };

    using QAbstractListModel::QAbstractListModel;
    // `records` are the list the groups' positions name; they must outlive the next setGroups.
    void setGroups(std::vector<CategoryGroup> groups, const std::vector<ViewProduct>* records);
    // A last row `height` high for the view's footer (below 0: none).
    void setFooterHeight(int height);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Item {
        bool header = false;
        QString title;
        const ViewProduct* product = nullptr;
    };
    std::vector<CategoryGroup> m_groups;
    std::vector<Item> m_items;
    int m_footerHeight = -1;
};

class ProductCardDelegate : public QStyledItemDelegate {
public:
    static constexpr QSize kCard{236, 132};
    explicit ProductCardDelegate(QListView* view);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QListView* m_view;
};

class RowImagePainter;

// The phone's card: two to a row, the product's picture on top (a spinner while it loads, the
// business type's placeholder picture when there is none or it cannot be shown; a composite's
// calculator button at its top-right corner), then name, description, type and availability.
class PhoneProductCardDelegate : public QStyledItemDelegate {
public:
    static constexpr int kSpacing = 10;
    static constexpr int kTextHeight = 86;
    explicit PhoneProductCardDelegate(QListView* view);
    ~PhoneProductCardDelegate() override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The calculator button of a composite's card whose item sits at `rect`.
    static QRect costButtonRect(const QRect& rect);

private:
    int cardWidth() const;
    QListView* m_view;
    std::unique_ptr<RowImagePainter> m_pictures;
};

class ProductCardGrid : public QListView {
public:
    explicit ProductCardGrid(QWidget* parent = nullptr, bool phone = false);
    void setGroups(std::vector<CategoryGroup> groups, const std::vector<ViewProduct>* records);
    ProductCardModel* cards() const { return m_model; }
    bool isPhone() const { return m_phone; }
    // Shows `footer` (the view takes it) after the last card, inside the scroll, as tall as it asks.
    void setFooter(QWidget* footer);

    // Phone cards: a tap, a tap on a composite's calculator button, and a press held for half a
    // second (on the virtual clock in tests); each gives the product id.
    std::function<void(const QString&)> onOpen;
    std::function<void(const QString&)> onCost;
    std::function<void(const QString&)> onLongPress;
    static inline constexpr fw::Millis kLongPress{500};

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeFooter();
    ProductCardModel* m_model;
    QWidget* m_footer = nullptr;
    QStyledItemDelegate* m_delegate;
    bool m_phone;
    fw::Timer m_hold;
    bool m_held = false;
};
