/*
 * Builds the inbound entry page from three tables of object names and texts, and lays its header,
 * line and document panels onto the page. It then wires the buttons, date pickers and Enter-key
 * order to the page's slots. The constructor subscribes to page notices for approval numbers,
 * storage conditions and queried inbound documents. It then creates the panels, which
 * connectHandlers and connectDocumentEditing need, since they connect the panels' widgets. startUp
 * fills the pick lists and shows the operator as handler, each showing of the page starts a new
 * document, and a full data change reloads the lists.
 */
#include "documents/tabinboundentry.h"

#include "documents/entryline.h"
#include "documents/entrylayout.h"
#include "documents/queriedload.h"
#include "platform/widgets/fieldgrid.h"
#include "platform/widgets/keyboard.h"
#include "platform/widgets/pickerbutton.h"
#include "shell/datamod.h"
#include "shell/datebutton.h"
#include "shell/pagenotices.h"
#include "shell/querysteps.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The header labels name an automatic inbound number and the supplier, where the sales page names
// the customer.
EntryHeaderLook headerLook()
{
    return {
        .group = QStringLiteral("GroupBox14"),
        .date = QStringLiteral("Edit81"),
        .datePicker = QStringLiteral("BitBtn79"),
        .number = QStringLiteral("Edit82"),
        .party = QStringLiteral("Edit83"),
        .partyPicker = QStringLiteral("BitBtn80"),
        .phone = QStringLiteral("Edit84"),
        .address = QStringLiteral("Edit85"),
        .remark = QStringLiteral("Edit86"),
        .handler = QStringLiteral("ComboBox10"),
        .salesman = QStringLiteral("ComboBox11"),
        .storage = QStringLiteral("ComboBox12"),
        .manualNo = QStringLiteral("Edit88"),
        .numberLabel = QStringLiteral("自动入库单号"),
        .partyLabel = QStringLiteral("供应商名称"),
    };
}

// The amount button is "comjer"; connectHandlers wires it to comjerClick, which also runs on every
// price or quantity change.
EntryLineLook lineLook()
{
    return {
        .group = QStringLiteral("GroupBox39"),
        .barcode = QStringLiteral("Edit105"),
        .barcodePicker = QStringLiteral("BitBtn83"),
        .spec = QStringLiteral("Edit87"),
        .name = QStringLiteral("Edit89"),
        .unit = QStringLiteral("ComboBox13"),
        .price = QStringLiteral("Edit90"),
        .quantity = QStringLiteral("Edit91"),
        .amount = QStringLiteral("Edit92"),
        .maker = QStringLiteral("Edit93"),
        .makerPicker = QStringLiteral("BitBtn108"),
        .form = QStringLiteral("Edit94"),
        .batch = QStringLiteral("Edit95"),
        .made = QStringLiteral("Edit97"),
        .madePicker = QStringLiteral("BitBtn110"),
        .expiry = QStringLiteral("Edit96"),
        .expiryPicker = QStringLiteral("BitBtn109"),
        .approval = QStringLiteral("ComboBox14"),
        .confirm = QStringLiteral("BitBtn82"),
        .reset = QStringLiteral("BitBtn81"),
        .remove = QStringLiteral("BitBtn107"),
        .modify = QStringLiteral("BitBtn106"),
        .compute = QStringLiteral("comjer"),
    };
}

// The grid's amount column is titled "入库金额", and the totals go to sb1r.
EntryDocumentLook documentLook()
{
    return {
        .group = QStringLiteral("GroupBox40"),
        .grid = QStringLiteral("DBGrid21"),
        .preview = QStringLiteral("BitBtn111"),
        .create = QStringLiteral("BitBtn113"),
        .save = QStringLiteral("BitBtn103"),
        .remove = QStringLiteral("BitBtn112"),
        .previous = QStringLiteral("BitBtn114"),
        .next = QStringLiteral("BitBtn115"),
        .design = QStringLiteral("BitBtn116"),
        .print = QStringLiteral("prtr"),
        .split = QStringLiteral("btnfhr"),
        .totals = QStringLiteral("sb1r"),
        .amountTitle = QStringLiteral("入库金额"),
    };
}

} // namespace

