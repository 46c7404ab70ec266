// Asks the server whether a cart can be sold as it stands, before the sale is placed.
#pragma once

#include "app/models/pos_cart.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <vector>

#include <qcoro/qcorotask.h>

struct PosCartPayload {
    static jsonio::Object forCartValidate(const QString& businessId, const std::vector<PosCartLine>& lines);
    // Data that is not an object is an ok report without lines; in an object only a JSON true "ok" is ok.
    static remote::Decoded<PosCartValidation> decodeCartValidation(const jsonio::Value& data);
};

class PosCartApi {
public:
    // POST "pos/cart/validate". A success only means the server answered: whether the cart may be
    // sold is the report's ok.
    static QCoro::Task<remote::ApiResult<PosCartValidation>> validate(QString businessId, std::vector<PosCartLine> lines);
};
