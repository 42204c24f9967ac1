#pragma once
// Labels show their whole caption. A label's design width can be narrower
// than its caption in the application font, or than its caption at the
// larger font of an enlarged window: such a label is widened to its text,
// keeping its left edge (its right edge when its text is right-aligned), and
// made as tall as a line of its font. A label wide enough keeps its width.
//
//   FitLabelToText(label);     // after its text or font changed
//   FitLabelsToText(window);   // every label of a window, e.g. after a resize
#include <QString>

class QLabel;
class QWidget;

// The width `label` needs for its caption: the widest line of its text in
// its font, with its margins and indent.
int LabelCaptionWidth(const QLabel* label);

void FitLabelToText(QLabel* label);
void FitLabelsToText(QWidget* window);
