#pragma once

#include "finance/moneyrecorddialog.h"

// "新增收入": income records (x_hkb.bz "应收款") under a customer's name.
class TFormxzsr : public MoneyRecordDialog {
    Q_OBJECT
public:
    explicit TFormxzsr(QWidget *owner = nullptr) : MoneyRecordDialog(MoneyKind::Income, owner) {}
};

// The dialog while the finance tab shows it, else null.
extern TFormxzsr *Formxzsr;
