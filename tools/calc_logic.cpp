/*
 * Widget-free arithmetic behind the calculator, the concrete-grade converter, the rebar table and
 * the geometry window, together with the number texts they show. FormatGeneral turns an
 * extended-precision value into plain digits with the locale's separator, and the concrete rows
 * and geometry texts go through it; FormatGroupedWhole rounds and groups whole numbers. The
 * calculator parses both operand texts with ParseNumber, computes in double and returns
 * FloatToText or one of three fixed error texts, which CalcResultLabel then passes through
 * unchanged. No function keeps state between calls.
 */
#include "tools/calc_logic.h"

#include "core/numfmt.h"

#include <QStringList>
#include <charconv>
#include <cmath>
#include <string>

// ---- Shared -----------------------------------------------------------------

QString FormatGeneral(long double v, int digits) {
    // What no number holds has no digits to show; every other figure is
    // written in plain digits, never in scientific notation.
    if (!std::isfinite(v)) return QStringLiteral("?????");
    // Tested before any formatting; negative zero also compares equal here, so it gives "0", never
    // "-0".
    if (v == 0) return QStringLiteral("0");
    // The precision digits - 1 must not go negative; a count of 1 makes to_chars write one digit
    // with no point, "de+XX".
    if (digits < 1) digits = 1;
    char buf[128];
    // The absolute value goes out with digits - 1 digits after the point, so to_chars does the
    // rounding to the wanted significant digits; the sign comes back from v at the end. Example:
    // 1234.5 with 15 digits gives "1.23450000000000e+03".
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific,
                                 digits - 1);
    // "d.ddde+XX": the significant digits and the exponent of the first one
    std::string mant;
    const char* p = buf;
    // Collects only the digits before 'e', skipping the point, so the example yields
    // "123450000000000".
    while (p != r.ptr && *p != 'e') {
        if (*p >= '0' && *p <= '9') mant.push_back(*p);
        ++p;
    }
    int x = 0;
    // The exponent's sign is read by hand because from_chars for int takes a '-' but not a '+';
    // the example gives x = 3.
    if (p != r.ptr) {
        ++p;
        bool neg = false;
        if (p != r.ptr && (*p == '+' || *p == '-')) neg = (*p++ == '-');
        std::from_chars(p, r.ptr, x);
        if (neg) x = -x;
    }
    while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
    const QString m = QString::fromLatin1(mant.data(), static_cast<qsizetype>(mant.size()));
    const QChar sep = DecimalSeparator();
    QString out;
    if (v < 0) out += u'-';
    const int point = x + 1;  // digits before the separator
    // Three cases by point. Below 1, 0.00015 (x = -4, point = -3) gives "0", the separator, three
    // zeros and "15". At or past the digit count, 1e20 (m = "1", point = 21) gives "1" and twenty
    // zeros. Otherwise the separator splits m: "12345" with point 4 gives "1234", separator, "5".
    if (point <= 0) {
        out += u'0';
        out += sep;
        out += QString(-point, u'0');
        out += m;
    } else if (point >= m.size()) {
        out += m;
        out += QString(point - m.size(), u'0');
    } else {
        out += m.left(point);
        out += sep;
        out += m.mid(point);
    }
    return out;
}

std::optional<long double> ParseNumberExtended(const QString& text) {
    // ParseNumber alone decides which texts are numbers; this function only rereads an accepted
    // text at long double precision, so the two never disagree on what is a number.
    if (!ParseNumber(text)) return std::nullopt;
    const QChar sep = DecimalSeparator();
    std::string s;
    // The locale's decimal separator becomes '.', which from_chars reads regardless of locale;
    // every other character is kept as its low byte.
    for (const QChar c : text.trimmed()) s.push_back(c == sep ? '.' : static_cast<char>(c.unicode()));
    bool negative = false;
    // from_chars takes no leading '+', so any sign is removed here and applied to the result at
    // the end.
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.erase(0, 1);
    }
    // A text starting at the point gets a leading zero (",5" becomes "0.5"), and a '+' right after
    // the exponent letter is dropped ("1,5e+3" becomes "1.5e3").
    if (!s.empty() && s[0] == '.') s = std::string(1, '0') + s;
    if (auto e = s.find_first_of("eE"); e != std::string::npos && e + 1 < s.size() && s[e + 1] == '+')
        s.erase(e + 1, 1);
    long double value = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // Refuses a text that from_chars cannot read whole, a value out of the long double range and
    // any non-finite result.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

