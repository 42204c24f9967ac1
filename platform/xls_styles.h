#pragma once
// The look of a written workbook: the palette (the standard one, with the
// colours it lacks in entries nobody uses), the font list and the XF records
// of the cell formats in use, resolved once per file and written as the
// FONT, FORMAT, XF, STYLE and PALETTE records of the workbook globals.
//
//     Styles st;
//     st.resolveColours(coloursInUse);
//     st.fonts.push_back(st.keyOf(defaultFont));
//     WriteStyleRecords(w, st, formats, xfFontOfEachCellFormat);
#include <QString>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/xls_records.h"
#include "platform/xls_sheet_model.h"

namespace xls {

inline constexpr int kFirstCellXf = 21;
inline constexpr int kDefaultCellXf = 15;
inline constexpr int kMaxXfs = 4050;

// The standard palette, entries 8 to 63.
inline constexpr std::array<std::uint32_t, 56> kDefaultPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

// Resolved look of the workbook: palette, fonts, formats and XF records.
struct Styles {
    std::array<std::uint32_t, 56> palette = kDefaultPalette;
    bool paletteChanged = false;
    std::unordered_map<std::uint32_t, std::uint8_t> colourIndex;  // rgb -> palette index

    struct FontKey {
        QString name;
        int twips;
        unsigned style;
        std::uint16_t colour;
        bool operator==(const FontKey&) const = default;
    };
    std::vector<FontKey> fonts;  // fonts[0] is the default font

    std::vector<int> xfOfFormat;            // format id -> XF index, -1 unused
    std::vector<std::uint32_t> cellFormats;  // XF index - 21 -> format id

    std::uint8_t colour(Colour c) const { return colourIndex.at(rgbOf(c)); }

    void resolveColours(const std::vector<Colour>& used) {
        std::array<bool, 56> taken{};
        std::vector<Colour> custom;
        for (Colour c : used) {
            std::uint32_t rgb = rgbOf(c);
            if (colourIndex.count(rgb)) continue;
            auto it = std::find(kDefaultPalette.begin(), kDefaultPalette.end(), rgb);
            if (it != kDefaultPalette.end()) {
                std::size_t i = std::size_t(it - kDefaultPalette.begin());
                colourIndex[rgb] = std::uint8_t(8 + i);
                taken[i] = true;
            } else if (std::find(custom.begin(), custom.end(), c) == custom.end()) {
                custom.push_back(c);
            }
        }
        // Colours outside the standard palette take unused entries from the
        // end; when none is left, the nearest colour stands in.
        int slot = 55;
        for (Colour c : custom) {
            while (slot >= 0 && taken[std::size_t(slot)]) --slot;
            if (slot >= 0) {
                palette[std::size_t(slot)] = rgbOf(c);
                taken[std::size_t(slot)] = true;
                colourIndex[rgbOf(c)] = std::uint8_t(8 + slot);
                paletteChanged = true;
                continue;
            }
            int best = 0;
            long bestDist = -1;
            for (int i = 0; i < 56; ++i) {
                std::uint32_t p = palette[std::size_t(i)];
                long dr = long((p >> 16) & 0xFF) - c.r, dg = long((p >> 8) & 0xFF) - c.g, db = long(p & 0xFF) - c.b;
                long dist = dr * dr + dg * dg + db * db;
                if (bestDist < 0 || dist < bestDist) bestDist = dist, best = i;
            }
            colourIndex[rgbOf(c)] = std::uint8_t(8 + best);
        }
    }

    FontKey keyOf(const Font& f) const {
        return FontKey{f.name, int(std::lround(f.size * 20)), f.style & (Bold | Italic | Underline),
                       f.colour ? std::uint16_t(colour(*f.colour)) : std::uint16_t(0x7FFF)};
    }

    // BIFF font index of a font list position: index 4 does not exist.
    static int biffFontIndex(int listIndex) { return listIndex < 4 ? listIndex : listIndex + 1; }

    int fontIndex(const FontKey& k) {
        for (std::size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == k) return biffFontIndex(i == 0 ? 0 : int(i) + 3);
        fonts.push_back(k);
        return biffFontIndex(int(fonts.size()) - 1 + 3);
    }
};

// The number format's index: built-in, or the one FORMAT record written.
std::uint16_t FormatIndex(NumberFormat n);

// The FONT records, the FORMAT record of "#,##0.0000", the style and cell
// XFs (one per used format, `xfFont` its font index), the built-in STYLE
// records and, when colours were added, the PALETTE.
void WriteStyleRecords(biff::Writer& w, const Styles& st, const std::vector<CellFormat>& formats,
                       const std::vector<std::uint16_t>& xfFont);

}  // namespace xls
