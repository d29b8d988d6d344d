#pragma once

#include "store/goodsbatch.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

// "数据修改": one line of the document being entered, changed in place. The caller fills the
// edits from the line, shows the dialog and, when it closes with ModalResult::Yes, writes the
// edits back. "确定" closes only when price, quantity and amount are numbers, so what the caller
// writes has been checked; "取消" closes with ModalResult::No.
class TFormxgyh : public QDialog {
    Q_OBJECT
public:
    explicit TFormxgyh(QWidget *owner = nullptr);

    QLineEdit *Edit1; // 药品规格, also the search text of "选择"
    QPushButton *BitBtn1; // 选择
    QLineEdit *Edit2; // 药品名称
    QLineEdit *Edit7; // 生产厂家
    QLineEdit *Edit8; // 剂型
    QLineEdit *Edit9; // 批号
    QLineEdit *Edit10; // 有效日期
    QComboBox *ComboBox6; // 批准文号
    QLineEdit *Edit11; // 生产日期
    QLineEdit *Edit104; // 条形码
    QLineEdit *Edit3; // 单位
    QLineEdit *Edit4; // 单价
    QLineEdit *Edit5; // 数量
    QLineEdit *Edit6; // 金额
    QPushButton *BitBtn2; // 确定
    QPushButton *BitBtn3; // 取消
    QPushButton *comje; // amount computation, hidden

    // A line of a stored document keeps its goods: the batch fields are read-only and "选择"
    // is hidden; price, quantity, amount and barcode stay open.
    void lockGoods(bool locked);

    // Price, quantity and amount as checked by "确定"; empty before.
    struct Numbers {
        double price = 0;
        double quantity = 0;
        double amount = 0;
    };
    std::optional<Numbers> numbers() const { return m_numbers; }

    // The batch the dialog's goods fields name.
    GoodsKey goodsKey() const;
    // A further check of "确定" on the batch and quantity typed: when it answers false (it tells
    // the operator why) the dialog stays open.
    void setQuantityCheck(std::function<bool(const GoodsKey &, double)> check) { m_quantityCheck = std::move(check); }

public slots:
    // "确定": closes with ModalResult::Yes once price, quantity and amount are numbers; else
    // tells the operator which is not and stays open with what was typed.
    void accept() override;
    // Amount = price x quantity rounded to two decimals, once both are filled in.
    void comjeClick();
    // The goods picker over the batches with a stock row, searched by the package size.
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pickGoods();

    std::optional<Numbers> m_numbers;
    std::function<bool(const GoodsKey &, double)> m_quantityCheck;
};
