#pragma once

#include <QDialog>

class DbGrid;
class PickerButton;
class QLineEdit;
class QPushButton;

// "仓库盘点记录": the stock-take records (DBGrid1 over qpdcx) of a name or package size and a
// range of count dates; new counts through TFormxzpd, and the delete of a count, which takes its
// difference back out of the stock.
class TFormckpd : public QDialog {
    Q_OBJECT
public:
    explicit TFormckpd(QWidget *owner = nullptr);

    QLineEdit *Edit1; // 药品名称或规格, from the start
    QLineEdit *Edit2; // 盘点日期从
    QLineEdit *Edit3; // 到
    PickerButton *BitBtn5; // ">>>" for Edit2, then on to Edit3
    PickerButton *BitBtn6; // ">>>" for Edit3
    QPushButton *BitBtn1; // 查询
    QPushButton *BitBtn2; // 盘点数据新增
    QPushButton *BitBtn3; // 删除盘点记录
    QPushButton *BitBtn7; // 导出Excel
    QPushButton *BitBtn4; // 返回
    DbGrid *DBGrid1;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn7Click();

    // Closing the window closes its list as well.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
};
