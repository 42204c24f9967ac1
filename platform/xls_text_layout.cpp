#include "platform/xls_text_layout.h"

#include <algorithm>
#include <utility>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/xls_font_widths.h"

namespace xls {

namespace {

// Character widths of one face, in thousandths of the font size: Latin-1
// by code, the few other characters the tables know by search.
struct Face {
    std::array<std::uint16_t, 256> latin{};
    const std::array<std::uint16_t, 200>* widths = nullptr;
    std::uint16_t wideLetter = 0;  // for characters the tables lack

    explicit Face(const std::array<std::uint16_t, 200>& w) : widths(&w) {
        for (std::size_t i = 0; i < fontwidths::kWidthChars.size(); ++i) {
            const char16_t c = fontwidths::kWidthChars[i];
            if (c < 0x100) latin[c] = w[i];
        }
        latin['\t'] = latin[' '];
        wideLetter = latin['m'];
    }

    std::uint16_t width(char16_t c) const {
        if (c < 0x100) return latin[c];
        for (std::size_t i = 0; i < fontwidths::kWidthChars.size(); ++i)
            if (fontwidths::kWidthChars[i] == c) return (*widths)[i];
        if (QChar::isLowSurrogate(c)) return 0;  // counted with its high half
        if (QChar::isHighSurrogate(c)) return 1000;
        // East Asian characters take a full square.
        if ((c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
            (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
            (c >= 0xFFE0 && c <= 0xFFE6))
            return 1000;
        // A letter with marks is as wide as its base letter.
        const QString base = QChar(c).decomposition();
        if (!base.isEmpty() && base[0].unicode() < 0x100) return latin[base[0].unicode()];
        return wideLetter;
    }
};

const Face& faceByName(const Font& font, bool bold) {
    static const Face carlito(fontwidths::kCarlito), carlitoBold(fontwidths::kCarlitoBold),
        sans(fontwidths::kSans), sansBold(fontwidths::kSansBold), serif(fontwidths::kSerif),
        serifBold(fontwidths::kSerifBold);
    const auto has = [&](QLatin1String part) { return font.name.contains(part, Qt::CaseInsensitive); };
    if (has(QLatin1String("calibri")) || has(QLatin1String("carlito"))) return bold ? carlitoBold : carlito;
    if (has(QLatin1String("times")) || has(QLatin1String("serif")) || has(QLatin1String("tinos")))
        return bold ? serifBold : serif;
    return bold ? sansBold : sans;
}

// A workbook measures thousands of texts in the same one or two fonts: the
// face last found for a name, regular and bold, is kept, as comparing the
// name costs far less than searching it.
const Face& faceOf(const Font& font) {
    struct Last {
        QString name;
        const Face* face = nullptr;
    };
    thread_local Last last[2];
    const bool bold = font.style & Bold;
    Last& l = last[bold ? 1 : 0];
    if (!l.face || l.name != font.name) {
        l.face = &faceByName(font, bold);
        l.name = font.name;
    }
    return *l.face;
}

double widthOf(const Face& face, const QChar* s, qsizetype n, double size) {
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < n; ++i) sum += face.width(s[i].unicode());
    return sum * size / 1000.0;
}

// Lines of one paragraph (a text without line feeds).
int paragraphLines(const Face& face, QStringView text, double size, double width) {
    const double space = face.width(u' ') * size / 1000.0;
    int lines = 1;
    double used = 0;   // width of the current line
    bool empty = true;  // nothing on the current line yet
    qsizetype at = 0;
    while (at <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char(' '), at);
        if (end < 0) end = text.size();
        const double w = widthOf(face, text.constData() + at, end - at, size);
        if (!empty) {
            if (used + space + w <= width) {
                used += space + w;
                at = end + 1;
                continue;
            }
            if (w == 0) {  // blanks at the end of a line do not wrap
                at = end + 1;
                continue;
            }
            ++lines;
            used = 0;
        }
        empty = false;
        if (w <= width) {
            used = w;
        } else {
            // A word wider than the line is cut between its characters.
            for (qsizetype i = at; i < end; ++i) {
                const double cw = face.width(text[i].unicode()) * size / 1000.0;
                if (used > 0 && used + cw > width) {
                    ++lines;
                    used = 0;
                }
                used += cw;
            }
        }
        at = end + 1;
    }
    return lines;
}

}  // namespace

TextEms MeasureTextEms(const QString& text, const Font& font) {
    const Face& face = faceOf(font);
    TextEms ems;
    std::uint32_t word = 0;
    for (const QChar c : text) {
        const std::uint32_t w = face.width(c.unicode());
        ems.line += w;
        if (c == QLatin1Char(' ') || c == QLatin1Char('\n')) {
            ems.widestWord = std::max(ems.widestWord, word);
            word = 0;
        } else {
            word += w;
        }
    }
    ems.widestWord = std::max(ems.widestWord, word);
    return ems;
}

double TextWidthPoints(const QString& text, const Font& font) {
    return widthOf(faceOf(font), text.constData(), text.size(), font.size);
}

double ColumnWidthPoints(double characters, const Font& defaultFont) {
    return characters * faceOf(defaultFont).width(u'0') * defaultFont.size / 1000.0;
}

double PrintedColumnWidthPoints(double characters, const Font& defaultFont) {
    if (!(characters > 0)) return 0;
    const double digit = ColumnWidthPoints(1, defaultFont);
    const double excelDigitPixels = std::max(1.0, std::round(digit * 96 / 72));
    double widest = std::max(characters * digit, (characters * excelDigitPixels + 5) * 72 / 96);
    if (defaultFont.name.toLower().contains(QLatin1String("calibri")))
        widest = std::max(widest, characters * 0.6 * defaultFont.size);
    return widest;
}

double NarrowestColumnWidthPoints(double characters, const Font& defaultFont) {
    const double digit = ColumnWidthPoints(1, defaultFont);
    const double pixels = std::max(1.0, std::round(digit * 96 / 72));
    return characters * std::min(digit, pixels * 72 / 96);
}

int WrappedLineCount(const QString& text, const Font& font, double widthPoints) {
    const Face& face = faceOf(font);
    int lines = 0;
    qsizetype at = 0;
    for (;;) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), at);
        const QStringView para = QStringView(text).mid(at, (end < 0 ? text.size() : end) - at);
        lines += paragraphLines(face, para, font.size, widthPoints);
        if (end < 0) break;
        at = end + 1;
    }
    return std::max(1, lines);
}

