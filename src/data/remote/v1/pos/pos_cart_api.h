// Asks the server whether a cart can be sold as it stands, before the sale is placed.
#pragma once

#include "app/models/pos_cart.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <vector>

#include <qcoro/qcorotask.h>

struct PosCartPayload {
    static jsonio::Object forCartValidate(const QString& businessId, const std::vector<PosCartLine>& lines);
    // Fails closed: data that is not an object, or an object without a boolean "ok", is no report.
    static remote::Decoded<PosCartValidation> decodeCartValidation(const jsonio::Value& data);
};

class PosCartApi {
public:
    // POST "pos/cart/validate". A success carries the server's report; a reply without one fails
    // with "CART_NOT_VALIDATED", so the checkout never places a sale the server did not check.
    static QCoro::Task<remote::ApiResult<PosCartValidation>> validate(QString businessId, std::vector<PosCartLine> lines);
};
