#pragma once

class QStyle;

// The program's widget style: Qt's Fusion style, with a push button that has the keyboard
// focus framed in the highlight colour. Enter moves the focus from field to field and on to
// the buttons, so the operator must see at a glance which button Enter will press; Fusion's
// own mark is faint and only drawn after a Tab key.
QStyle *NewProgramStyle();
