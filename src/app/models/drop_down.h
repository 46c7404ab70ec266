// The generic choice of pickers and code lists: an id, the label shown, an optional second
// line and the value it stands for.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

#include <memory>

struct DropDown {
    QString id;
    QString label;
    QString description;
    // The record or value the choice stands for, carried unchanged; null when none. Shared
    // read-only between copies.
    std::shared_ptr<const jsonio::Value> data;

    DropDown() = default;
    DropDown(QString id, QString label, QString description = {}, std::shared_ptr<const jsonio::Value> data = {})
        : id(std::move(id)),
          label(std::move(label)),
          description(std::move(description)),
          data(std::move(data))
    {}

    // "id" must be text; "label" and "description" likewise; "data" any value.
    static DropDown fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
};
