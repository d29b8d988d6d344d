#pragma once

#include <QString>

// Money that comes in (a customer's payment, any income) or goes out (a payment to a supplier,
// any expense). x_hkb tells them apart by bz, and the parties they name are customers or
// suppliers of x_khmcb.
enum class MoneyKind { Income, Expense };

// x_hkb.bz of the kind's records.
inline QString MoneyRecordBz(MoneyKind kind)
{
    return kind == MoneyKind::Income ? QStringLiteral("应收款") : QStringLiteral("应付款");
}

// x_khmcb.bz of the kind's parties.
inline QString MoneyPartyBz(MoneyKind kind)
{
    return kind == MoneyKind::Income ? QStringLiteral("客户") : QStringLiteral("供应商");
}
