#include "core/numfmt.h"

#include "core/number_limits.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// A non-negative value as decimal digits: value = 0.d1d2...dn x 10^point,
// i.e. the decimal point stands after `point` digits (it may be <= 0 or
// beyond the last digit). Zero is digits "0", point 1.
struct DecimalDigits {
    std::string digits;
    int point = 1;
};

DecimalDigits FromScientific(const char* first, const char* last) {
    // "d.ddde+XX" or "de-XX"
    DecimalDigits d;
    const char* p = first;
    while (p != last && *p != 'e') {
        if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
        ++p;
    }
    int exp = 0;
    if (p != last) {
        ++p;
        bool neg = false;
        if (p != last && (*p == '+' || *p == '-')) neg = (*p++ == '-');
        std::from_chars(p, last, exp);
        if (neg) exp = -exp;
    }
    d.point = exp + 1;
    if (d.digits.empty()) d.digits = "0";
    if (d.digits.find_first_not_of('0') == std::string::npos) {
        d.digits = "0";
        d.point = 1;
    }
    return d;
}

// Shortest digits that read back as the same double.
DecimalDigits ShortestDigits(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    return FromScientific(buf, r.ptr);
}

// `precision` significant digits, rounded; trailing zeros removed.
DecimalDigits SignificantDigits(double v, int precision) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific,
                           precision - 1);
    DecimalDigits d = FromScientific(buf, r.ptr);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Rounds half away from zero to `decimals` places after the point.
void RoundTo(DecimalDigits& d, int decimals) {
    const int keep = d.point + decimals;  // digits that stay
    const int n = static_cast<int>(d.digits.size());
    if (keep >= n) return;
    if (keep < 0) {
        d.digits = "0";
        d.point = 1;
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    if (d.digits.empty() || d.digits.find_first_not_of('0') == std::string::npos) {
        d.digits = "0";
        d.point = 1;
    }
}

// Integer digits (without leading zeros, may be empty for 0).
std::string IntegerDigits(const DecimalDigits& d) {
    std::string s;
    for (int i = 0; i < d.point; ++i)
        s.push_back(i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0');
    const auto nz = s.find_first_not_of('0');
    return nz == std::string::npos ? std::string() : s.substr(nz);
}

// The first `count` digits after the point.
std::string FractionDigits(const DecimalDigits& d, int count) {
    std::string s;
    for (int k = 0; k < count; ++k) {
        const int i = d.point + k;
        s.push_back(i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)]
                                                                    : '0');
    }
    return s;
}

bool IsPlace(QChar c) { return c == u'0' || c == u'#'; }
bool IsMaskChar(QChar c) { return IsPlace(c) || c == u',' || c == u'.'; }

}  // namespace

QChar DecimalSeparator() {
    const QLocale loc;
    const QString t = loc.toString(1.5);
    if (t == QLatin1String("1.5")) return u'.';
    if (t == QLatin1String("1,5")) return u',';
    const QString dp = loc.decimalPoint();
    return dp.isEmpty() ? QChar(u'.') : dp.at(0);
}

QChar ThousandsSeparator() {
    const QChar dec = DecimalSeparator();
    const QString g = QLocale().groupSeparator();
    if (g.size() == 1 && g.at(0) != dec && !g.at(0).isDigit()) return g.at(0);
    return dec == u',' ? QChar(u'.') : QChar(u',');
}

QString NoFigureText() { return QStringLiteral("?????"); }

QString FloatToText(double v) {
    if (!std::isfinite(v)) return NoFigureText();
    if (v == 0.0) return QStringLiteral("0");
    const DecimalDigits d = SignificantDigits(v, 15);
    const QChar sep = DecimalSeparator();
    QString out;
    if (v < 0) out += u'-';
    // Always the plain digits, however large or small: a field shows what
    // the user can type and read back, and no one types "1E20".
    const QString digits = QString::fromLatin1(d.digits.data(), static_cast<qsizetype>(d.digits.size()));
    if (d.point <= 0) {
        out += u'0';
        out += sep;
        out += QString(-d.point, u'0');
        out += digits;
    } else if (d.point >= digits.size()) {
        out += digits;
        out += QString(d.point - digits.size(), u'0');
    } else {
        out += digits.left(d.point);
        out += sep;
        out += digits.mid(d.point);
    }
    return out;
}

