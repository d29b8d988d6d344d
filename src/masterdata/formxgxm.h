#pragma once

#include "masterdata/confirmdialog.h"

class QComboBox;
class QLineEdit;

// "修改操作员姓名": a new name for the operator whose number it shows. No code of its own.
class TFormxgxm : public ConfirmDialog {
    Q_OBJECT
public:
    explicit TFormxgxm(QWidget *owner = nullptr);

    QLineEdit *Edit1; // 员工编号, read-only
    QLineEdit *Edit2; // 员工姓名
};

// "修改": whether the operator whose number it shows may use only sales and receivables ("是"
// restricts, anything else does not). Sizeable. No code of its own.
class TFormxgjqx : public ConfirmDialog {
    Q_OBJECT
public:
    explicit TFormxgjqx(QWidget *owner = nullptr);

    QLineEdit *Edit1; // 员工编号, read-only
    QComboBox *cbqx; // 是 / 否, may be typed
};
