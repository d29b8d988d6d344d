#pragma once

#include "shell/page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDemoDM;
class TLookupLists;

// The help and tools page "在线帮助": the tool buttons, the automatic-backup folder, the
// price-decimals setting, the hidden number and title settings, and the lookup lists.
class TTabHelp : public Page {
    Q_OBJECT
public:
    explicit TTabHelp(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm) override;
    // Showing the page lists the storage conditions, manufacturers and approval numbers and
    // its settings; the automatic-backup folder follows the settings forced for the run, and
    // the automatic backup is left there when the program closes.
    void shown() override;
    void dataChanged(DataChanges what) override;
    void closing() override;

    // Shows the settings of this page as the settings object holds them (not Edit213, which
    // the start-up and the folder chooser set).
    void LoadSettingsControls();

    QPushButton *SpeedButton27; // 在线帮助
    QPushButton *SpeedButton36; // 数据备份
    QPushButton *SpeedButton1; // 清除单据数据
    QPushButton *SpeedButton2; // 操作说明
    QPushButton *SpeedButton35; // 报表设计, hidden
    QGroupBox *GroupBox44; // 自动备份目录设置
    QLineEdit *Edit213; // the automatic-backup folder, read when the program closes
    QLabel *Label237;
    QPushButton *BitBtn151; // 选择备份目录
    QGroupBox *GroupBox30; // 单价打印小数位数设置
    QComboBox *cbxs; // "2" or "3"
    QGroupBox *GroupBox33; // hidden
    QCheckBox *cbdjh; // hidden
    QGroupBox *GroupBox38; // 软件标题设置, hidden
    QLineEdit *ebt;
    QPushButton *BitBtn77;
    TLookupLists *LookupLists;

    // The tool buttons: the help, backup and clearing dialogs (modal, owned by the main
    // window), the operator's guide folder, and the automatic-backup folder chooser.
    void SpeedButton27Click();
    void SpeedButton36Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    // The designer on the sales voucher template of the three-part paper.
    void SpeedButton35Click();
    void BitBtn151Click();
    // The settings of this page, each saved at once.
    void cbxsChange();
    void cbdjhClick();
    void BitBtn77Click();

private:
    void connectToolHandlers();
};
