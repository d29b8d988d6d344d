#pragma once

class PickerButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The header of the document being entered, as both entry pages (sales and inbound) show it:
// the same controls under each page's own object names. The save and the voucher prints read
// the header from here.
struct EntryHeaderControls {
    QGroupBox *group = nullptr;
    QLineEdit *date = nullptr; // 填单日期
    PickerButton *datePicker = nullptr;
    QLineEdit *number = nullptr; // the automatic document number, read-only
    QLabel *partyLabel = nullptr;
    QLineEdit *party = nullptr;  // customer or supplier
    PickerButton *partyPicker = nullptr;
    QLineEdit *phone = nullptr;
    QLineEdit *address = nullptr;
    QLineEdit *remark = nullptr;   // 备注
    QComboBox *handler = nullptr;  // 经手人
    QComboBox *salesman = nullptr; // 业务员
    QComboBox *storage = nullptr;  // 存运条件
    QLineEdit *manualNo = nullptr; // 手工单号
};
