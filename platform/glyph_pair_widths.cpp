/*
 * Caches per-character advances and per-pair kerning so that width() sums them instead of shaping
 * the text. Both caches fill on first use: advances sit in a fixed array marked -1 until measured,
 * and kerning sits in rows appended to one vector as new first characters appear.
 */
#include "platform/glyph_pair_widths.h"

#include <QPaintDevice>
#include <QString>
#include <cmath>

GlyphPairWidths::GlyphPairWidths(const QFont& font, const QPaintDevice* device)
    : metrics_(device ? QFontMetricsF(font, device) : QFontMetricsF(font)) {
    advances_.fill(-1.0);
    rowOf_.fill(kNoRow);
}

bool GlyphPairWidths::Handles(QStringView text) {
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // Only 0x20..0x7e without a-z passes, which keeps every cache index below kAscii.
        if (u < 0x20 || u > 0x7e || (u >= 'a' && u <= 'z')) return false;
    }
    return true;
}

int GlyphPairWidths::width(QStringView text) {
    double w = 0;
    char16_t before = 0;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        w += advance(u);
        if (before) w += kerning(before, u);
        before = u;
    }
    // Rounded as QFontMetrics rounds a laid-out width.
    return int(std::floor(w + 0.5));
}

double GlyphPairWidths::advance(char16_t u) {
    double& a = advances_[std::size_t(u - 0x20)];
    if (a < 0) a = metrics_.horizontalAdvance(QString(QChar(u)));
    return a;
}

double GlyphPairWidths::kerning(char16_t a, char16_t b) {
    uint8_t& row = rowOf_[std::size_t(a - 0x20)];
    if (row == kNoRow) {
        row = uint8_t(kerning_.size() / kAscii);
        kerning_.resize(kerning_.size() + kAscii, std::nan(""));
    }
    double& k = kerning_[std::size_t(row) * kAscii + std::size_t(b - 0x20)];
    if (std::isnan(k)) {
        const QChar pair[2] = {QChar(a), QChar(b)};
        // A pair's kerning is its measured width minus both advances. NaN marks an unmeasured
        // entry, because a kerning may be negative.
        k = metrics_.horizontalAdvance(QString(pair, 2)) - advance(a) - advance(b);
    }
    return k;
}
