#pragma once

#include "masterdata/confirmdialog.h"

class QLineEdit;

// "商品单价修改": one goods batch with its prices, its unit excepted. No code of its own: the goods
// panel fills it, shows it and writes the edits back when it closes with ModalResult::Yes.
class TFormdjxg : public ConfirmDialog {
    Q_OBJECT
public:
    explicit TFormdjxg(QWidget *owner = nullptr);

    QLineEdit *Edit1; // 商品名称 spmc
    QLineEdit *Edit2; // 型号规格 xhgg
    QLineEdit *Edit5; // 剂型 jx
    QLineEdit *Edit6; // 批号 ph
    QLineEdit *Edit7; // 有效期 yxrq
    QLineEdit *Edit8; // 批准文号 pzwj
    QLineEdit *Edit3; // 销售价 dj
    QLineEdit *Edit4; // 进货价 jhdj
    QLineEdit *Edit9; // 生产厂家 sccj
    QLineEdit *Edit10; // 生产日期 scrq
    QLineEdit *Edit106; // 条形码 spbh
};
