/*
 * Formats stored figures while remembering whether any could not be shown: noted_ stays set once a
 * figure fails IsShownFigure, and said_ lets sayOnce show its message only once until newOpening
 * clears both flags.
 */
#include "ui/shown_figures.h"

#include "core/number_limits.h"
#include "core/numfmt.h"
#include "platform/dialogs.h"

QString TShownFigures::operator()(const QString& mask, double v) {
    note(v);
    return ShownFigure(mask, v);
}

QString TShownFigures::plain(double v) {
    note(v);
    return IsShownFigure(v) ? FloatToText(v) : NoFigureText();
}

void TShownFigures::note(double v) { noted_ = noted_ || !IsShownFigure(v); }

void TShownFigures::sayOnce(QWidget* parent) { sayOnce(parent, FigureTooWideText()); }

void TShownFigures::sayOnce(QWidget* parent, const QString& cause) {
    if (!noted_ || said_) return;
    said_ = true;
    Dialogs::message(cause, parent);
}

void TShownFigures::newOpening() {
    noted_ = false;
    said_ = false;
}

bool IsHiddenFigureText(const QString& text) { return text == NoFigureText(); }

std::optional<double> FieldFigure(const QString& text, double whole,
                                  const std::function<std::optional<double>(const QString&)>& read) {
    // A field still showing the hidden-figure text gives back the computed figure; parsing that
    // text would lose it.
    if (IsHiddenFigureText(text)) return whole;
    return read ? read(text) : ParseNumber(text);
}
