#include "masterdata/formdjxg.h"

#include "platform/widgets/fieldgrid.h"
#include "platform/widgets/typedinput.h"

#include <QLineEdit>

TFormdjxg::TFormdjxg(QWidget *owner) : ConfirmDialog(owner, QStringLiteral("Formdjxg"), QStringLiteral("商品单价修改"))
{
    FieldGrid grid(contentArea());
    // Two fields a row, in the order the operator reads them.
    const struct {
        QLineEdit **edit;
        const char *name;
        const char *label;
    } fields[] = {
        {&Edit1, "Edit1", "商品名称"}, {&Edit2, "Edit2", "型号规格"}, {&Edit5, "Edit5", "剂型"},
        {&Edit6, "Edit6", "批号"},     {&Edit7, "Edit7", "有效期"},   {&Edit8, "Edit8", "批准文号"},
        {&Edit3, "Edit3", "销售价"},   {&Edit4, "Edit4", "进货价"},   {&Edit9, "Edit9", "生产厂家"},
        {&Edit10, "Edit10", "生产日期"}, {&Edit106, "Edit106", "条形码"},
    };
    int column = 0;
    for (const auto &f : fields) {
        *f.edit = NewEdit(QString::fromLatin1(f.name));
        (*f.edit)->setMinimumWidth(160);
        grid.add(QString::fromUtf8(f.label), *f.edit);
        if (++column % 2 == 0)
            grid.nextRow();
    }
    // The batch's texts, checked before the dialog closes (TypedGoodsKeyFits, then the store's check).
    LetTooLongTextThrough({Edit1, Edit2, Edit6, Edit7, Edit8, Edit9, Edit10, Edit5, Edit106});
}