QString FormatGroupedWhole(long double v) {
    if (!std::isfinite(v)) return FormatGeneral(v);
    // std::round takes halves away from zero: 2.5 gives 3, -2.5 gives -3.
    const long double r = std::round(v);
    // Fixed notation with no fraction writes every whole digit, up to 4,933 for the largest values
    // of an 80-bit or 128-bit long double.
    char buf[5000];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(r), std::chars_format::fixed, 0);
    const QString digits = QString::fromLatin1(buf, static_cast<qsizetype>(res.ptr - buf));
    const QChar group = ThousandsSeparator();
    QString out;
    // The sign is taken from the rounded value: -0.4 rounds to -0.0, which is not below zero, so
    // it shows "0".
    if (r < 0) out += u'-';
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes before each digit that leaves a multiple of three digits from it to the
        // end: "1234567" (n = 7) gets one before i = 1 and i = 4, giving "1.234.567" with a '.'
        // separator.
        if (i > 0 && (n - i) % 3 == 0) out += group;
        out += digits.at(i);
    }
    return out;
}

// ---- Calculator ---------------------------------------------------------------

QString CalcFirstErrorText() { return QStringLiteral("Angka Pertama ERROR"); }
QString CalcSecondErrorText() { return QStringLiteral("Angka Kedua ERROR"); }
QString CalcDivideByZeroText() { return QStringLiteral("ERROR = dibagi dengan nol"); }

QString CalcToggleSign(const QString& text) {
    if (text.startsWith(u'-')) return text.mid(1);
    return QStringLiteral("-") + text;
}

QString CalcOperate(QString& a, QString& b, CalcOp op) {
    if (a.isEmpty()) a = QStringLiteral("0");
    if (b.isEmpty()) b = QStringLiteral("0");
    // A divisor typed exactly "0" is refused before any parsing, even when the first operand is
    // not a number; other spellings of zero are caught in the Divide case below.
    if (op == CalcOp::Divide && b == QLatin1String("0")) return CalcDivideByZeroText();
    const auto x = ParseNumber(a);
    // The first operand is checked first, so when both are bad only the first-operand error shows.
    if (!x) return CalcFirstErrorText();
    const auto y = ParseNumber(b);
    if (!y) return CalcSecondErrorText();
    double result = 0.0;
    switch (op) {
    case CalcOp::Divide:
        if (*y == 0.0) return CalcDivideByZeroText();
        result = *x / *y;
        break;
    case CalcOp::Multiply: result = *x * *y; break;
    case CalcOp::Subtract: result = *x - *y; break;
    case CalcOp::Add: result = *x + *y; break;
    }
    // The double result becomes the result field's text; CalcResultLabel later parses that text
    // back for the label.
    return FloatToText(result);
}

QString CalcLabelMask() { return QStringLiteral("#,##0.###############"); }

QString CalcResultLabel(const QString& resultText) {
    // The error texts do not parse as numbers, so they reach the label unchanged.
    if (const auto v = ParseNumber(resultText)) return FormatFloat(CalcLabelMask(), *v);
    return resultText;
}

// ---- Concrete grade -------------------------------------------------------------

namespace {
// Both directions use this one factor, so FcToK(KToFc(k)) gives k back up to rounding.
constexpr long double KFactor = 0.083L;
}

long double KToFc(long double k) { return k * KFactor; }
long double FcToK(long double fc) { return fc / KFactor; }

std::vector<MutuBetonRow> MutuBetonTable(bool kTable) {
    std::vector<MutuBetonRow> rows;
    rows.reserve(16);
    // Row i holds K = 100 + 25i or fc' = 10 + 5i, so i = 15 ends at 475 or 85; K 225 gives fc'
    // 18.675, shown with the locale's separator.
    for (int i = 0; i < 16; ++i) {
        if (kTable) {
            const int k = 100 + 25 * i;
            rows.push_back({QString::number(k), FormatGeneral(KToFc(k))});
        } else {
            const int fc = 10 + 5 * i;
            rows.push_back({QString::number(fc), FormatGeneral(FcToK(fc))});
        }
    }
    return rows;
}

QStringList MutuBetonTitles(bool kTable) {
    const QString k = QStringLiteral("K (Kg/m2)");
    const QString fc = QStringLiteral("Fc (MPa atau N/mm2)");
    // The table's own scale comes first, matching the column order of MutuBetonTable's rows.
    return kTable ? QStringList{k, fc} : QStringList{fc, k};
}

// ---- Rebar table ----------------------------------------------------------------

double BesiBerat(double diameter, double panjang) {
    // The diameter in mm becomes metres; 22/28 is pi/4 with pi = 22/7, so one metre of d = 10
    // weighs 7850 x 22/28 x 0.0001, about 0.6168 kg.
    const double r = diameter / 1000.0;
    return 7850.0 * 22.0 / 28.0 * (r * r) * panjang;
}

