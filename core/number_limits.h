#pragma once
// The largest price and quantity the windows take when a figure is typed,
// pasted or imported. They bound what comes in, never what was stored: a
// stored finite figure of any size (a document written before these bounds)
// is read and used as it is; only a stored value that is no number (NaN, an
// infinity) is read as 0 and named by the loaders.
//
//   const std::optional<double> v = ParseNumber(text);
//   if (v && !IsWithinPrice(*v)) Dialogs::message(PriceTooLargeText());   // a window refuses it
//
// A double holds 15 significant digits exactly. Prices are shown with two
// decimals, so 13 whole digits remain; volumes and coefficients with four,
// so 11 remain (as the progress volumes, progress/records.h). A stored figure
// beyond them, or the percentages of the document, can make a total that a
// double no longer holds (IsUsableTotal): that total shows "?????".
#include <QString>

class QWidget;

constexpr double MaxPrice = 9999999999999.99;     // a unit price, a resource price, a mobilisation cost
constexpr double MaxQuantity = 99999999999.9999;  // a bill volume, an analysis coefficient
// A typed percentage of the document ("Naik(+)/Turun(-)", PPN): a thousand
// per cent either way is beyond any mark-up, discount or tax.
constexpr double MaxPercent = 1000.0;

// |v| within the bound (never a value that is no number).
bool IsWithinPrice(double v);
bool IsWithinQuantity(double v);
bool IsWithinPercent(double v);
// A total or a price computed from the bill that a double still holds.
bool IsUsableTotal(double v);

// "Harga terlalu besar. Paling besar 9,999,999,999,999.99." (the locale's separators)
QString PriceTooLargeText();
// "Angka terlalu besar. Paling besar 99,999,999,999.9999."
QString QuantityTooLargeText();
// "Persentase terlalu besar. Paling besar 1.000%." and, for a PPN below
// -MaxPercent, "Persentase terlalu kecil. Paling kecil -1.000%."
QString PercentTooLargeText();
QString PercentTooSmallText();
// The bill total that a double no longer holds, named when the bill is
// refreshed: "Jumlah RAB terlalu besar untuk dihitung ...".
QString TotalTooLargeText();

// The columns and fields are laid out for figures of 15 whole digits, what a
// double holds digit for digit. A stored figure beyond that (or a computed
// one no double holds) is shown "?????", and the output says so once
// (FigureTooWideText); it is still used as it is in every computation.
//
//   cell->setText(ShownFigure(QStringLiteral("#,##0"), item.Volume));
bool IsShownFigure(double v);
// FormatFloat(mask, v), or "?????" when !IsShownFigure(v).
QString ShownFigure(const QString& mask, double v);
// "Ada angka yang terlalu lebar untuk kolomnya: ditampilkan ?????. ..."
QString FigureTooWideText();

// An output (a print, its PDF or picture, a workbook) shows every figure
// through ShownFigure while a run of it is open, and says FigureTooWideText
// once when any came out "?????":
//
//   const TOutputFigureRun run;        // before the output's first figure
//   ... print, or build the workbook ...
//   NameTooWideFigures(parent);        // once; a second call finds nothing new
//
// Runs nest: the outermost one is the run, so a command made of other
// outputs (a workbook inside a run of several) still says it once, however
// many of its parts call NameTooWideFigures. Outside a run ShownFigure
// notes nothing (the windows name their own figures).
class TOutputFigureRun {
public:
    TOutputFigureRun();
    ~TOutputFigureRun();
    TOutputFigureRun(const TOutputFigureRun&) = delete;
    TOutputFigureRun& operator=(const TOutputFigureRun&) = delete;
};
// A figure shown "?????" by another rule (a percentage wider than its
// place, PercentText): noted as ShownFigure notes its own.
void NoteTooWideFigure();
// True when the run under way showed a figure "?????" and has not said so.
bool HasUnnamedTooWideFigure();
// FigureTooWideText as a message when HasUnnamedTooWideFigure().
void NameTooWideFigures(QWidget* parent = nullptr);
