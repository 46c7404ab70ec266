// The product form's cards: variations added, deleted and folded, each variation's own fields and
// availability, variation-level option groups edited and deleted, pictures removed, the type and
// status choices, the option item popup's checks, and the raw-item quick add for a role that
// holds only the raw-item rights. Each case reads what the back end was sent.
#include "product_editor/product_form_fixture.h"

#include "app/base/json/json_read.h"
#include "app/modules/product_editor/shared/controllers/add_update_option_group_with_items_web_controller.h"
#include "framework/clock.h"
#include "support/virtual_clock.h"

#include <QtCore/QUuid>

#include <set>

#include <gtest/gtest.h>

using namespace producttest;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// Holds what the card cases share: prepared answers to the form's yes/no questions, a toast filter
// and sample products. answer has to stay public, because the lambdas in the first case call it
// through a ProductCards reference, and a derived test class has no protected access through its
// base type.
class ProductCards : public ProductFormTest {
public:
    // Sets the reply before a question is asked, so a delete that waits on it runs through without
    // a pause. The completer stays in env, so one call serves later questions too until it is
    // replaced. Each call puts in a new one, which keeps an earlier yes from answering where a no
    // is wanted.
    void answer(bool yes)
    {
        env->confirmAnswer = std::make_shared<fw::Completer<bool>>();
        env->confirmAnswer->complete(yes);
    }

    QStringList toastsOf(fw::ToastKind kind) const
    {
        QStringList out;
        for (const auto& t : toasts)
            if (t.kind == kind)
                out << t.message;
        return out;
    }

protected:
    // A new "Burger" with its three sizes priced 100, 150, 200.
    std::shared_ptr<CreateUpdateProductWebController> burger()
    {
        auto c = form(true, Product::empty());
        c->productNameField.text.set(QStringLiteral("Burger"));
        c->onSubCategoryPicked(namedSubCategory(QStringLiteral("Mains")));
        // Switching a new form to variations creates the three size cards, so it has to come
        // before the loop that prices them.
        c->setProductStructureMode(true);
        for (size_t i = 0; i < c->variationWidgets.size(); ++i)
            c->variationWidgets.at(i)->priceField.text.set(QString::number(100 + 50 * i));
        return c;
    }

    // Reads the titles in the order they were sent. at and the as_ calls throw on a missing key or
    // a value of another kind, so a body without variations ends the case with an exception and
    // cannot pass as an empty list.
    static std::vector<std::string> variantTitles(const boost::json::object& body)
    {
        std::vector<std::string> out;
        for (const auto& v : body.at("variations").at("combinedVariants").as_array())
            out.push_back(std::string(v.at("combinedTitle").as_string()));
        return out;
    }

    // A stored product, loaded for an update; PUTs echo the body.
    Product stored(const char* json)
    {
        backend.onRequest("PUT", "/api/v1/products/p1", [](const testsupport::RecordedRequest& r) {
            return ScriptedReply::json(200, areatest::envelope(r.body));
        });
        jsonio::ReadStatus status;
        Product p = Product::fromMap(boost::json::parse(json).as_object(), status);
        // Reading problems are gathered in status, so a mistake in a case's JSON shows up here and
        // not as a puzzling difference in the body later. It is an EXPECT because ASSERT needs a
        // function that returns void.
        EXPECT_TRUE(status.ok());
        return p;
    }
};

