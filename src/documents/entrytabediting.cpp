// Wiring of the entry pages' handlers that change what was entered or stored: single lines,
// the whole document, and the previous and next stored documents.
#include "documents/tabinboundentry.h"
#include "documents/tabsalesentry.h"
#include "platform/widgets/dbgrid.h"

#include <QPushButton>

void TTabSalesEntry::connectDocumentEditing()
{
    connect(document.grid, &DbGrid::rowClicked, this, &TTabSalesEntry::DBGrid1CellClick);
    // A double click, or Enter on a line.
    connect(document.grid, &DbGrid::rowActivated, this, &TTabSalesEntry::DBGrid1DblClick);
    connect(line.modify, &QPushButton::clicked, this, &TTabSalesEntry::BitBtn12Click);
    connect(line.remove, &QPushButton::clicked, this, &TTabSalesEntry::BitBtn13Click);
    connect(document.remove, &QPushButton::clicked, this, &TTabSalesEntry::BitBtn4Click);
    connect(document.previous, &QPushButton::clicked, this, &TTabSalesEntry::BitBtn10Click);
    connect(document.next, &QPushButton::clicked, this, &TTabSalesEntry::BitBtn11Click);
}

void TTabInboundEntry::connectDocumentEditing()
{
    connect(document.grid, &DbGrid::rowActivated, this, &TTabInboundEntry::DBGrid21DblClick);
    connect(line.modify, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn106Click);
    connect(line.remove, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn107Click);
    connect(document.remove, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn112Click);
    connect(document.previous, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn114Click);
    connect(document.next, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn115Click);
}
