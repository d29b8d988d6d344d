#pragma once

#include <QString>

// A party of x_khmcb is a customer or a supplier by its bz; the same name may be both.
inline const QString kCustomerKind = QStringLiteral("客户");
inline const QString kSupplierKind = QStringLiteral("供应商");

// The texts that name a party's name, phone and address for its kind.
struct PartyCaptions {
    QString name;
    QString phone;
    QString address;
};

inline PartyCaptions PartyCaptionsOf(bool customer)
{
    if (customer)
        return {QStringLiteral("客户名称"), QStringLiteral("客户电话"), QStringLiteral("客户地址")};
    return {QStringLiteral("供应商名称"), QStringLiteral("供应商电话"), QStringLiteral("供应商地址")};
}