// Added and deleted variations reach the back end as the cards show them; the last one stays.
TEST_F(ProductCards, VariationsAreAddedAndDeletedAsTheCardsShow)
{
    fw::ScopedVirtualClock clock;
    const struct {
        const char* name;
        std::function<void(CreateUpdateProductWebController&, ProductCards&)> act;
        std::vector<std::string> titles; // sent, in order
        QStringList success;
        int questions;
    } rows[] = {
        {"an added fourth",
         [](auto& c, auto&) {
             c.addAreaOption();
             // Naming the card does not change its combined title: the row expects Burger
             // (Variation 4), while the typed Double goes out as displayName, which the block
             // after the loop checks.
             c.variationWidgets.at(3)->displayNameField.text.set(QStringLiteral("Double"));
             c.variationWidgets.at(3)->priceField.text.set(QStringLiteral("450"));
         },
         {"Burger (Small)", "Burger (Medium)", "Burger (Large)", "Burger (Variation 4)"},
         {QStringLiteral("New variation added")},
         0},
        {"the second deleted on yes",
         [](auto& c, auto& t) {
             t.answer(true);
             await(c.deleteDeliveryArea(1));
         },
         {"Burger (Small)", "Burger (Large)"},
         {QStringLiteral("Variation deleted successfully")},
         1},
        {"the second kept on no",
         [](auto& c, auto& t) {
             t.answer(false);
             await(c.deleteDeliveryArea(1));
         },
         {"Burger (Small)", "Burger (Medium)", "Burger (Large)"},
         {},
         1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one back end, toast list and question count. Without these resets the
        // second row would find two writes and the first row's toast.
        backend.clearRequests();
        toasts.clear();
        env->questions = 0;
        auto c = burger();
        row.act(*c, *this);
        save(*c);
        EXPECT_TRUE(errorToasts().isEmpty()) << errorToasts().join(QLatin1Char('|')).toStdString();
        const auto sent = writes();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(variantTitles(bodyOf(sent.front())), row.titles);
        QStringList success = toastsOf(fw::ToastKind::Success);
        // The save adds a success toast of its own. It is taken out so that the list holds just
        // what the card action said, which is nothing for a declined deletion.
        success.removeAll(QStringLiteral("Your product has been added."));
        EXPECT_EQ(success, row.success);
        EXPECT_EQ(env->questions, row.questions);
    }

    // The new variation's own price and name go out with it, without an expiry.
    backend.clearRequests();
    auto c = burger();
    c->addAreaOption();
    c->variationWidgets.at(3)->displayNameField.text.set(QStringLiteral("Double"));
    c->variationWidgets.at(3)->priceField.text.set(QStringLiteral("450"));
    save(*c);
    const auto body = bodyOf(writes().front());
    const auto& fourth = body.at("variations").at("combinedVariants").as_array().at(3).as_object();
    EXPECT_EQ(fourth.at("displayName"), "Double");
    EXPECT_EQ(fourth.at("price"), 450);
    EXPECT_TRUE(fourth.at("expiryDate").is_null());
    // Card keys count from zero, so the fourth card is variationCard_3. Adding it points the
    // form's scroll target at it, and the save leaves the target there.
    EXPECT_EQ(c->scrollTarget.value(), QStringLiteral("variationCard_3"));
}

// Every new variation goes out with an id of its own: two new products, and a size added after
// one was deleted, never share one (the till, the stock and order lines tell sizes apart by it).
TEST_F(ProductCards, NewVariationsGoOutWithIdsOfTheirOwn)
{
    fw::ScopedVirtualClock clock;
    // Declared outside the loop so that ids are compared across both products as well as within
    // one. An id built from the card's place would repeat on the second round.
    std::set<std::string> seen;
    for (int product = 0; product < 2; ++product) {
        SCOPED_TRACE(product);
        backend.clearRequests();
        auto c = burger();
        answer(true);
        // The third size goes and a new one takes index 2, so each product still sends three
        // variations: Small, Medium and the new one.
        await(c->deleteDeliveryArea(2));
        c->addAreaOption();
        c->variationWidgets.at(2)->displayNameField.text.set(QStringLiteral("Double"));
        c->variationWidgets.at(2)->priceField.text.set(QStringLiteral("300"));
        save(*c);
        EXPECT_TRUE(errorToasts().isEmpty()) << errorToasts().join(QLatin1Char('|')).toStdString();
        const auto sent = writes();
        ASSERT_EQ(sent.size(), 1u);
        const auto body = bodyOf(sent.front());
        const auto& variants = body.at("variations").at("combinedVariants").as_array();
        ASSERT_EQ(variants.size(), 3u);
        for (const auto& v : variants) {
            const QString id = QString::fromStdString(std::string(v.at("id").as_string()));
            // QUuid turns text it cannot parse into the null id, so the first check rejects
            // anything that is not a UUID. The second asks for the random version, which does not
            // depend on the card's place or name.
            const QUuid uuid(id);
            EXPECT_FALSE(uuid.isNull()) << id.toStdString();
            EXPECT_EQ(uuid.version(), QUuid::Random) << id.toStdString();
            EXPECT_TRUE(seen.insert(id.toStdString()).second) << "id repeated: " << id.toStdString();
        }
    }
    EXPECT_EQ(seen.size(), 6u);
}

// The last variation cannot go, and nothing is asked; a folded card keeps its fold when an
// earlier one is deleted.
TEST_F(ProductCards, TheLastVariationStaysAndFoldsFollowTheirCards)
{
    auto c = burger();
    c->toggleVariationExpanded(2);
    EXPECT_FALSE(c->isVariationExpanded(2));
    EXPECT_TRUE(c->isVariationExpanded(0));
    answer(true);
    await(c->deleteDeliveryArea(1));
    ASSERT_EQ(c->variationWidgets.size(), 2u);
    EXPECT_TRUE(c->isVariationExpanded(0));
    // The card at index 2 moved to 1 when the second one went. A fold remembered by index would
    // now show card 1 as open.
    EXPECT_FALSE(c->isVariationExpanded(1)) << "the old third card, now second, stays folded";
    // The key is numbered again by place, unlike the fold, which goes with the card: what was the
    // third card now answers to variationCard_1.
    EXPECT_EQ(c->variationWidgets.at(1)->cardKey, QStringLiteral("variationCard_1"));
    await(c->deleteDeliveryArea(1));
    ASSERT_EQ(c->variationWidgets.size(), 1u);
    // The earlier deletions have already raised the count, so the refusal is measured against this
    // number and not against zero.
    const int asked = env->questions;
    await(c->deleteDeliveryArea(0));
    EXPECT_EQ(c->variationWidgets.size(), 1u);
    EXPECT_EQ(env->questions, asked);
    EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("At least one variation is required")});
}

