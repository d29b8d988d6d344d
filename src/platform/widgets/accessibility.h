#pragma once

class QWidget;

// Gives every edit, combo box, check box and radio button under root the label a person sees
// beside it as its accessible name: its own text for check and radio boxes, the text of its
// QLabel buddy, else its object name. Windows get their caption. Names already set are kept.
void NameControlsForAccessibility(QWidget *root);
