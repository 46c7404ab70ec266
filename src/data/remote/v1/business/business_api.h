// The back end's "businesses" area: reading, listing, creating, updating and patching
// businesses, the restaurants of a city, names by id, head-office search, code availability and
// the business's document number sequences.
#pragma once

#include "app/models/business.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <boost/json/fwd.hpp>

#include <vector>

#include <qcoro/qcorotask.h>

struct NearbyBusinessesPage {
    std::vector<Business> businesses;
    int64_t nextOffset = 0;
    bool hasMore = false;
    int64_t returnedCount = 0;
};

struct BusinessCodeAvailability {
    bool orgaCodeAvailable = true;
    bool locaCodeAvailable = true;
};

// The number a business's sequence answered; only a `next` above 0 is a usable number.
struct BusinessSequenceAllocation {
    QString businessId;
    QString type;
    int64_t next = 0;

    // "next": an integer, the whole part of a real number, or integer text; 0 otherwise.
    static BusinessSequenceAllocation fromMap(const boost::json::object& map);
};

struct BusinessPayload {
    // The keys a create or update body may carry.
    static const QStringList& writableFields();

    static std::optional<Business> decode(const boost::json::value& data, QString* problem = nullptr);
    // "Businesses" of an object (or "businesses" when "Businesses" is absent or null; a set key
    // that holds no list gives none), or the elements of an array; a business that does not read
    // fails the list with `problem`.
    static std::optional<std::vector<Business>> decodeList(const boost::json::value& data, QString* problem = nullptr);
    // The writable members, blank texts kept.
    static boost::json::object forCreate(const Business& business);
    // The writable members without blank texts (without the codes when kept, and never the
    // access document or side menus), with the business's own service-charge, inventory and
    // point-of-sale settings.
    static boost::json::object forUpdate(const Business& business, bool keepCodes);
    static boost::json::object filterWritable(const boost::json::object& map, bool dropBlanks);
};

class BusinessApi {
public:
    BusinessApi(const BusinessApi&) = delete;

    // Limits of the walk over every business.
    static constexpr int kWalkPageSize = 100;
    static constexpr int kWalkMaxPages = 50;
    static constexpr int kWalkMaxRecords = 5000;
    static constexpr int kNearbyPageSize = 100;

    static QCoro::Task<remote::ApiResult<Business>> getById(QString businessId, bool showLoading);
    static QCoro::Task<remote::ApiResult<Business>> getReviewContextById(QString businessId);
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<Business>>> list(remote::CancelToken cancel, int limit, int page);
    static QCoro::Task<remote::ApiResult<QList<Business>>> listAll(remote::CancelToken cancel);
    static QCoro::Task<remote::ApiResult<Business>> create(Business business);
    static QCoro::Task<remote::ApiResult<Business>> update(QString businessId, Business business, bool keepCodes);
    static QCoro::Task<remote::ApiResult<Business>> patch(QString businessId, boost::json::object fields,
                                                          bool showLoading = true);
    static QCoro::Task<remote::ApiResult<Business>> activate(QString businessId);
    static QCoro::Task<remote::ApiResult<Business>> approve(QString businessId);
    // Who may do what (section key to menu section) and the side menus (area key to its list of
    // entry maps; anything in a list that is no map is left out), each patched alone without the
    // loader; the reply is the business as stored.
    static QCoro::Task<remote::ApiResult<Business>> updateBusinessDashboardAccess(QString businessId, boost::json::object access);
    static QCoro::Task<remote::ApiResult<Business>> updateDashboardSideMenus(QString businessId, boost::json::object menus);
    static QCoro::Task<remote::ApiResult<NearbyBusinessesPage>> listNearbyDetailed(QString cityName, int64_t offset);
    // Blank and repeated ids are dropped; none left answers an empty map without a request.
    static QCoro::Task<remote::ApiResult<QMap<QString, QString>>> namesByIds(QStringList ids);
    static QCoro::Task<remote::ApiResult<std::vector<Business>>> searchHeadOffices(QString name, QString orgaCode,
                                                                                   QString ownerPhone);
    static QCoro::Task<remote::ApiResult<BusinessCodeAvailability>> checkCodes(QString locaCode, QString orgaCode);

    // The number the next order would get; never allocates.
    static QCoro::Task<remote::ApiResult<BusinessSequenceAllocation>> peekNextSequence(QString businessId);
    // Takes the next number of the "order", "expense" or "quotation" sequence.
    static QCoro::Task<remote::ApiResult<BusinessSequenceAllocation>> allocateNextSequence(QString businessId, bool showLoading,
                                                                                           QString type);

private:
    BusinessApi() = default;
};
