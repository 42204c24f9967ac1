#pragma once
// Widths of figures, codes and numbers without laying each text out: such a
// text is set glyph by glyph with pair kerning alone, so its width is the
// sum of its characters' advances and of the kerning of each neighbouring
// pair, each asked of the font once. Lower-case letters may join into
// ligatures and other scripts are shaped by their context: Handles()
// refuses texts holding them, which are measured whole. For every text
// Handles() takes, width() equals QFontMetrics(font, device).horizontalAdvance(text).
//
//   GlyphPairWidths pairs(font, printer);
//   const int w = GlyphPairWidths::Handles(text) ? pairs.width(text) : metrics.horizontalAdvance(text);
//
// The window's column widths (ui/scaling.h) and the canvases' fonts
// (platform/print_font_cache.h) measure their figures so: a print that fits
// thousands of figures to their cells shapes none of them.
#include <QFont>
#include <QFontMetricsF>
#include <QStringView>
#include <array>
#include <cstdint>
#include <vector>

class QPaintDevice;

class GlyphPairWidths {
public:
    // Widths in the device's dots (the screen's without one).
    explicit GlyphPairWidths(const QFont& font, const QPaintDevice* device = nullptr);
    static bool Handles(QStringView text);
    int width(QStringView text);

private:
    double advance(char16_t u);
    double kerning(char16_t a, char16_t b);

    static constexpr int kAscii = 0x7f - 0x20;
    static constexpr uint8_t kNoRow = 0xff;
    QFontMetricsF metrics_;
    std::array<double, kAscii> advances_;
    // The kerning after each first character, a row of kAscii made when
    // that character is first met: a font's figures use a dozen of them.
    std::array<uint8_t, kAscii> rowOf_;
    std::vector<double> kerning_;
};
