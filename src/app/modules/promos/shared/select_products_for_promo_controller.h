// The products a promo code is limited to, picked from the business's products as the till sells
// them: each available variant of a product on its own ("<product>_<variant>"), a raw item only
// when it is sold online. The products load once per opening; the sub-categories that hold any of
// them are tabs after "All", and a search narrows a tab's products by name in any letter case.
// Select with nothing chosen is refused. One screen, opened as a pop-up over the desk's form or as
// a page of its own from the phone's form: `pick` is the kit's picker over it either way.
#pragma once

#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/models/product.h"
#include "app/models/promo_code.h"
#include "framework/controller.h"

#include <QtCore/QStringList>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class SelectProductsForPromoController : public fw::Controller {
public:
    static inline const QString kSelectedProductsArg = QStringLiteral("selectedProductsForPromo");
    static inline const QString kResultKey = QStringLiteral("result");
    static inline const QString kSelectedKey = QStringLiteral("selectedProducts");
    // The ids the picker offered: a chosen promo product outside them is one it could not show.
    static inline const QString kListedKey = QStringLiteral("listedProductIds");

    struct Choice {
        std::vector<Product> selected;
        QStringList listedIds;
    };

    // `preselected`: the promo's products, shown chosen where they are listed.
    SelectProductsForPromoController(QString businessId, std::vector<PromoProduct> preselected);
    ~SelectProductsForPromoController() override;

    // The page's way out: the choice, or nothing when it was left by back or Cancel.
    std::function<void(std::optional<Choice>)> close;

    bool loaded() const { return m_loaded; }
    const std::vector<Product>& listedProducts() const { return m_products; }
    const std::vector<kit::PickTab>& tabs() const { return m_tabs; }
    QStringList listedIds() const;
    // What the picker answered as the form takes it: the chosen products in the listing's order
    // (not the order they were ticked in), with the ids that were listed.
    Choice choiceOf(const std::vector<kit::Picked<Product>>& picked) const;

    // The products a promo may name out of `products`, in their order.
    static std::vector<Product> promoCandidates(const std::vector<Product>& products);
    // The products of `tab` ("All" or empty: every one).
    std::vector<Product> productsOf(const QString& tab) const;

    // The kit's picker over `controller`, held weakly.
    static kit::Pick<Product> pick(const std::shared_ptr<SelectProductsForPromoController>& controller);

    // The page's answer as the form reads it back, and the reading of one.
    static std::any answer(const Choice& choice);
    static std::optional<Choice> choiceOf(const std::any& answer);

private:
    // One load of the picker: the products are read the first time (and again only after a
    // failed read); a tab then shows its own.
    static QCoro::Task<std::optional<std::vector<Product>>> loadTab(std::weak_ptr<SelectProductsForPromoController> weak,
                                                                    QString tab, QString* error);
    QCoro::Task<void> fetchDataFromServer();

    const QString m_businessId;
    const std::vector<PromoProduct> m_preselected;
    bool m_loaded = false;
    QString m_error;
    std::vector<Product> m_products;
    std::vector<kit::PickTab> m_tabs;
};