TTabInboundEntry::TTabInboundEntry(QWidget *parent) : EntryPage(parent)
{
    // The pick lists that the master-data page edits follow its changes.
    connect(&Notices(), &PageNotices::approvalNumbersChanged, this,
            [this](const QStringList &numbers) { ReplaceItems(line.approval, numbers); });
    connect(&Notices(), &PageNotices::conditionsChanged, this,
            [this](const QStringList &conditions) { ReplaceItems(header.storage, conditions); });
    // 修改 on the inbound line query brings the queried document here.
    connect(&Notices(), &PageNotices::queriedInboundDocumentRequested, this, [this](qint64 lineId) { LoadQueriedInboundDocument(this, lineId); });
    setObjectName(QStringLiteral("TabSheet24"));
    header = NewEntryHeader(headerLook());
    line = NewEntryLine(lineLook());
    document = NewEntryDocumentPanel(documentLook());
    // The layout comes after all three panels exist, since it places their widgets.
    LayOutEntryPage(this, header, line, document);

    // Both connect steps need the panels' widgets, so they run last.
    connectHandlers();
    connectDocumentEditing();
}

void TTabInboundEntry::startUp()
{
    fillStartLists();
    // The handler list comes from the zgxm column of zgxxb. The edit text is then set to the
    // current user, so the operator shows as handler even without a list entry.
    ReplaceItems(header.handler, ReadColumn(DemoDM->qcx, QStringLiteral("select  * from zgxxb "), QStringLiteral("zgxm")));
    header.handler->setEditText(CurrentUserName);
}

void TTabInboundEntry::dataChanged(DataChanges what)
{
    // After a restore every list is read again.
    if (what == AllData)
        reloadPickLists();
}

void TTabInboundEntry::shown()
{
    BitBtn113Click();
}

void TTabInboundEntry::connectHandlers()
{
    connectPrintHandlers();
    connect(document.create, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn113Click);
    connect(header.partyPicker, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn80Click);
    connect(line.barcodePicker, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn83Click);
    connect(line.makerPicker, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn108Click);
    // The button and the textChanged signals of price and quantity all go to the same slot.
    connect(line.compute, &QPushButton::clicked, this, &TTabInboundEntry::comjerClick);
    connect(line.reset, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn81Click);
    connect(line.confirm, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn82Click);
    connect(document.save, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn103Click);
    // Every change of price or quantity, typed or written by a handler, recomputes the amount.
    connect(line.price, &QLineEdit::textChanged, this, &TTabInboundEntry::comjerClick);
    connect(line.quantity, &QLineEdit::textChanged, this, &TTabInboundEntry::comjerClick);

    // Each date button is given the field that follows it in the Enter order below.
    ConnectDateButton(header.datePicker, header.party);
    ConnectDateButton(line.madePicker, line.expiry);
    ConnectDateButton(line.expiryPicker, line.approval);

    // The Enter key walks the fields in the order of entry, opening the pickers on the way.
    EnterMovesFocus(header.date, header.party);
    // Enter in the supplier edit opens the supplier search instead of moving the focus.
    OnEnterKey(header.party, [this] { BitBtn80Click(); });
    EnterMovesFocus(header.phone, header.address);
    EnterMovesFocus(header.address, header.remark);
    EnterMovesFocus(header.remark, header.handler);
    EnterMovesFocus(header.handler, header.salesman);
    EnterMovesFocus(header.salesman, header.storage);
    EnterMovesFocus(header.storage, header.manualNo);
    // From the manual number, the focus goes to the package-size edit, which skips the barcode
    // edit.
    EnterMovesFocus(header.manualNo, line.spec);
    OnEnterKey(line.barcode, [this] { BitBtn83Click(); });
    // Enter in the package-size edit searches with the barcode edit's text, as the barcode edit does.
    OnEnterKey(line.spec, [this] { BitBtn83Click(); });
    EnterMovesFocus(line.name, line.unit);
    EnterMovesFocus(line.unit, line.price);
    EnterMovesFocus(line.price, line.quantity);
    EnterMovesFocus(line.quantity, line.amount);
    EnterMovesFocus(line.amount, line.maker);
    EnterMovesFocus(line.maker, line.form);
    EnterMovesFocus(line.form, line.batch);
    EnterMovesFocus(line.batch, line.made);
    EnterMovesFocus(line.made, line.expiry);
    EnterMovesFocus(line.expiry, line.approval);
    // The approval number is the last field of a line, so Enter there moves to the confirm button.
    EnterMovesFocus(line.approval, line.confirm);
    // A focused button takes Enter as a click, so a line is confirmed without the mouse.
    PressOnEnter(line.confirm);
}