double LineHeightPoints(const Font& font) { return font.size * 1.3; }

namespace {

// The decimals a number format shows, and whether it groups the thousands.
std::pair<int, bool> NumberShape(NumberFormat format) {
    switch (format) {
        case NumberFormat::General: return {0, false};
        case NumberFormat::Thousands: return {0, true};
        case NumberFormat::Thousands2: return {2, true};
        case NumberFormat::Thousands4: return {4, true};
    }
    return {0, true};
}

}  // namespace

double NumberWidthPoints(double value, NumberFormat format, const Font& font) {
    const auto [decimals, grouped] = NumberShape(format);
    if (!std::isfinite(value)) return 0;
    char text[400];
    const auto done = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::fixed, decimals);
    if (done.ec != std::errc()) return TextWidthPoints(NumberText(value, format), font);
    const Face& face = faceOf(font);
    std::uint32_t sum = 0;
    bool nonZero = false;
    int whole = 0;  // digits before the point
    bool decimalPart = false;
    for (const char* c = text; c < done.ptr; ++c) {
        sum += face.width(char16_t(*c));
        nonZero = nonZero || (*c >= '1' && *c <= '9');
        if (*c == '.') decimalPart = true;
        else if (!decimalPart) ++whole;
    }
    if (grouped && whole > 3) sum += std::uint32_t((whole - 1) / 3) * face.width(u',');
    if (value < 0 && nonZero) sum += face.width(u'-');
    return sum * font.size / 1000.0;
}

QString NumberText(double value, NumberFormat format) {
    const auto [decimals, grouped] = NumberShape(format);
    if (!std::isfinite(value)) return QString();
    QString text = QString::number(std::fabs(value), 'f', decimals);
    if (grouped) {
        qsizetype whole = text.indexOf(QLatin1Char('.'));
        if (whole < 0) whole = text.size();
        for (qsizetype at = whole - 3; at > 0; at -= 3) text.insert(at, QLatin1Char(','));
    }
    // A value that rounds to zero in the format shows no minus sign.
    const bool negative =
        value < 0 && std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    return negative ? QLatin1Char('-') + text : text;
}

}  // namespace xls
