#include "core/number_limits.h"

#include <cmath>

#include "core/numfmt.h"
#include "platform/dialogs.h"

namespace {

// The output run under way (the outermost of those open): whether it showed
// a figure "?????", and whether it said so.
int openRuns = 0;
bool shownInRun = false;
bool namedInRun = false;

}  // namespace

// A NaN compares false with <=, so a value that is no number is never within a bound.
bool IsWithinPrice(double v) { return std::fabs(v) <= MaxPrice; }
bool IsWithinQuantity(double v) { return std::fabs(v) <= MaxQuantity; }
bool IsWithinPercent(double v) { return std::fabs(v) <= MaxPercent; }
bool IsUsableTotal(double v) { return std::isfinite(v); }

QString PriceTooLargeText() {
    return QStringLiteral("Harga terlalu besar. Paling besar ") + FormatFloat(QStringLiteral("###,##0.00"), MaxPrice) +
           QLatin1Char('.');
}

QString QuantityTooLargeText() {
    return QStringLiteral("Angka terlalu besar. Paling besar ") +
           FormatFloat(QStringLiteral("###,##0.0000"), MaxQuantity) + QLatin1Char('.');
}

QString PercentTooLargeText() {
    return QStringLiteral("Persentase terlalu besar. Paling besar ") + FormatFloat(QStringLiteral("#,##0"), MaxPercent) +
           QStringLiteral("%.");
}

QString PercentTooSmallText() {
    return QStringLiteral("Persentase terlalu kecil. Paling kecil ") + FormatFloat(QStringLiteral("#,##0"), -MaxPercent) +
           QStringLiteral("%.");
}

QString TotalTooLargeText() {
    return QStringLiteral("Jumlah RAB terlalu besar untuk dihitung. Periksa persentase naik/turun harga dan PPN, "
                          "harga satuan dan volume pekerjaan.");
}

bool IsShownFigure(double v) { return std::fabs(v) < 1e15; }

QString ShownFigure(const QString& mask, double v) {
    if (IsShownFigure(v)) return FormatFloat(mask, v);
    NoteTooWideFigure();
    return NoFigureText();
}

void NoteTooWideFigure() {
    if (openRuns > 0) shownInRun = true;
}

TOutputFigureRun::TOutputFigureRun() {
    // Only the outermost run (openRuns 0 before the increment) clears both flags; inner runs keep
    // the outer run's flags.
    if (openRuns++ == 0) shownInRun = namedInRun = false;
}

TOutputFigureRun::~TOutputFigureRun() { --openRuns; }

bool HasUnnamedTooWideFigure() { return shownInRun && !namedInRun; }

void NameTooWideFigures(QWidget* parent) {
    if (!HasUnnamedTooWideFigure()) return;
    namedInRun = true;
    Dialogs::message(FigureTooWideText(), parent);
}

QString FigureTooWideText() {
    return QStringLiteral("Ada angka yang terlalu lebar untuk kolomnya: angka itu ditampilkan ?????. "
                          "Angkanya tetap tersimpan seperti adanya dan ikut dihitung.");
}
