#include "support/registered.h"
#include "support/scoped_default_business.h"
#include "l10n/app_translation.h"
#include "app/core/ui/image_storage_utils.h"
#include "app/core/utils/object_storage_paths.h"
#include "app/custom_widgets/images/product_image_placeholder_util.h"
#include "app/core/utils/restaurant_table_floor_util.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "app/models/restaurant_table.h"
#include "app/models/stored_object.h"

#include <gtest/gtest.h>

namespace {

RestaurantTable table(const char* id, const char* status = "AVAILABLE", int64_t floor = 1)
{
    RestaurantTable t;
    t.id = QString::fromLatin1(id);
    t.status = QString::fromLatin1(status);
    t.floorNumber = floor;
    return t;
}

RestaurantTable inGroup(RestaurantTable t, const char* group, bool primary = false)
{
    t.mergedGroupId = QString::fromLatin1(group);
    t.isMergePrimary = primary;
    return t;
}

QStringList idsOf(const std::vector<RestaurantTable>& tables)
{
    QStringList out;
    for (const auto& t : tables)
        out.append(t.id);
    return out;
}

} // namespace

TEST(FloorRules, LayoutDefaults)
{
    std::vector<RestaurantTable> tables;
    for (const char* id : {"a", "b", "c", "d", "e", "f"})
        tables.push_back(table(id));
    tables[1].layout.width = 0;
    tables[1].layout.height = 80;
    tables[5].coordinates = TableCoordinates{7, 9};
    RestaurantTableFloorUtil::ensureLayoutDefaults(tables);
    const std::pair<double, double> expected[] = {{24, 24}, {164, 24}, {304, 24}, {444, 24}, {24, 164}, {7, 9}};
    for (size_t i = 0; i < tables.size(); ++i) {
        ASSERT_TRUE(tables[i].coordinates) << i;
        EXPECT_EQ(tables[i].coordinates->x, expected[i].first) << i;
        EXPECT_EQ(tables[i].coordinates->y, expected[i].second) << i;
    }
    EXPECT_EQ(tables[1].layout.width, 120);
    EXPECT_EQ(tables[1].layout.height, 80);
}

TEST(FloorRules, MergedGroups)
{
    RestaurantTable primary = inGroup(table("t1"), "g1", true);
    primary.capacity = 10;
    const std::vector<RestaurantTable> all{primary, inGroup(table("t2"), "g1"), table("t3"), inGroup(table("t4"), "g1")};

    EXPECT_EQ(idsOf(RestaurantTableFloorUtil::visibleForFloorOps(all)), (QStringList{"t1", "t3"}));
    // An empty member list is found through the group id; a lone table is its own member.
    EXPECT_EQ(RestaurantTableFloorUtil::memberIdsFor(primary, all), (QStringList{"t1", "t2", "t4"}));
    EXPECT_EQ(RestaurantTableFloorUtil::memberIdsFor(all[2], all), QStringList{"t3"});
    EXPECT_TRUE(RestaurantTableFloorUtil::memberIdsFor(table(" "), all).isEmpty());
    RestaurantTable listed = primary;
    listed.mergedMemberIds = {"t4", "t1"};
    EXPECT_EQ(idsOf(RestaurantTableFloorUtil::membersOf(listed, all)), (QStringList{"t1", "t4"}));

    EXPECT_EQ(RestaurantTableFloorUtil::mergeBadgeLabel(primary, all), QStringLiteral("3 tables \u00b7 10 seats"));
    EXPECT_EQ(RestaurantTableFloorUtil::mergeBadgeLabel(all[1], all), QString());
    EXPECT_EQ(RestaurantTableFloorUtil::mergeBadgeLabel(inGroup(table("t9"), "lost", true), all), QStringLiteral("Merged"));
}