// A stored product without sizes gets some: the switch, then "Add Variation" twice, then Save.
TEST_F(ProductCards, AStoredSimpleProductGetsVariations)
{
    Product p = stored(R"json({"id":"p1","productName":"Tea","productType":"G","sellingPrice":80,
                           "subCategory":{"id":"s1","name":"Drinks"},"businessId":"b1"})json");
    auto c = form(false, p);
    // On a stored product without sizes the switch makes no cards, where burger's new form gets
    // three. Here the cards come from addAreaOption alone, so the indexes start at 0.
    c->setProductStructureMode(true);
    EXPECT_EQ(c->variationWidgets.size(), 0u);
    c->addAreaOption();
    c->addAreaOption();
    ASSERT_EQ(c->variationWidgets.size(), 2u);
    const char* names[] = {"Cup", "Pot"};
    for (size_t i = 0; i < 2; ++i) {
        c->variationWidgets.at(i)->displayNameField.text.set(QString::fromLatin1(names[i]));
        c->variationWidgets.at(i)->priceField.text.set(QString::number(80 * (i + 1)));
    }
    save(*c);
    EXPECT_TRUE(errorToasts().isEmpty()) << errorToasts().join(QLatin1Char('|')).toStdString();
    const auto sent = backend.requestsTo("PUT", "/api/v1/products/p1");
    ASSERT_EQ(sent.size(), 1u);
    const auto sentBody = bodyOf(sent.front());
    const auto& variants = sentBody.at("variations").at("combinedVariants").as_array();
    ASSERT_EQ(variants.size(), 2u);
    EXPECT_EQ(variants[0].at("displayName"), "Cup");
    EXPECT_EQ(variants[0].at("price"), 80);
    EXPECT_EQ(variants[1].at("displayName"), "Pot");
    EXPECT_EQ(variants[1].at("price"), 160);
    EXPECT_NE(variants[0].at("id"), variants[1].at("id"));
}

