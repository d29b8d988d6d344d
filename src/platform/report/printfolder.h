#pragma once

class QPrintDialog;
class QPrinter;

// The print dialog offers a PDF file in the home folder every time; an operator who keeps the
// PDFs of a month in one folder had to find it again for each print. The folder a PDF was last
// printed to during this run is offered instead, the file named after the document as before.
// A printer that already names its file (the preview printing a second time) keeps it.
void OfferLastPdfFolder(QPrintDialog &dialog, const QPrinter &printer);
// After the dialog was accepted: a PDF printed to a file makes its folder the one offered next.
void RememberPdfFolder(const QPrinter &printer);
