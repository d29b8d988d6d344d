#pragma once

#include <QList>
#include <QObject>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The company and printing settings of the master-data page, below the operators in their box.
class MasterSettings : public QObject {
    Q_OBJECT
public:
    // Builds the controls; the page puts them into the operators' box.
    explicit MasterSettings(QObject *page);

    // The controls in the order they stand in the operators' box.
    QList<QWidget *> boxWidgets() const;

    // Shows the settings as the settings object holds them. Setting a check or radio button
    // runs its handler when its state changes, as a click would.
    void LoadSettingsControls();

    QLineEdit *Edit29; // 公司名称
    QLineEdit *Edit30; // 公司电话
    QLineEdit *Edit31; // 公司地址
    QLineEdit *Edit66; // 小数点位数, hidden
    QLabel *Label85;
    QPushButton *BitBtn30; // 保存
    QCheckBox *cbdy;
    QCheckBox *cbkc;
    QCheckBox *cbjy; // hidden
    QCheckBox *CheckBox1;
    QGroupBox *GroupBox31; // 打印纸张设置
    QRadioButton *rba2; // 三等份
    QRadioButton *rba3; // 二等份
    QRadioButton *rba4; // 仅打三行(A4三等份)

public slots:
    // Each stores its key and saves the settings file at once. The check boxes run whenever
    // their state changes, the paper modes when their button becomes checked, so loading the
    // page stores what it shows.
    void BitBtn30Click();
    void cbdyClick();
    void cbkcClick();
    void cbjyClick();
    void CheckBox1Click();
    void rba2Click();
    void rba3Click();
    void rba4Click();

private:
    void connectSettingsHandlers();

    QWidget *m_fields; // company name, phone, address, decimals and the save button
};
