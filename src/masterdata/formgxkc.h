#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "期初库存更新": overwrites the stock quantity of one batch (the current row of the stock
// report) with the quantity typed, whatever documents moved it before; no stock-take record.
class TFormgxkc : public QDialog {
    Q_OBJECT
public:
    explicit TFormgxkc(QWidget *owner = nullptr);

    // The batch, filled by the caller, read-only.
    QLineEdit *Edit1; // 商品名称
    QLineEdit *Edit4; // 规格
    QLineEdit *Edit2; // 批号
    QLineEdit *Edit3; // 有效日期
    QLineEdit *Edit5; // 生产日期
    QLineEdit *Edit7; // 批准文号
    QLineEdit *Edit8; // 生产厂家
    QLineEdit *Edit6; // 期初库存: the new quantity
    QPushButton *BitBtn2; // 保存
    QPushButton *BitBtn3; // 返回

    void BitBtn2Click();

protected:
    void showEvent(QShowEvent *event) override;
};