TEST(FloorRules, MergeSplitTransfer)
{
    RestaurantTable inactive = table("x");
    inactive.isActive = false;
    struct Case {
        const char* name;
        RestaurantTable extra;
        bool mergeable;
    };
    const Case cases[] = {
        {"two free tables on one floor", table("b"), true},
        {"another floor", table("b", "AVAILABLE", 2), false},
        {"inactive", inactive, false},
        {"already merged", inGroup(table("b"), "g"), false},
        {"occupied", table("b", " occupied "), false},
        {"reserved in lower case", table("b", "reserved"), false},
        {"maintenance", table("b", "MAINTENANCE"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RestaurantTableFloorUtil::canMergeSelection({table("a"), c.extra}), c.mergeable) << c.name;
    EXPECT_FALSE(RestaurantTableFloorUtil::canMergeSelection({table("a")}));

    EXPECT_TRUE(RestaurantTableFloorUtil::canSplit(inGroup(table("p"), "g", true)));
    EXPECT_FALSE(RestaurantTableFloorUtil::canSplit(inGroup(table("p", "OCCUPIED"), "g", true)));
    EXPECT_FALSE(RestaurantTableFloorUtil::canSplit(inGroup(table("p"), "g")));

    auto bound = [](const char* status, const char* order) {
        RestaurantTable t = table("t", status);
        t.currentPosOrderId = QString::fromLatin1(order);
        return t;
    };
    EXPECT_TRUE(RestaurantTableFloorUtil::canTransfer(bound("OCCUPIED", "ord1")));
    EXPECT_FALSE(RestaurantTableFloorUtil::canTransfer(bound("OCCUPIED", "hold:ord1")));
    EXPECT_FALSE(RestaurantTableFloorUtil::canTransfer(bound("OCCUPIED", "  ")));
    EXPECT_FALSE(RestaurantTableFloorUtil::canTransfer(bound("AVAILABLE", "ord1")));
}

TEST(StoragePaths, FoldersFromIds)
{
    const testsupport::ScopedDefaultBusiness session(QStringLiteral(" biz1 "));
    Business other = Business::empty(BusinessConfigDefaults::builtIn());
    other.id = QStringLiteral("biz2");
    Business blank = Business::empty(BusinessConfigDefaults::builtIn());
    blank.id = QStringLiteral("  ");

    struct Case {
        const char* name;
        std::optional<QString> path;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"given business", ObjectStoragePaths::productImages(&other), "biz2/productImages"},
        {"blank business uses the default", ObjectStoragePaths::productImages(&blank), "biz1/productImages"},
        {"settlements", ObjectStoragePaths::settlementImages(), "biz1/settlementImages"},
        {"order 42", ObjectStoragePaths::orderReceiptImages(42), "biz1/orderImages/000042"},
        {"order 0", ObjectStoragePaths::orderReceiptImages(0), "biz1/orderImages/draft"},
        {"order -1", ObjectStoragePaths::orderReceiptImages(-1), "biz1/orderImages/draft"},
        {"attendance", ObjectStoragePaths::attendanceImages(QStringLiteral(" u7 ")), "biz1/attendanceImages/u7"},
        {"blank user", ObjectStoragePaths::userDocuments(QStringLiteral("  ")), std::nullopt},
        {"consumer", ObjectStoragePaths::consumerUserProfileImage(QStringLiteral("c1")), "consumer/userImages/c1"},
        // Ids cannot climb out of their folder or open another one.
        {"user id with slashes", ObjectStoragePaths::businessUserProfileImage(QStringLiteral("../../x")),
         "biz1/userImages/..%2F..%2Fx"},
        {"user id with backslash", ObjectStoragePaths::userDocuments(QStringLiteral("a\\b")), "biz1/userDocuments/a%5Cb"},
        {"user id ..", ObjectStoragePaths::attendanceImages(QStringLiteral("..")), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.path, c.expected) << c.name;

    Business dots = Business::empty(BusinessConfigDefaults::builtIn());
    dots.id = QStringLiteral("..");
    EXPECT_EQ(ObjectStoragePaths::productImages(&dots), std::nullopt);
    EXPECT_EQ(ObjectStoragePaths::businessLogo(QStringLiteral("Blue Fork & Grill!")),
              QStringLiteral("blue-fork-grill/businessImages/logoImage"));
    EXPECT_EQ(ObjectStoragePaths::businessCover(QStringLiteral("../ Caf\u00e9 -- Bar ")),
              QStringLiteral("caf-bar/businessImages/coverImage"));
    EXPECT_EQ(ObjectStoragePaths::sanitizeSegment(QStringLiteral("&&!")), QStringLiteral("business"));
}

TEST(StoragePaths, NoDefaultBusiness)
{
    EXPECT_EQ(ObjectStoragePaths::expenseImages(), QStringLiteral("/expenseImages"));
    EXPECT_EQ(ObjectStoragePaths::tryBusiness(), nullptr);
}

TEST(ImageReferences, Kinds)
{
    const QString base64_79(79, u'A');
    const QString base64_80(80, u'A');
    struct Case {
        QString reference;
        bool http, base64, local;
    };
    const Case cases[] = {
        {"https://cdn.example.com/a.png", true, false, false},
        {"HTTPS://cdn.example.com/a.png", false, false, false},
        {base64_79, false, false, false},
        {base64_80, false, true, false},
        {"data:image/png;base64,iVBORw0KGgo=", false, true, false},
        {"C:\\images\\a.png", false, false, true},
        {"/home/u/a.png", false, false, true},
        {"\\\\server\\share\\a.png", false, false, true},
        {"file:///tmp/a.png", false, false, true},
        {"morvessa-file://tmp/a.png", false, false, true},
        {"products/a.png", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ImageStorageUtils::isHttpUrl(c.reference), c.http) << c.reference.toStdString();
        EXPECT_EQ(ImageStorageUtils::isBase64Image(c.reference), c.base64) << c.reference.toStdString();
        EXPECT_EQ(ImageStorageUtils::isLocalFilePath(c.reference), c.local) << c.reference.toStdString();
    }
    EXPECT_EQ(ImageStorageUtils::normalizeLocalPath(QStringLiteral(" file:///tmp/a.png")), QStringLiteral("/tmp/a.png"));
    EXPECT_EQ(ImageStorageUtils::normalizeLocalPath(QStringLiteral("morvessa-file://x/a.png")), QStringLiteral("x/a.png"));
    EXPECT_TRUE(ImageStorageUtils::isEmpty(std::nullopt));
    EXPECT_TRUE(ImageStorageUtils::isEmpty(QStringLiteral("  ")));
    EXPECT_EQ(ImageStorageUtils::resolveDisplayUrl(QStringLiteral(" https://a/b ")), QStringLiteral("https://a/b"));
}

TEST(ImageReferences, WhatMayBeLoadedAndDisplayed)
{
    // `provider` is what pre-loading takes, `display` what the image component shows; a server
    // record never opens a local path or a share.
    using Kind = ImageSource::Kind;
    struct Case {
        const char* reference;
        ImageOrigin origin;
        Kind provider;
        Kind display;
    };
    const Case cases[] = {
        {"https://cdn.example.com/a.png", ImageOrigin::serverRecord, Kind::network, Kind::network},
        {"http://cdn.example.com/a.png", ImageOrigin::serverRecord, Kind::network, Kind::network},
        {"http://127.0.0.1:8080/a.png", ImageOrigin::serverRecord, Kind::network, Kind::network},
        {"http://localhost/a.png", ImageOrigin::serverRecord, Kind::network, Kind::network},
        {"https://user:secret@cdn.example.com/a.png", ImageOrigin::serverRecord, Kind::none, Kind::none},
        {"https://", ImageOrigin::serverRecord, Kind::none, Kind::none},
        {"data:image/png;base64,aGVsbG8=", ImageOrigin::serverRecord, Kind::bytes, Kind::bytes},
        {"data:image/png;base64", ImageOrigin::serverRecord, Kind::none, Kind::none},
        {"data:image/png;base64,!!!", ImageOrigin::serverRecord, Kind::none, Kind::none},
        {"data:image/png;base64,", ImageOrigin::serverRecord, Kind::none, Kind::none},
        {":/images/logo.svg", ImageOrigin::serverRecord, Kind::none, Kind::resource},
        {"qrc:/images/logo.svg", ImageOrigin::serverRecord, Kind::none, Kind::resource},
        {"assets/common/svgs/a.svg", ImageOrigin::serverRecord, Kind::none, Kind::resource},
        {"assets/../secret.png", ImageOrigin::serverRecord, Kind::none, Kind::none},
        {"/etc/passwd", ImageOrigin::serverRecord, Kind::none, Kind::none},
        {"\\\\attacker\\share\\a.png", ImageOrigin::serverRecord, Kind::none, Kind::none},
        {"C:\\Users\\a.png", ImageOrigin::serverRecord, Kind::none, Kind::none},
        {"file:///home/u/a.png", ImageOrigin::serverRecord, Kind::none, Kind::none},
        {"file:///home/u/a.png", ImageOrigin::localPick, Kind::none, Kind::localFile},
        {"products/a.png", ImageOrigin::serverRecord, Kind::none, Kind::none},
        {"  ", ImageOrigin::serverRecord, Kind::none, Kind::none},
    };
    for (const auto& c : cases) {
        const QString reference = QString::fromLatin1(c.reference);
        EXPECT_EQ(ImageStorageUtils::resolveImageProvider(reference).kind, c.provider) << c.reference;
        EXPECT_EQ(ImageStorageUtils::resolveDisplaySource(reference, c.origin).kind, c.display) << c.reference;
    }
    EXPECT_EQ(ImageStorageUtils::resolveImageProvider(QStringLiteral("data:image/png;base64,aGVs bG8=")).bytes,
              QByteArray("hello"));
    EXPECT_EQ(ImageStorageUtils::resolveImageProvider(QStringLiteral(" https://cdn.example.com/a b.png ")).url,
              QUrl(QStringLiteral("https://cdn.example.com/a%20b.png")));
    EXPECT_EQ(ImageStorageUtils::resolveDisplaySource(QStringLiteral("file:///home/u/a.png"), ImageOrigin::localPick).path,
              QStringLiteral("/home/u/a.png"));
    EXPECT_EQ(ImageStorageUtils::resolveDisplaySource(QStringLiteral("qrc:/images/logo.svg")).path,
              QStringLiteral(":/images/logo.svg"));
    EXPECT_EQ(ImageStorageUtils::resolveDisplaySource(QStringLiteral("assets/common/svgs/a.svg")).path,
              QStringLiteral(":/assets/common/svgs/a.svg"));
}

TEST(ImageReferences, StoredObjects)
{
    const QString root = QStringLiteral("https://api.example.com/api//");
    EXPECT_EQ(ImageStorageUtils::resolveObjectKeyStaticUrl(QStringLiteral("\\/biz1\\product Images/a#1.png"), root),
              QStringLiteral("https://api.example.com/api/static-images/biz1/product%20Images/a%231.png"));
    EXPECT_EQ(ImageStorageUtils::resolveObjectKeyStaticUrl(QStringLiteral("biz1/../../admin"), root), QString());
    EXPECT_EQ(ImageStorageUtils::resolveObjectKeyStaticUrl(QStringLiteral("///"), root), QString());

    StoredObject inlineKey;
    inlineKey.bucket = QStringLiteral("inline");
    inlineKey.key = QStringLiteral("some-key");
    EXPECT_EQ(ImageStorageUtils::resolveStoredObject(inlineKey), QStringLiteral("some-key"));
    StoredObject withAddress;
    withAddress.key = QStringLiteral("k");
    withAddress.url = QStringLiteral(" https://a/b.png ");
    EXPECT_EQ(ImageStorageUtils::resolveStoredObject(withAddress), QStringLiteral("https://a/b.png"));
    EXPECT_EQ(ImageStorageUtils::resolveStoredObject(StoredObject{}), QString());
}

TEST(ImageReferences, PlaceholderByBusinessType)
{
    struct Case {
        const char* type;
        const char* asset;
        bool product;
    };
    const Case cases[] = {
        {"RESTAURANT", "ic_product_placeholder_fastfood.svg", true},
        {" food ", "ic_product_placeholder_fastfood.svg", true},
        {"DISTRIBUTOR_WAREHOUSE", "ic_buisness_type3.svg", false},
        {"WHOLESALER", "ic_buisness_type4.svg", false},
        {"retailer", "ic_buisness_type5.svg", false},
        {"MANUFACTURER", "ic_buisness_type6.svg", false},
        {"SPA", "ic_product_placeholder_generic.svg", true},
        {"", "ic_product_placeholder_generic.svg", true},   // no type known, no default business
        {"  ", "ic_product_placeholder_generic.svg", true}, // blank counts as not given
    };
    for (const auto& c : cases) {
        const QString asset = ProductImagePlaceholderUtil::resolveAsset(QString::fromLatin1(c.type));
        EXPECT_EQ(asset, QStringLiteral("assets/common/svgs/") + QString::fromLatin1(c.asset)) << c.type;
        EXPECT_EQ(ProductImagePlaceholderUtil::isProductPlaceholder(asset), c.product) << c.type;
    }

    // A blank type takes the default business's: a wholesaler's screens show its picture, while a
    // type given still wins.
    struct Wholesaler final : l10n::DefaultBusinessType {
        QString defaultBusinessType() const override { return QStringLiteral("WHOLESALER"); }
    };
    const testsupport::Registered<l10n::DefaultBusinessType, Wholesaler> wholesaler;
    const std::pair<const char*, const char*> withDefault[] = {
        {"", "ic_buisness_type4.svg"}, {"  ", "ic_buisness_type4.svg"}, {"RESTAURANT", "ic_product_placeholder_fastfood.svg"}};
    for (const auto& [type, asset] : withDefault)
        EXPECT_EQ(ProductImagePlaceholderUtil::resolveAsset(QString::fromLatin1(type)),
                  QStringLiteral("assets/common/svgs/") + QString::fromLatin1(asset))
            << type;
}
