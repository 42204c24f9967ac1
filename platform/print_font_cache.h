#pragma once
// The fonts a canvas measures and draws with, made again only when the font
// state changes: a printed document or a diagram measures and draws many
// texts in few fonts. A figure fitted to its cell goes a size down and back
// up: each font is kept (the last sixteen used), and a figure, code or
// number is measured from its glyphs' advances and pair kerning
// (platform/glyph_pair_widths.h) instead of being laid out.
//
//   PrintFontCache fonts;
//   const PrintFontCache::Font& f = fonts.of(state, device, [&] { return MakePrintFont(state); });
//   const int w = f.width(text);
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/glyph_pair_widths.h"
#include "platform/print_canvas.h"

class QPaintDevice;

class PrintFontCache {
public:
    struct Font {
        PrintFontState state;
        QFont font;
        std::unique_ptr<QFontMetrics> metrics;
        std::unique_ptr<GlyphPairWidths> pairs;
        // As QFontMetrics::horizontalAdvance on the device.
        int width(const QString& text) const;
    };
    // The font of that state (face, size, bold, underline) on the device
    // (nullptr: the screen), made by `make` when it is not kept.
    const Font& of(const PrintFontState& state, const QPaintDevice* device, const std::function<QFont()>& make);

private:
    std::vector<std::unique_ptr<Font>> fonts_;  // the last used first
};
