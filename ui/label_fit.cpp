/*
 * Widens labels to their caption. LabelCaptionWidth measures the widest line plus margins and
 * indent, and FitLabelToText only grows a label's width and height, never shrinking either.
 */
#include "ui/label_fit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <algorithm>

#include "core/textutil.h"

int LabelCaptionWidth(const QLabel* label) {
    const QFontMetrics fm(label->font());
    int widest = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(DisplayText(line)));  // as the style shows it
    const QMargins m = label->contentsMargins();
    return widest + m.left() + m.right() + 2 * label->margin() + std::max(0, label->indent());
}

void FitLabelToText(QLabel* label) {
    // A word-wrapped label wraps instead of widening, and an empty label needs no room.
    if (!label || label->text().isEmpty() || label->wordWrap()) return;
    QRect g = label->geometry();
    const int width = std::max(g.width(), LabelCaptionWidth(label));
    const int height = std::max(g.height(), QFontMetrics(label->font()).height());
    if (width == g.width() && height == g.height()) return;
    // QRect's right is left + width - 1: left 100 with width 50 gives right 149, and a new width
    // of 80 moves the left to 70.
    if (label->alignment() & Qt::AlignRight)
        g.setLeft(g.right() + 1 - width);
    else
        g.setWidth(width);
    g.setHeight(height);
    label->setGeometry(g);
}

void FitLabelsToText(QWidget* window) {
    for (QLabel* l : window->findChildren<QLabel*>()) FitLabelToText(l);
}
