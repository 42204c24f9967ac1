#pragma once
// The stored figures a window shows in its cells, fields and labels. A figure
// wider than the columns are laid out for (ShownFigure, core/number_limits.h)
// shows "?????"; the window says so once each time it is opened, not once per
// cell. The figure itself stays as stored and is used as it is.
//
//   void TForm::showEvent(QShowEvent* e) { figures_.newOpening(); ...fill...; figures_.sayOnce(this); }
//   cell->setText(figures_(QStringLiteral("#,##0.00"), item.Harga));
#include <QString>
#include <functional>
#include <optional>

class QWidget;

class TShownFigures {
public:
    // ShownFigure(mask, v); a figure shown "?????" is noted.
    QString operator()(const QString& mask, double v);
    // FloatToText(v) (every digit, for a field that is edited), or "?????".
    QString plain(double v);
    // Notes a figure shown elsewhere that does not fit (!IsShownFigure).
    void note(double v);
    // FigureTooWideText once in this opening, when a figure was noted.
    void sayOnce(QWidget* parent);
    // The same with the real cause of the "?????" instead, where the window
    // knows it (a total no double holds).
    void sayOnce(QWidget* parent, const QString& cause);
    // The window is opened again: a figure too wide is said again.
    void newOpening();

private:
    bool noted_ = false;
    bool said_ = false;
};

// The text shown for a figure no field can show: an edit field that shows
// it gives this text back, and a save reads it as the figure as stored.
bool IsHiddenFigureText(const QString& text);

// The figure in a field: `whole` where the field shows "?????" (the figure
// too wide to show, `whole` as computed, copied there from the field that
// shows it), else the text read as typed (`read`, ParseNumber by default).
std::optional<double> FieldFigure(const QString& text, double whole,
                                  const std::function<std::optional<double>(const QString&)>& read = {});