// Each variation's own fields and its availability switch; a stored expiry is kept while its day
// is shown, a cleared one goes out as none.
TEST_F(ProductCards, EachVariationSendsItsOwnFieldsAndAvailability)
{
    // Both sizes start available and with the same expiry. The large one alone is edited, so the
    // small one shows that nothing spills over from one card to the other.
    Product p = stored(R"json({"id":"p1","productName":"Pizza","productType":"G","businessId":"b1",
        "subCategory":{"id":"s1","name":"Pizza"},
        "variations":{"combinedVariants":[
          {"id":"va","combinedTitle":"Pizza (Small)","displayName":"Small","price":800,"isAvailable":true,
           "expiryDate":"2026-05-01T00:00:00.000Z"},
          {"id":"vb","combinedTitle":"Pizza (Large)","displayName":"Large","price":1600,"isAvailable":true,
           "expiryDate":"2026-05-01T00:00:00.000Z"}]}})json");
    auto c = form(false, p);
    ASSERT_EQ(c->variationWidgets.size(), 2u);
    auto& large = *c->variationWidgets.at(1);
    EXPECT_FALSE(c->variationWidgets.at(0)->expiryDateField.text.value().isEmpty()) << "the stored day is shown";
    large.descriptionField.text.set(QStringLiteral("Twelve inches"));
    large.productCodeField.text.set(QStringLiteral("PZ-L"));
    large.barCodeField.text.set(QStringLiteral("890100"));
    large.batchNumberField.text.set(QStringLiteral("B7"));
    large.shelfNumberField.text.set(QStringLiteral("S2"));
    // An empty text clears the day. The body must then carry expiryDate as null and not leave it
    // out, since at would throw on a missing key.
    large.expiryDateField.text.set({});
    large.isAvailable.set(false);
    save(*c);
    const auto sent = backend.requestsTo("PUT", "/api/v1/products/p1");
    ASSERT_EQ(sent.size(), 1u);
    const auto sentBody = bodyOf(sent.front());
    const auto& variants = sentBody.at("variations").at("combinedVariants").as_array();
    ASSERT_EQ(variants.size(), 2u);
    const auto& small = variants[0].as_object();
    EXPECT_EQ(small.at("isAvailable"), true);
    // The untouched date goes out exactly as it was stored, down to the milliseconds and the Z,
    // and is not rebuilt in another format.
    EXPECT_EQ(small.at("expiryDate"), "2026-05-01T00:00:00.000Z");
    const auto& l = variants[1].as_object();
    EXPECT_EQ(l.at("description"), "Twelve inches");
    EXPECT_EQ(l.at("productCode"), "PZ-L");
    EXPECT_EQ(l.at("barCode"), "890100");
    EXPECT_EQ(l.at("batchNumber"), "B7");
    EXPECT_EQ(l.at("shelfNumber"), "S2");
    EXPECT_EQ(l.at("isAvailable"), false);
    EXPECT_TRUE(l.at("expiryDate").is_null());
}

// A variation's option group is edited in place and deleted after a yes; a product-level group
// is deleted only after a yes too.
TEST_F(ProductCards, OptionGroupsOfAVariationAreEditedAndDeleted)
{
    auto c = burger();
    // No group index means a new group, appended to the second variation. g1 lands at 0 and g2 at
    // 1, the places that the popup and the deletions below use.
    c->mergeOptionGroup(1, std::nullopt, group("g1", "Sauce", {option("o1", "Garlic", 30)}));
    c->mergeOptionGroup(1, std::nullopt, group("g2", "Side", {option("o2", "Fries", 120)}));
    // The group the editor hands back when the popup opens. It replaces group 0, with a new title,
    // Garlic raised from 30 to 40 and a second option, while g2 stays at 1.
    env->editorAnswer = group("g1", "Sauces", {option("o1", "Garlic", 40), option("o3", "Chili", 0)});
    await(c->openOptionGroupPopup(1, 0));
    answer(false);
    await(c->deleteOptionGroup(1, 1));
    ASSERT_EQ(c->variationWidgets.at(1)->optionGroups.size(), 2u) << "no: the group stays";
    answer(true);
    await(c->deleteOptionGroup(1, 1));
    // Set on the product itself, whose groups are addressed with variation index -1 in the
    // deletion below.
    c->productOptionGroups.set({group("g9", "Drink", {option("o9", "Cola", 0)})});
    answer(false);
    await(c->deleteOptionGroup(-1, 0));
    EXPECT_EQ(c->productOptionGroups.size(), 1u);
    save(*c);
    const auto sent = writes();
    ASSERT_EQ(sent.size(), 1u);
    const auto sentBody = bodyOf(sent.front());
    const auto& variants = sentBody.at("variations").at("combinedVariants").as_array();
    const auto& groups = variants[1].at("optionGroups").as_array();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].at("title"), "Sauces");
    EXPECT_EQ(groups[0].at("options").as_array().size(), 2u);
    EXPECT_EQ(groups[0].at("options").as_array()[0].at("price"), 40);
    EXPECT_TRUE(variants[0].at("optionGroups").as_array().empty());
}

