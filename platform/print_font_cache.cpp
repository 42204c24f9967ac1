/*
 * Measures a font state's texts without making its QFont and metrics again: of() looks the state
 * up among up to sixteen kept fonts, most recently used first, and builds a missing one with the
 * caller's `make`. Font::width sends the texts GlyphPairWidths handles to its sums and all others
 * to QFontMetrics.
 */
#include "platform/print_font_cache.h"

#include <algorithm>

int PrintFontCache::Font::width(const QString& text) const {
    return GlyphPairWidths::Handles(text) ? pairs->width(text) : metrics->horizontalAdvance(text);
}

const PrintFontCache::Font& PrintFontCache::of(const PrintFontState& s, const QPaintDevice* device,
                                               const std::function<QFont()>& make) {
    // Colour and orientation are not compared, so states differing only there share one entry.
    const auto same = [&s](const Font& c) {
        return c.state.name == s.name && c.state.size == s.size && c.state.bold == s.bold &&
               c.state.underline == s.underline;
    };
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
        if (same(**it)) {
            // Moves the hit to the front and keeps the others' order, so the back stays the least
            // recently used.
            std::rotate(fonts_.begin(), it, it + 1);
            return *fonts_.front();
        }
    }
    constexpr std::size_t kKeptFonts = 16;
    // At sixteen kept fonts the least recently used is dropped before the new one goes in front.
    if (fonts_.size() >= kKeptFonts) fonts_.pop_back();
    auto c = std::make_unique<Font>();
    c->state = s;
    c->font = make();
    // A null device gives screen metrics; a device gives metrics at that device's resolution.
    c->metrics = device ? std::make_unique<QFontMetrics>(c->font, device) : std::make_unique<QFontMetrics>(c->font);
    c->pairs = std::make_unique<GlyphPairWidths>(c->font, device);
    fonts_.insert(fonts_.begin(), std::move(c));
    return *fonts_.front();
}
