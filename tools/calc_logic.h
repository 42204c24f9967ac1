#pragma once
// The arithmetic of the calculators and reference tables, free of widgets:
// the two-operand calculator, the concrete-grade converter, the rebar table
// and the geometry calculator. The windows (tools/*_window.h) only read their
// fields, call these and show the results.
#include <QString>
#include <optional>
#include <vector>

// ---- Shared -----------------------------------------------------------------

// The shortest general decimal form of v with at most `digits` significant
// digits: no trailing zeros, no grouping, the locale's decimal separator,
// always in plain digits, however large or small ("100000000000000000000",
// "0,00000015"), never in scientific notation. 0 gives "0"; a value that is
// no number or an infinity gives "?????".
// With 15 digits this is the program's plain number text.
QString FormatGeneral(long double v, int digits = 15);

// Typed text as an extended-precision number, under the same rules as
// ParseNumber (core/numfmt.h); no value when the text is not a number.
std::optional<long double> ParseNumberExtended(const QString& text);

// v rounded half away from zero to a whole number with the thousands
// grouped, as the mask "###,##0" shows it, kept in extended precision (a
// 16-digit number shows every digit).
QString FormatGroupedWhole(long double v);

// ---- Calculator ---------------------------------------------------------------

enum class CalcOp { Divide, Multiply, Subtract, Add };

QString CalcFirstErrorText();    // "Angka Pertama ERROR"
QString CalcSecondErrorText();   // "Angka Kedua ERROR"
QString CalcDivideByZeroText();  // "ERROR = dibagi dengan nol"

// The sign key: removes a leading "-", otherwise puts one in front.
QString CalcToggleSign(const QString& text);

// One operation on the two operand texts. An empty operand is set to "0"
// (the caller writes a and b back into its fields). Returns the text of the
// result field: the result in the plain number form, or an error text.
QString CalcOperate(QString& a, QString& b, CalcOp op);

// The red result label for a result-field text: a number in the grouped
// format, anything else (the error texts) unchanged.
QString CalcResultLabel(const QString& resultText);
// The mask of that grouped format.
QString CalcLabelMask();

// ---- Concrete grade -------------------------------------------------------------

// fc' (MPa) of a K grade (kg/cm2) and back, with the factor 0.083.
long double KToFc(long double k);
long double FcToK(long double fc);

struct MutuBetonRow {
    QString first;   // the grade of the table's own scale, an integer
    QString second;  // the converted value in the plain number form
};
// The 16 rows of the K table (K = 100, 125 .. 475 with their fc') or of the
// fc' table (fc' = 10, 15 .. 85 with their K).
std::vector<MutuBetonRow> MutuBetonTable(bool kTable);
// The column titles of the two tables.
QStringList MutuBetonTitles(bool kTable);

// ---- Rebar table ----------------------------------------------------------------

// Weight in kg of a bar of diameter d (mm) and length (m):
// 7850 x 22/28 x (d/1000)^2 x length.
double BesiBerat(double diameter, double panjang);
// Its price at pricePerKg.
double BesiHarga(double diameter, double panjang, double pricePerKg);
// The length in m that a total weight (kg) of bars of diameter d makes;
// no value for a diameter of 0 (no length to give).
std::optional<double> BesiPanjang(double diameter, double berat);

QString BesiBeratText(double berat);    // "#,##0.####"
QString BesiHargaText(double harga);    // "#,##0.####"
QString BesiPanjangText(double panjang);// "#,##0.##"

struct BesiRow {
    QString diameter;  // "1" .. "21"
    QString panjang;   // "1" or "12"
    QString berat;     // "#,##0.####"
    QString harga;     // "#,##0"
};
// The 42 rows of the table: for each diameter 1 .. 21 mm the 1 m row, then
// the 12 m row, priced at pricePerKg.
std::vector<BesiRow> BesiTable(double pricePerKg);

// ---- Geometry (pi = 22/7) ---------------------------------------------------------

struct LuasKeliling {
    long double luas = 0;
    long double keliling = 0;
};

// Rectangle of sides a and b: a x b and b x 2 + a x 2.
LuasKeliling PersegiPanjang(double a, double b);
// Circle of diameter d: d x d x 22 / 28 and d x 22 / 7.
LuasKeliling Lingkaran(double d);
// Triangle by its three sides (Heron); no value when they make no triangle.
std::optional<LuasKeliling> SegitigaHeron(long double a, long double b, long double c);
// Degrees to radians: angle / 180 x 22 / 7.
long double DerajatKeRadian(long double derajat);
// The third side of a triangle from sides a, b and the angle between them.
long double SisiCosinus(long double a, long double b, long double gammaDerajat);
// The side opposite beta from side a opposite alpha; no value when sin alpha
// is 0.
std::optional<long double> SisiSinus(long double a, long double alphaDerajat,
                                     long double betaDerajat);

// Shown texts: the 15-digit form for the rectangle, the circle's area and
// the triangle's perimeter; the 18-digit form for the circle's perimeter,
// the triangle's area and both side lengths.
QString GeometriText15(long double v);
QString GeometriText18(long double v);

// Messages of the geometry window.
QString SegitigaSisiKosongMsg();   // sides missing (Heron)
QString SegitigaSalahMsg();        // the sides make no triangle
QString SudutMaksimumMsg();        // "Maksimum sudut 180 derajat"
QString JumlahSudutMsg();          // "Jumlah sudut Maksimum 180 derajat"