// A picture goes only after a yes; the add tile takes a new one once there is room again.
TEST_F(ProductCards, PicturesAreRemovedAndReplaced)
{
    auto c = filledForm();
    for (const char* url : {"https://img.example/a.webp", "https://img.example/b.webp", "https://img.example/c.webp"})
        ASSERT_TRUE(c->addProductImage(QString::fromLatin1(url)));
    // The form is full at three pictures: the fourth is refused with a false return and the list
    // stays as it is.
    EXPECT_FALSE(c->addProductImage(QStringLiteral("https://img.example/d.webp")));
    answer(false);
    await(c->deleteImage(1));
    EXPECT_EQ(c->productImages.size(), 3u);
    answer(true);
    // Index 1 is b.webp. The next picture goes to the end of the list and not into the gap, so the
    // order sent is a, c, d.
    await(c->deleteImage(1));
    EXPECT_TRUE(c->addProductImage(QStringLiteral("https://img.example/d.webp")));
    save(*c);
    const auto sent = writes();
    ASSERT_EQ(sent.size(), 1u);
    std::vector<std::string> urls;
    const auto sentBody = bodyOf(sent.front());
    for (const auto& u : sentBody.at("imageUrls").as_array())
        urls.push_back(std::string(u.as_string()));
    EXPECT_EQ(
        urls,
        (std::vector<std::string>{"https://img.example/a.webp", "https://img.example/c.webp", "https://img.example/d.webp"}));
}

// The form offers general and composite products only, and the status only to a system
// administrator outside a reservation deal.
TEST_F(ProductCards, TypeAndStatusChoicesAreThoseTheFormAllows)
{
    auto c = filledForm();
    QStringList ids;
    for (const DropDown& d : c->offeredProductTypes())
        ids << d.id;
    EXPECT_EQ(ids, (QStringList{QStringLiteral("G"), QStringLiteral("CP")}));
    // The status choice needs an administrator and a form that is not in reservation mode: {true,
    // false} shows it, {true, true} hides it again.
    const struct {
        bool admin;
        bool reservation;
        bool shown;
    } rows[] = {{false, false, false}, {true, false, true}, {true, true, false}};
    for (const auto& row : rows) {
        env->admin = row.admin;
        auto f = filledForm();
        if (row.reservation) {
            ASSERT_TRUE(f->setFormMode(true));
        }
        EXPECT_EQ(f->showsStatusChoice(), row.shown) << row.admin << row.reservation;
    }
}

