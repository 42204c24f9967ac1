/*
 * Turns numbers and dates into the Indonesian texts the documents print: month and day names, the
 * place-and-date line, amounts in words, Roman numerals and the short date of progress file names,
 * plus two filters that keep ASCII letters and digits. Each function works only on its arguments
 * and returns a new QString, except BuildTanggalLine without arguments, which reads the first
 * KotaRec and Proyek records and writes TanggalLine. Terbilang reads the whole part through
 * IntegerWords and the decimals digit by digit through kDigit.
 */
#include "core/textutil.h"

#include "core/globals.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

QString MonthName(int month) {
    static const char* const names[] = {"Januari", "Februari", "Maret",     "April",
                                        "Mei",     "Juni",     "Juli",      "Agustus",
                                        "September", "Oktober", "November", "Desember"};
    // Masking makes 13 give an empty text, but 257 reads as 1, "Januari".
    const int m = month & 0xFF;
    if (m < 1 || m > 12) return {};
    return QString::fromLatin1(names[m - 1]);
}

namespace {
QString DayNameOf(int dayOfWeek) {  // 1 = Sunday
    static const char* const names[] = {"Minggu", "Senin", "Selasa", "Rabu",
                                        "Kamis",  "Jumat", "Sabtu"};
    if (dayOfWeek < 1 || dayOfWeek > 7) return {};
    return QString::fromLatin1(names[dayOfWeek - 1]);
}
}  // namespace

QString DayName(double date) {
    // Beyond 1e9 days the value counts as no date; the check also keeps the cast to long long in
    // range.
    if (!std::isfinite(date) || std::fabs(date) > 1e9) return {};
    // Day 1 (31 December 1899) was a Sunday; the whole days count, the
    // fraction is the time of day.
    const long long day = static_cast<long long>(std::trunc(date));
    // Day 1 gives 1 (Minggu), day 2 gives 2 (Senin), day 8 gives 1 again; the added 7 keeps the
    // remainder non-negative, so day 0 gives 7 (Sabtu).
    return DayNameOf(static_cast<int>(((day - 1) % 7 + 7) % 7) + 1);
}

QString DayName(const QDate& date) {
    if (!date.isValid()) return {};
    // Sunday 7 becomes 1 and Monday 1 becomes 2, the numbering of DayNameOf.
    return DayNameOf(date.dayOfWeek() % 7 + 1);  // Qt: Monday 1 .. Sunday 7
}

QString BuildTanggalLine(const QString& kota, int hari, int bulan, int tahun) {
    // The day is not zero-padded, and a month outside 1..12 leaves an empty name between two
    // blanks: ("Medan", 5, 3, 2024) gives "Medan, 5 Maret 2024".
    return kota + QStringLiteral(", ") + QString::number(hari) + u' ' + MonthName(bulan) + u' ' +
           QString::number(tahun);
}

void BuildTanggalLine() {
    const QString kota = KotaRec.empty() ? QString() : KotaRec.front().Uraian;
    int hari = 0, bulan = 0, tahun = 0;
    if (!Proyek.empty()) {
        hari = Proyek.front().Hari;
        bulan = Proyek.front().Bulan;
        tahun = Proyek.front().SubDivisi;
    }
    TanggalLine = BuildTanggalLine(kota, hari, bulan, tahun);
}

// ---- Terbilang --------------------------------------------------------------------

QString TerbilangOutOfRangeText() {
    return QStringLiteral("Angka di luar jangkauan (lebih dari sepuluh kwadrilyun)");
}

namespace {

const char* const kSmall[] = {"",
                              "satu",
                              "dua",
                              "tiga",
                              "empat",
                              "lima",
                              "enam",
                              "tujuh",
                              "delapan",
                              "sembilan",
                              "sepuluh",
                              "sebelas",
                              "dua belas",
                              "tiga belas",
                              "empat belas",
                              "lima belas",
                              "enam belas",
                              "tujuh belas",
                              "delapan belas",
                              "sembilan belas"};

const char* const kDigit[] = {"nol",  "satu", "dua",     "tiga",    "empat",
                              "lima", "enam", "tujuh",   "delapan", "sembilan"};

// v must be 0..19; IntegerWords only passes 1..19.
QString Word(long long v) { return QString::fromLatin1(kSmall[v]); }

// The words of a whole number n >= 0, groups from the lowest: the last two
// digits, the hundreds digit, then groups of three digits.
QString IntegerWords(long long n) {
    // Dividing by 100, then 10, then 1000 splits 1234567 into 67, 5, 234 and 1, read as "satu juta
    // dua ratus tiga puluh empat ribu lima ratus enam puluh tujuh".
    static const int divisors[] = {100, 10, 1000, 1000, 1000, 1000, 1000, 1000};
    static const char* const names[] = {"",      "ratus",   "ribu",       "juta",
                                        "milyar", "trilyun", "kwadrilyun", "kwintilyun"};
    QString text;
    // Only a whole amount of zero gets here; zero groups are skipped below, so 1000000 has no
    // "ribu".
    if (n == 0) text = QStringLiteral("nol");
    int p = 0;
    while (n > 0 && p < 8) {
        const long long v = n % divisors[p];
        n /= divisors[p];
        if (v > 0) {
            QString part;
            if (v == 1) {
                // A one before "ratus" or "ribu" fuses into "seratus" and "seribu"; from "juta" up
                // it stays "satu juta", and in the last two digits it is "satu".
                part = (p == 1 || p == 2) ? QStringLiteral("se") : QStringLiteral("satu ");
            } else if (v < 20) {
                part = Word(v) + u' ';
            } else if (v < 100) {
                part = Word(v / 10) + QStringLiteral(" puluh ");
                if (v % 10 != 0) part += Word(v % 10) + u' ';
            } else {
                // Only groups of three digits can reach 100; they are read as a number of their
                // own, 250 thousand as "dua ratus lima puluh ribu".
                part = IntegerWords(v) + u' ';
            }
            // Higher groups go in front, so the text grows from the right.
            text = part + QString::fromLatin1(names[p]) + u' ' + text;
        }
        ++p;
    }
    // The empty name of the lowest group leaves two blanks after its words; they are merged and
    // the outer blanks trimmed.
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text.trimmed();
}

}  // namespace

