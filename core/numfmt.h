#pragma once
// Number <-> text conversions of the program, all in the current default
// locale (QLocale()): the decimal separator is the locale's, found the way
// the windows find it (1.5 formatted and compared with "1.5" and "1,5").
#include <QChar>
#include <QString>
#include <optional>

// "." when 1.5 formats as "1.5", "," when it formats as "1,5"; otherwise the
// locale's own decimal point.
QChar DecimalSeparator();
// The thousands separator used by the masks (the locale's; when the locale
// has none, or the same as the decimal one, the other of "." and ",").
QChar ThousandsSeparator();

// What stands for a figure with no digits to show (no number, or wider than
// its place): read back, it is no number.
QString NoFigureText();

// The plain (general) conversion: up to 15 significant digits, no trailing
// zeros, no grouping, the locale's decimal separator, always in plain digits
// (1e20 gives "100000000000000000000", 1.5e-7 "0,00000015"), never in
// scientific notation, so that the text reads back as the same figure. 0
// gives "0"; a value that is no number or an infinity gives "?????".
QString FloatToText(double v);
// FloatToText for a place that shows at most `width` characters (a
// percentage in a printed line): "?????" when the plain digits are wider.
QString FloatToTextWithin(double v, int width);
// A percentage in a printed or saved line ("PPN 11% x (A)"): FloatToText
// within 20 characters.
QString PercentText(double percent);

// Formats v with a number mask:
//   0  a digit place always printed      #  a digit place printed when needed
//   ,  (anywhere before the ".") groups the thousands
//   .  places the decimal separator
// The value is rounded half away from zero (on its 15-significant-digit
// decimal form, so 1.005 gives 1.01 and 51.504999999999995 gives 51.51) to as
// many decimals as there are places after the ".";
// the decimals up to the last "0" place are always shown, so "###,##0.#0"
// and "#,#0.#0" show two and "###,##0.###0" four, while "###,##0.####" shows
// at most four, dropping trailing zeros (and the separator when none remain).
// The integer part shows at least as many digits as there are places from the
// first "0" to the "."; other characters before or after the places are
// copied as they stand. A negative value gets a leading "-", unless it rounds
// to zero. An empty mask gives FloatToText(v). A value that is no number or
// an infinity (a total beyond what a double holds) gives "?????".
// Examples (Indonesian locale): 1234567.891 "###,##0.#0" -> "1.234.567,89";
// 0 "###,##0.#0" -> "0,00"; -1234.5 "#,##0" -> "-1.235".
QString FormatFloat(const QString& mask, double v);

// Converts typed text to a number the way the windows do: blanks around it
// are ignored; the decimal separator must be the locale's (see
// DecimalSeparator); no thousands separators; an optional sign and exponent
// ("1E5") are accepted. Empty text, any other character, or a result that is
// not finite gives no value.
std::optional<double> ParseNumber(const QString& text);
// Whole numbers: optional sign and decimal digits, blanks around ignored,
// within the 32-bit range.
std::optional<int> ParseInteger(const QString& text);
