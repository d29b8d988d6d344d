#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "新增盘点记录": the operator picks a stock row, types the counted quantity and saves; the
// count is recorded with its difference to the book quantity and the stock is set to it. The
// dialog stays open for the next count.
class TFormxzpd : public QDialog {
    Q_OBJECT
public:
    explicit TFormxzpd(QWidget *owner = nullptr);

    QLineEdit *Edit1; // 药品名称: the search text, then the picked row's name (read-only while picked)
    QPushButton *BitBtn1; // ">>>": searches the stock rows; with a row picked, lets it go first
    QLineEdit *Edit4; // 型号规格
    QLineEdit *Edit2; // 单位
    QLineEdit *Edit3; // 剂型
    QLineEdit *Edit8; // 批号
    QLineEdit *Edit9; // 有效期
    QLineEdit *Edit10; // 批准文号
    QLineEdit *Edit11; // 生产日期
    QLineEdit *Edit12; // 生产厂家
    QLineEdit *Edit5; // 库存数量: the book quantity of the picked row
    QLineEdit *Edit6; // 盘点库存后实数量: digits and "." only
    QLineEdit *Edit7; // 备注说明
    QPushButton *BitBtn2; // 保存
    QPushButton *BitBtn3; // 返回

    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Empties the picked row's fields and makes the name a search text again.
    void releasePick();
};