QString Terbilang(long double x) {
    // 1e16 itself passes and reads "sepuluh kwadrilyun".
    if (!std::isfinite(x) || x > 1e16L || x < -1e16L) return TerbilangOutOfRangeText();
    if (x == 0.0L) return QStringLiteral("nol");
    const bool negative = x < 0;
    const long double ax = std::fabs(x);

    // The amount as it reads with 15 significant digits: the whole part and
    // the digits after the decimal separator (without trailing zeros).
    long long n = 0;
    std::string fraction;
    if (ax < 1e15L) {
        char buf[80];
        // Scientific form with 14 decimals keeps 15 significant digits (12.05 as
        // 1.20500000000000e+01), dropping the binary digits beyond them.
        auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, 14);
        std::string digits;
        const char* p = buf;
        while (p != r.ptr && *p != 'e') {
            if (*p >= '0' && *p <= '9') digits.push_back(*p);
            ++p;
        }
        int exp = 0;
        if (p != r.ptr) {
            ++p;
            const bool neg = (*p == '-');
            if (*p == '+' || *p == '-') ++p;
            std::from_chars(p, r.ptr, exp);
            if (neg) exp = -exp;
        }
        // For 12.05 exp is 1 and point 2: n becomes 12 and the fraction 0500000000000, cut to 05
        // below; for 0.05 (exp -2) point is -1, n stays 0 and one 0 goes before the digits.
        const int point = exp + 1;  // digits before the decimal point
        for (int i = 0; i < point; ++i)
            n = n * 10 + (i < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(i)] - '0' : 0);
        if (point < 0) fraction.assign(static_cast<size_t>(-point), '0');
        for (int i = std::max(point, 0); i < static_cast<int>(digits.size()); ++i)
            fraction.push_back(digits[static_cast<size_t>(i)]);
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    } else {
        // 15 significant digits leave no decimals here
        n = static_cast<long long>(std::trunc(ax));
    }

    QString text = IntegerWords(n);
    // The sign goes before the whole part only: -0.5 gives "minus nol koma lima".
    if (negative) text = QStringLiteral("minus ") + text;
    if (!fraction.empty()) {
        text += QStringLiteral(" koma");
        for (char c : fraction) {
            text += u' ';
            text += QString::fromLatin1(kDigit[c - '0']);
        }
    }
    return text;
}

// ---- Roman numerals, filters ---------------------------------------------------------

QString RomanNumeral(int32_t n) {
    if (n <= 0 || n > 5999) return {};
    static const char* const hundreds[] = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};
    static const char* const tens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
    static const char* const units[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    // Thousands are repeated Ms and each lower digit has its table entry: 1994 gives MCMXCIV, 5999
    // gives MMMMMCMXCIX.
    QString s(n / 1000, u'M');
    s += QString::fromLatin1(hundreds[(n / 100) % 10]);
    s += QString::fromLatin1(tens[(n / 10) % 10]);
    s += QString::fromLatin1(units[n % 10]);
    return s;
}

namespace {
// ASCII only: a letter such as é, or a digit of another script, is dropped.
bool IsAsciiAlnum(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}
}  // namespace

QString FilterAlnum(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (const QChar c : s)
        if (IsAsciiAlnum(c)) out += c;
    return out;
}

QString FilterAlnumSpace(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (const QChar c : s)
        if (IsAsciiAlnum(c) || c == u'_' || c == u' ') out += c;
    return out;
}

QString FormatTanggalMmm(const QDate& date) {
    if (!date.isValid()) return {};
    // left(3) of "Agustus" is "Agu", of "Mei" the whole name; day and year are zero-padded to 2
    // and 4 digits.
    return MonthName(date.month()).left(3) + QLatin1Char('-') +
           QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) + QLatin1Char('-') +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString ProgressNameSeparator() { return QStringLiteral("_"); }