QString PercentText(double percent) {
    QString text = FloatToTextWithin(percent, 20);
    // A finite percentage too wide for its line is named with the output's
    // other figures; one that is no number was named when it was read.
    if (std::isfinite(percent) && text == NoFigureText()) NoteTooWideFigure();
    return text;
}

QString FloatToTextWithin(double v, int width) {
    QString text = FloatToText(v);
    return text.size() <= width ? text : NoFigureText();
}

QString FormatFloat(const QString& mask, double v) {
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (IsMaskChar(mask.at(i))) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) {
        // no digit places at all
        if (mask.isEmpty()) return FloatToText(v);
        return mask;
    }
    const QString prefix = mask.left(first);
    const QString suffix = mask.mid(last + 1);

    int minInt = 0, maxFrac = 0, minFrac = 0;
    bool grouping = false, seenPoint = false, seenZero = false;
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = mask.at(i);
        if (!seenPoint) {
            if (c == u'.') {
                seenPoint = true;
            } else if (c == u',') {
                grouping = true;
            } else if (IsPlace(c)) {
                if (c == u'0') seenZero = true;
                if (seenZero) ++minInt;
            }
        } else if (IsPlace(c)) {
            ++maxFrac;
            if (c == u'0') minFrac = maxFrac;
        }
    }

    // A figure a double no longer holds (a total beyond its range) has no
    // digits to show: the marker of a field that holds no number.
    if (!std::isfinite(v)) return NoFigureText();

    // Rounded from the value's 15-significant-digit form, as the masks expect:
    // 51.504999999999995 (51.505 after a sum) shows 51.51, not 51.50.
    // Whole numbers of more than 15 digits keep every digit they have.
    DecimalDigits d = SignificantDigits(v, 15);
    if (d.point > 15) d = ShortestDigits(v);
    RoundTo(d, maxFrac);
    std::string intDigits = IntegerDigits(d);
    std::string frac = FractionDigits(d, maxFrac);
    const bool isZero = intDigits.empty() && frac.find_first_not_of('0') == std::string::npos;
    while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0') frac.pop_back();
    if (static_cast<int>(intDigits.size()) < minInt)
        intDigits.insert(0, static_cast<size_t>(minInt) - intDigits.size(), '0');

    QString intText;
    const QChar group = ThousandsSeparator();
    const int n = static_cast<int>(intDigits.size());
    for (int i = 0; i < n; ++i) {
        if (grouping && i > 0 && (n - i) % 3 == 0) intText += group;
        intText += QChar::fromLatin1(intDigits[static_cast<size_t>(i)]);
    }
    QString out;
    if (v < 0 && !isZero) out += u'-';
    out += prefix;
    out += intText;
    if (!frac.empty()) {
        out += DecimalSeparator();
        out += QString::fromLatin1(frac.data(), static_cast<qsizetype>(frac.size()));
    }
    out += suffix;
    return out;
}

std::optional<double> ParseNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const QChar sep = DecimalSeparator();
    std::string s;
    s.reserve(static_cast<size_t>(t.size()));
    for (const QChar c : t) {
        if (c == sep) {
            s.push_back('.');
        } else if (c == u'.' || c == u',') {
            return std::nullopt;  // a thousands separator or the wrong decimal one
        } else if (c.unicode() < 128) {
            s.push_back(static_cast<char>(c.unicode()));
        } else {
            return std::nullopt;
        }
    }
    // sign? digits [. digits] [e sign? digits]
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = (s[i++] == '-');
    const size_t start = i;
    size_t mantissaDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    std::string body = s.substr(start);
    if (!body.empty() && body[0] == '.') body.insert(0, "0");
    // from_chars does not take an exponent sign "+": drop it.
    if (auto e = body.find_first_of("eE"); e != std::string::npos && e + 1 < body.size() &&
                                           body[e + 1] == '+')
        body.erase(e + 1, 1);
    double value = 0.0;
    auto r = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != body.data() + body.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::optional<int> ParseInteger(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    std::string s = t.toStdString();
    size_t i = 0;
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') negative = (s[i++] == '-');
    if (i == s.size()) return std::nullopt;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return std::nullopt;
    long long value = 0;
    auto r = std::from_chars(s.data() + i, s.data() + s.size(), value);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}
