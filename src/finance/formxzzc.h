#pragma once

#include "finance/moneyrecorddialog.h"

// "新增支出": expense records (x_hkb.bz "应付款") under a supplier's name.
class TFormxzzc : public MoneyRecordDialog {
    Q_OBJECT
public:
    explicit TFormxzzc(QWidget *owner = nullptr) : MoneyRecordDialog(MoneyKind::Expense, owner) {}
};

// The dialog while the finance tab shows it, else null.
extern TFormxzzc *Formxzzc;
