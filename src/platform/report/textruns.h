#pragma once

#include <QStringList>

#include <functional>

class QPainter;

// The runs of text a painting draws, in the order the painter hands them to its device: one
// run for each stretch of one script drawn with one font (a fallback font begins a run of its
// own). A PDF writer writes one text object for each run, so the runs say which characters
// each text object of a printed page stands for. `dotsPerInch` is the resolution the painting
// is done at, that of the device the same painting goes to.
QStringList DrawnTextRuns(const std::function<void(QPainter &)> &paint, int dotsPerInch);
