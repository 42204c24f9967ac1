/*
 * Writes the workbook's style records in a fixed order: FONT records, the FORMAT for "#,##0.0000",
 * the style and cell XFs, the built-in STYLE records, and a PALETTE only when colours were added.
 * XFs point at fonts and number formats by index, so the Styles passed in must already be
 * resolved: fonts[0] is the default font, cellFormats gives the format id of each cell XF, and
 * xfFont gives that XF's font index in the same order.
 */
#include "platform/xls_styles.h"

#include <algorithm>
#include <cmath>

#include "platform/xls_sheet_model.h"

namespace xls {

using namespace biff;

namespace {

// FormatIndex hands this id out and WriteStyleRecords writes the FORMAT record under it, so both
// uses must stay the same.
constexpr std::uint16_t kFormatThousands4 = 164;

void WriteFontRecord(biff::Writer& w, const Styles::FontKey& f) {
    w.begin(kRecFont);
    // Font height in twips, as keyOf rounds it: 11 pt gives 220.
    w.u16(std::uint16_t(f.twips));
    // Option bits (bold and underline repeat the weight and underline fields).
    w.u16(std::uint16_t(((f.style & Bold) ? 0x0001 : 0) | ((f.style & Italic) ? 0x0002 : 0) |
                        ((f.style & Underline) ? 0x0004 : 0)));
    w.u16(f.colour);
    w.u16((f.style & Bold) ? 700 : 400);
    w.u16(0);                                  // no super/subscript
    w.u8((f.style & Underline) ? 0x01 : 0x00);  // single underline
    w.u8(0);                                   // family
    w.u8(0);                                   // character set
    w.u8(0);
    w.string(f.name.left(255), false);
    w.end();
}

void WriteXf(biff::Writer& w, std::uint16_t font, std::uint16_t format, std::uint16_t typeProt, std::uint8_t align,
             std::uint8_t rotation, std::uint8_t used, std::uint32_t border1, std::uint32_t border2,
             std::uint16_t fill) {
    w.begin(kRecXf);
    w.u16(font);
    w.u16(format);
    w.u16(typeProt);
    w.u8(align);
    w.u8(rotation);
    w.u8(0);  // indent, shrink, reading order
    w.u8(used);
    w.u32(border1);
    w.u32(border2);
    w.u16(fill);
    w.end();
}

}  // namespace

std::uint16_t FormatIndex(NumberFormat n) {
    switch (n) {
        case NumberFormat::General: return 0;
        case NumberFormat::Thousands: return 3;   // built-in "#,##0"
        case NumberFormat::Thousands2: return 4;  // built-in "#,##0.00"
        case NumberFormat::Thousands4: return kFormatThousands4;
    }
    // Reached only for a value outside the enumerators, which is then written as General.
    return 0;
}

void WriteStyleRecords(biff::Writer& w, const Styles& st, const std::vector<CellFormat>& formats,
                       const std::vector<std::uint16_t>& xfFont) {
    // Fonts 0 to 3 are the default font; index 4 does not exist.
    for (int i = 0; i < 4; ++i) WriteFontRecord(w, st.fonts[0]);
    // List position i is written after four default copies, so it lands at BIFF index i + 4, past
    // the missing index 4; for fonts[1] that is 5, matching biffFontIndex(1 + 3).
    for (std::size_t i = 1; i < st.fonts.size(); ++i) WriteFontRecord(w, st.fonts[i]);

    w.begin(kRecFormat);
    w.u16(kFormatThousands4);
    w.string(QStringLiteral("#,##0.0000"), true);
    w.end();

    // Style XFs 0 to 14, the default cell XF 15, style XFs 16 to 20.
    WriteXf(w, 0, 0, 0xFFF5, 0x20, 0, 0x00, 0, 0, 0x20C0);
    // Style XFs 1 and 2 use font 1 and 3 and 4 use font 2, all copies of the default font.
    for (int i = 1; i <= 14; ++i) WriteXf(w, i <= 2 ? 1 : (i <= 4 ? 2 : 0), 0, 0xFFF5, 0x20, 0, 0xF4, 0, 0, 0x20C0);
    WriteXf(w, 0, 0, 0x0001, 0x20, 0, 0x00, 0, 0, 0x20C0);
    const std::uint16_t styleFormats[] = {0x2B, 0x29, 0x2C, 0x2A, 0x09};
    for (std::uint16_t f : styleFormats) WriteXf(w, 1, f, 0xFFF5, 0x20, 0, 0xF8, 0, 0, 0x20C0);
    // Cell XFs.
    for (std::size_t i = 0; i < st.cellFormats.size(); ++i) {
        const CellFormat& f = formats[st.cellFormats[i]];
        std::uint8_t align = std::uint8_t(std::uint8_t(f.hAlign) | (f.wrap ? 0x08 : 0) | (std::uint8_t(f.vAlign) << 4));
        std::uint8_t rot = f.rotation == Rotation::Up90 ? 90 : (f.rotation == Rotation::Down90 ? 180 : 0);
        const Borders& b = f.borders;
        // A drawn side gets colour index 64, placed as left at bit 16, right at bit 23, top at bit
        // 0 and bottom at bit 7 of the second word.
        auto lineColour = [](LineStyle s) -> std::uint32_t { return s == LineStyle::None ? 0 : 64; };
        std::uint32_t border1 = std::uint32_t(b.left) | (std::uint32_t(b.right) << 4) | (std::uint32_t(b.top) << 8) |
                                (std::uint32_t(b.bottom) << 12) | (lineColour(b.left) << 16) |
                                (lineColour(b.right) << 23);
        std::uint32_t border2 = lineColour(b.top) | (lineColour(b.bottom) << 7);
        std::uint16_t fill = 0x20C0;
        if (f.fill) {
            border2 |= 1u << 26;  // solid pattern
            // The low 7 bits hold the fill's palette index and the next 7 bits hold 64; a colour
            // at index 10 gives 10 | 8192 = 8202.
            fill = std::uint16_t(st.colour(*f.fill) | (64 << 7));
        }
        // The i-th XF here is XF kFirstCellXf + i, so xfFont and cellFormats must share their
        // order.
        WriteXf(w, xfFont[i], FormatIndex(f.number), 0x0001, align, rot, 0xFC, border1, border2, fill);
    }

    // Built-in styles: Normal, Comma, Comma [0], Currency, Currency [0], Percent.
    const std::uint8_t builtins[][2] = {{0x10, 3}, {0x11, 6}, {0x12, 4}, {0x13, 7}, {0x00, 0}, {0x14, 5}};
    for (const auto& b : builtins) {
        w.begin(kRecStyle);
        w.u16(std::uint16_t(0x8000 | b[0]));
        w.u8(b[1]);
        w.u8(0xFF);
        w.end();
    }
    if (st.paletteChanged) {
        w.begin(kRecPalette);
        // Count of entries, one per palette slot 8 to 63, each written as red, green and blue plus
        // a zero byte.
        w.u16(56);
        for (std::uint32_t rgb : st.palette) {
            w.u8(std::uint8_t(rgb >> 16));
            w.u8(std::uint8_t(rgb >> 8));
            w.u8(std::uint8_t(rgb));
            w.u8(0);
        }
        w.end();
    }
}

}  // namespace xls
