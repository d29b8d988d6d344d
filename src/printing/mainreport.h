#pragma once

class Report;

// The report component the print handlers use: the main window's rmkdst. A page made on its own,
// without the main window (a test of one page), prints through a report of the data module's
// own, made on first use over the same print-buffer data sets and gone with the data module.
Report &MainReport();
