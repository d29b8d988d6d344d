#pragma once

#include <QObject>

class DbGrid;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;
class TDemoDM;

// Operators on the master-data page (GroupBox9): the staff panel and the staff grid DBGrid7
// over qzg. The company and printing settings stand below them in the same box.
class MasterOperators : public QObject {
    Q_OBJECT
public:
    // Builds the box; the page lays it out and adds the settings below the grid. The box owns
    // this object.
    MasterOperators();
    void bindDataSources(TDemoDM *dm);

    QGroupBox *GroupBox9; // 员工表/操作员
    QLineEdit *Edit46; // 员工姓名
    QLineEdit *Edit47; // 员工编号
    QComboBox *ComboBox3; // 员工类型
    QLineEdit *Edit48; // 登录密码
    QLineEdit *Edit49; // 确认密码
    QComboBox *cbqx; // restriction of a new operator, 是 / 否
    QPushButton *SpeedButton17; // 保存
    QPushButton *SpeedButton18; // 删除
    QPushButton *SpeedButton25; // 密码修改
    QPushButton *SpeedButton3; // 修改姓名
    QPushButton *SpeedButton5; // 修改 (restriction)
    DbGrid *DBGrid7;

public slots:
    void SpeedButton17Click(); // add
    void SpeedButton18Click(); // delete the selected operator's name
    void SpeedButton25Click(); // password change of the selected operator
    void SpeedButton3Click(); // rename
    void SpeedButton5Click(); // restriction, by the super user only

private:
    QWidget *buildStaffPanel();
    void connectStaffHandlers();
    void refillHandlerList(); // the handler list of the sales page, after a staff change
    // The window the dialogs belong to.
    QWidget *window() const;

};