double BesiHarga(double diameter, double panjang, double pricePerKg) {
    const double r = diameter / 1000.0;
    // The price is multiplied in before 22/28, so the result may differ in its last bits from
    // BesiBerat times the price.
    return 7850.0 * pricePerKg * 22.0 / 28.0 * (r * r) * panjang;
}

std::optional<double> BesiPanjang(double diameter, double berat) {
    const double r = diameter / 1000.0;
    // A zero diameter, or one so small that its square underflows to zero, gives no length.
    if (r * r == 0.0) return std::nullopt;
    // BesiBerat solved for the length: 0.6168 kg at d = 10 gives about 1 m.
    const double panjang = berat / 7850.0 / 22.0 * 28.0 / (r * r);
    if (!std::isfinite(panjang)) return std::nullopt;
    return panjang;
}

QString BesiBeratText(double berat) { return FormatFloat(QStringLiteral("#,##0.####"), berat); }
QString BesiHargaText(double harga) { return FormatFloat(QStringLiteral("#,##0.####"), harga); }
QString BesiPanjangText(double panjang) { return FormatFloat(QStringLiteral("#,##0.##"), panjang); }

std::vector<BesiRow> BesiTable(double pricePerKg) {
    std::vector<BesiRow> rows;
    rows.reserve(42);
    const QString wholeMask = QStringLiteral("#,##0");
    // 21 diameters times two lengths make the 42 rows, each diameter's 1 m row before its 12 m
    // row; the price column uses the whole-number mask, not BesiHargaText.
    for (int d = 1; d <= 21; ++d) {
        for (int len : {1, 12}) {
            rows.push_back({QString::number(d), QString::number(len), BesiBeratText(BesiBerat(d, len)),
                            FormatFloat(wholeMask, BesiHarga(d, len, pricePerKg))});
        }
    }
    return rows;
}

// ---- Geometry -------------------------------------------------------------------

LuasKeliling PersegiPanjang(double a, double b) {
    const double luas = a * b;
    const double keliling = b * 2 + a * 2;
    return {luas, keliling};
}

LuasKeliling Lingkaran(double d) {
    // The area is computed in double and only widened on return, while the perimeter is computed
    // in long double.
    const double luas = d * d * 22 / 28;
    const long double keliling = static_cast<long double>(d) * 22 / 7;
    return {luas, keliling};
}

std::optional<LuasKeliling> SegitigaHeron(long double a, long double b, long double c) {
    const long double s = (a + b + c) / 2;
    const long double p = s * (s - a) * (s - b) * (s - c);
    // Written as !(p > 0) so a NaN product fails too, besides a zero product (sides 1, 2, 3 make a
    // flat triangle) and a negative one (1, 1, 5).
    if (!(p > 0)) return std::nullopt;
    return LuasKeliling{std::sqrt(p), a + b + c};
}

// 180 degrees maps to 22/7, not pi, so round angles come out slightly off: the sine of 180 degrees
// is about -0.0013, not 0.
long double DerajatKeRadian(long double derajat) { return derajat / 180 * 22 / 7; }

long double SisiCosinus(long double a, long double b, long double gammaDerajat) {
    long double q = a * a + b * b - a * b * 2 * std::cos(DerajatKeRadian(gammaDerajat));
    // a^2 + b^2 - 2ab cos g is never below (a - b)^2 >= 0; a rounding
    // residue below zero is zero.
    if (q < 0) q = 0;
    return std::sqrt(q);
}

std::optional<long double> SisiSinus(long double a, long double alphaDerajat, long double betaDerajat) {
    const long double sinAlpha = std::sin(DerajatKeRadian(alphaDerajat));
    // Only a sine of exactly 0, as at 0 degrees, is refused; 180 degrees passes with the small
    // sine noted above.
    if (sinAlpha == 0) return std::nullopt;
    const long double side = a * std::sin(DerajatKeRadian(betaDerajat)) / sinAlpha;
    // A tiny nonzero sine can still make the side overflow to infinity; that is refused too.
    if (!std::isfinite(side)) return std::nullopt;
    return side;
}

QString GeometriText15(long double v) { return FormatGeneral(v, 15); }
QString GeometriText18(long double v) { return FormatGeneral(v, 18); }

QString SegitigaSisiKosongMsg() {
    return QStringLiteral("Tentukan panjang ketiga sisi segitiga dulu...") + u'\n' +
           QStringLiteral("Luas segitiga di cari menggunakan teorema Heron.");
}
QString SegitigaSalahMsg() {
    return QStringLiteral("Isilah ketiga sisi segitiga dengan benar, jangan ngawur....");
}
QString SudutMaksimumMsg() { return QStringLiteral("Maksimum sudut 180 derajat"); }
QString JumlahSudutMsg() { return QStringLiteral("Jumlah sudut Maksimum 180 derajat"); }
