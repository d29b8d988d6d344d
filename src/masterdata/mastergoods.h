#pragma once

#include "store/goodsbatch.h"

#include <QObject>
#include <optional>

class DbGrid;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;
class Query;
class TDemoDM;

// Goods batches on the master-data page (GroupBox8): the entry panel Panel2, the ticks of
// x_spmcb.sfxz and the goods grid dbgrid6 over qsp, edited in place.
class MasterGoods : public QObject {
    Q_OBJECT
public:
    // Builds the box; the page lays it out. The box owns this object.
    MasterGoods();
    void bindDataSources(TDemoDM *dm);

    // qsp on every batch. Throws DbError.
    void reopenGoods();

    QGroupBox *GroupBox8; // 商品信息设置
    // The goods entry panel.
    QWidget *Panel2;
    QLineEdit *Edit24; // 药品名称 spmc
    QLineEdit *Edit25; // 拼音助记符, shown only
    QLineEdit *Edit28; // 药品规格 xhgg
    QLineEdit *Edit26; // 商品单位 dw
    QLineEdit *Edit52; // 进货单价 jhdj
    QLineEdit *Edit27; // 销售单价 dj
    QLineEdit *Edit38; // 剂型 jx
    QLineEdit *Edit68; // 批号 ph
    QLineEdit *Edit69; // 有效期 yxrq
    QLineEdit *Edit70; // 批准文号 pzwj
    QLineEdit *Edit71; // 生产厂家 sccj
    QPushButton *BitBtn70; // ">>>" manufacturer search
    QLineEdit *Edit72; // 生产日期 scrq
    QLineEdit *Edit106; // 条形码 spbh
    QPushButton *BitBtn29; // 保存
    QPushButton *BitBtn28; // 删除
    QPushButton *BitBtn27; // 导出Excel
    QPushButton *BitBtn45; // 导入数据
    QPushButton *BitBtn69; // 修改
    QPushButton *BitBtn72; // 重填
    QPushButton *BitBtn126; // 所有数据
    QPushButton *BitBtn125; // 查询
    QCheckBox *cbxz; // 全选
    QPushButton *BitBtn74; // 批量删除
    QPushButton *BitBtn129; // 更新销售单价, hidden
    DbGrid *dbgrid6;

public slots:
    void Edit24Exit(); // a typed name fills in its initials
    void BitBtn29Click(); // save: a new batch with its stock row, or a batch replaced
    void BitBtn28Click(); // delete the current batch with its stock row
    void BitBtn27Click(); // export the grid
    void BitBtn45Click(); // the import dialog
    void BitBtn69Click(); // edit the current batch, its stock row following a new key
    void BitBtn72Click(); // reset the panel and the ticks
    void BitBtn126Click(); // all goods, ticks cleared
    void BitBtn125Click(); // search by name and package size, ticks cleared
    void BitBtn70Click(); // manufacturer search into Edit71
    void BitBtn74Click(); // delete the ticked batches with their stock rows
    void BitBtn129Click(); // raise the ticked batches' sales prices over their purchase prices
    void dbgrid6DblClick(); // the current batch into the entry panel
    // Tick or untick every goods batch; runs whenever cbxz changes state.
    void cbxzClick();

signals:
    // 导入数据 was pressed: the page runs the import dialog that the party box shares.
    void importRequested();

private:
    QWidget *buildGoodsPanel();
    void connectGoodsHandlers();
    static void keepStockWithRenamedBatches(Query *goods);
    // The window the dialogs belong to.
    QWidget *window() const;

    // The barcode that a double-click copied into the barcode edit, with the batch it belongs
    // to: a save of another stored batch must not take it over.
    struct CopiedBarcode {
        GoodsKey batch;
        QString barcode;
    };
    std::optional<CopiedBarcode> m_copiedBarcode;
};