// The option item popup's Save: its checks in order, and the value it hands back.
TEST(OptionItemPopupChecks, RefusesInOrderAndReadsWholeNumbers)
{
    OptionItem item = OptionItem::empty();
    item.name = QStringLiteral("Cheese");
    // The first failed check decides: with price and quantity both empty, the price is named. A
    // price may be 0, but a quantity must reach 1. 99999999999999999999 is past the 64-bit range
    // and is refused in either box. Grouping commas are dropped, so 1,250 reads as 1250, and
    // leading zeros do not matter, so 0075 reads as 75. A quantity of 12.0 is whole and gives 12,
    // while 2.5 is refused.
    const struct {
        const char* display;
        const char* price;
        const char* quantity;
        const char* refusal; // empty: accepted
        int64_t priceOut;
        int64_t quantityOut;
    } rows[] = {
        {"  ", "10", "1", "Display name is required", 0, 0},
        {"Extra cheese", "", "", "Price is required", 0, 0},
        {"Extra cheese", "10", " ", "Quantity is required", 0, 0},
        {"Extra cheese", "10", "0", "Quantity must be at least 1", 0, 0},
        {"Extra cheese", "10", "000", "Quantity must be at least 1", 0, 0},
        {"Extra cheese", "10", "99999999999999999999", "Quantity must be at least 1", 0, 0},
        {"Extra cheese", "0", "1", "", 0, 1},
        {"Extra cheese", "0075", "2", "", 75, 2},
        // A price that cannot be read is refused: it once read as 0, a free option.
        {"Extra cheese", "99999999999999999999", "1", "Please enter a valid price.", 0, 0},
        {"Extra cheese", "12.50", "1", "Please enter a valid price.", 0, 0},
        {"Extra cheese", "-5", "1", "Please enter a valid price.", 0, 0},
        {"Extra cheese", "1,250", "1", "", 1250, 1},
        // A quantity is a count as typed: "2.5" once lost its point and became 25.
        {"Extra cheese", "10", "2.5", "Quantity must be at least 1", 0, 0},
        {"Extra cheese", "10", "-5", "Quantity must be at least 1", 0, 0},
        {"Extra cheese", "10", "1e3", "Quantity must be at least 1", 0, 0},
        {"Extra cheese", "10", "1,250", "", 10, 1250},
        {"Extra cheese", "10", "12.0", "", 10, 12},
    };
    for (const auto& row : rows) {
        OptionItemPopupInput in;
        in.displayName = QString::fromLatin1(row.display);
        in.price = QString::fromLatin1(row.price);
        in.quantity = QString::fromLatin1(row.quantity);
        // Nothing but spaces: an accepted value must come back with an empty description, so
        // blanks do not count as text.
        in.description = QStringLiteral("  ");
        const auto out = in.check(item);
        SCOPED_TRACE(std::string(row.display) + "|" + row.price + "|" + row.quantity);
        // Looks at the first character of the refusal. An empty string has just its terminator
        // there, which counts as false and marks an accepted row.
        if (*row.refusal) {
            ASSERT_TRUE(std::holds_alternative<QString>(out));
            EXPECT_EQ(std::get<QString>(out), QString::fromLatin1(row.refusal));
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<OptionItemPopupValue>(out));
        const auto& v = std::get<OptionItemPopupValue>(out);
        EXPECT_EQ(v.price, row.priceOut);
        EXPECT_EQ(v.quantity, row.quantityOut);
        EXPECT_EQ(v.name, QStringLiteral("Cheese")) << "the item's own name is kept";
        EXPECT_EQ(v.displayName, std::optional<QString>(QStringLiteral("Extra cheese")));
        EXPECT_TRUE(v.description.isEmpty());
    }

    // What the popup opens with.
    const struct {
        // A stored price of -1 opens as an empty box, which check refuses until a price is typed.
        // Both 0 and -5 open as 0.
        int64_t price;
        // The values below 1, here 0 and -3, open as 1, so the box starts with a quantity that
        // check accepts.
        int64_t quantity;
        const char* priceText;
        const char* quantityText;
    } opens[] = {{-1, 0, "", "1"}, {0, -3, "0", "1"}, {-5, 2, "0", "2"}, {120, 4, "120", "4"}};
    for (const auto& o : opens) {
        OptionItem it = OptionItem::empty();
        it.price = o.price;
        it.quantity = o.quantity;
        const auto in = OptionItemPopupInput::from(it);
        EXPECT_EQ(in.price, QString::fromLatin1(o.priceText)) << o.price;
        EXPECT_EQ(in.quantity, QString::fromLatin1(o.quantityText)) << o.quantity;
    }
    // The flag picks Edit over Add. The item's name follows after a dash, and an item without a
    // name gets the first part alone, with no dash left hanging.
    EXPECT_EQ(OptionItemPopupInput::title(item, false), QStringLiteral("Add option item - Cheese"));
    OptionItem unnamed = OptionItem::empty();
    EXPECT_EQ(OptionItemPopupInput::title(unnamed, true), QStringLiteral("Edit option item"));
}

} // namespace
