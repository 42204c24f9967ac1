/*
 * Writes the bid letter into a new workbook sheet, row by row, from fixed positions. The letter
 * fields and the two paragraphs come from TPenawaranData and TPenawaranContext, composed by the
 * bid letter functions. After them, the attachment list of the chosen variant follows. The closing
 * sentence sits at a fixed row per variant, and the company's signature starts from it.
 * PenawaranXlsClosingRow and PenawaranXlsName let callers find that row and the proposed file name
 * for the same variant.
 */
#include "documents/tender/bid_letter_xls.h"

#include "core/globals.h"
#include "core/project_data.h"
#include "documents/paper/xls_setup.h"

namespace {

// Layout of the sheet (0-based rows and columns).
constexpr int A = 0, B = 1, C = 2, D = 3, F = 5, G = 6, I = 8;
// Pairs of column index and width. They are stored as double, so the index is cast back to int
// when applied.
constexpr double kWidths[][2] = {{A, 3}, {B, 7}, {C, 1}, {D, 21}, {G, 16}};
constexpr int kRowNomor = 7, kRowLampiran = 8, kRowKepadaYth = 10, kRowKepada = 11, kRowDinas = 12,
              kRowTahun = 13, kRowDi = 14, kRowTempat = 15, kRowPerihal = 17, kRowOpening = 19,
              kRowTerms = 20, kRowFirstAttachment = 21;
// Row heights counted in lines of text. The merged paragraph rows do not grow with their text on
// their own.
constexpr double kOpeningLines = 8, kTermsLines = 7, kClosingLines = 2;
// Each closing row leaves one empty row after the last attachment. Standard: the attachments end
// at row 34, so the closing is at 36. PL: they end at 23, so the closing is at 25.
constexpr int kClosingRowStandard = 36, kClosingRowPl = 25;

// A paragraph across A to I: merged, aligned to the top, word-wrapped.
void Paragraph(int row, const QString& text) {
    XlsText(row, A, text);
    XlsMerge(row, A, row, I);
    XlsVAlign(row, A, xls::VAlign::Top);
    XlsWrap(row, A);
}

// The label goes in A, the colon in the one-wide column C, and the value in D. So every labelled
// line lines up its colon and value.
void Label(int row, const QString& label, const QString& value) {
    XlsText(row, A, label);
    XlsText(row, C, QStringLiteral(":"));
    XlsText(row, D, value);
}

}  // namespace

// Only the value 1 selects the standard row. Any other value, 2 included, gives the PL row 25.
int PenawaranXlsClosingRow(uint8_t standardVariant) {
    return standardVariant == 1 ? kClosingRowStandard : kClosingRowPl;
}

void WritePenawaranWorkbook(const TPenawaranData& data, uint8_t standardVariant, const TPenawaranContext& ctx,
                            int validityDays) {
    ViewMode = 10;  // the signature block of the company only
    CreateXlsBook(XlsDefaultFontName(), 12);
    AddXlsSheet(QStringLiteral("Penawaran"));
    SetSheetMargins();
    // Widths are applied before any text is written, so the merged ranges and wrapping are laid
    // out on the final columns.
    for (const auto& w : kWidths) XlsColumnWidth(int(w[0]), w[1]);

    Label(kRowNomor, QStringLiteral("Nomor"), data.NoSurat);
    XlsText(kRowNomor, G, ctx.TanggalLine);
    Label(kRowLampiran, QStringLiteral("Lampiran"), QStringLiteral("1 (satu) Berkas"));
    XlsText(kRowKepadaYth, A, QStringLiteral("Kepada Yth.:"));
    XlsText(kRowKepada, A, data.Kepada);
    XlsText(kRowDinas, A, data.Dinas);
    XlsText(kRowTahun, A, QStringLiteral("Tahun Anggaran ") + ctx.TahunAnggaran);
    XlsText(kRowDi, A, QStringLiteral("Di"));
    XlsText(kRowTempat, B, data.Di);
    Label(kRowPerihal, QStringLiteral("Perihal"), QStringLiteral("Penawaran Pekerjaan ") + ctx.Pekerjaan);

    // The opening paragraph takes the amount in its workbook form (AmountPlace::Workbook), not the
    // form used in the text view.
    Paragraph(kRowOpening, ComposePenawaranOpening(data, standardVariant, ctx, AmountPlace::Workbook));
    XlsRowHeight(kRowOpening, kOpeningLines);
    Paragraph(kRowTerms, ComposePenawaranTerms(data, validityDays, ctx));
    XlsRowHeight(kRowTerms, kTermsLines);

    // Attachment 1 is shared by both variants. Each further line advances `row` first, so `row`
    // always holds the last row written.
    int row = kRowFirstAttachment;
    XlsText(row, A, QStringLiteral("1."));
    XlsText(row, B, QStringLiteral("Daftar Kuantitas dan Harga;"));
    if (standardVariant == 1) {
        // Numbered lines: the number in A, the text in B; the lettered ones in B.
        const struct {
            const char* number;
            const char* text;
        } lines[] = {
            {"2.", "Surat perjanjian kemitraan/Kerja Sama Operasi, apabila ada;"},
            {"3.", "Dokumen penawaran teknis, terdiri dari :"},
            {nullptr, "a. Metoda Pelaksanaan;"},
            {nullptr, "b. Jadwal Waktu Pelaksanaan;"},
            {nullptr, "c. Daftar Personil Inti;"},
            {nullptr, "d. Jenis, kapasitas, komposisi, dan jumlah peralatan utama minimal yang dibutuhkan;"},
            {nullptr, "e. Spesifikasi teknis;"},
            {nullptr, "f. Metode Keselamatan Kerja;"},
            {nullptr, "g. Persyaratan lain yang diperlukan;"},
            {nullptr, "h. [Bagian Pekerjaan yang akan disubkontrakkan, apabila ada];"},
            {"4.", "Dokumen Kualifikasi;"},
            {"5.", "Formulir rekapitulasi perhitungan Tingkat Komponen Dalam Negeri (TKDN),"},
            {nullptr, "(apabila memenuhi syarat untuk diberikan preferensi harga)."},
        };
        for (const auto& l : lines) {
            ++row;
            if (l.number) XlsText(row, A, QString::fromUtf8(l.number));
            XlsText(row, B, QString::fromUtf8(l.text));
        }
    } else {
        // In the PL variant, the number and text share column A in one string, unlike the standard
        // list's split columns.
        XlsText(++row, A, QStringLiteral("2. Daftar Harga Satuan Pekerjaan;"));
        XlsText(++row, A,
                QStringLiteral("3. Daftar Harga Bahan, Upah dan sewa alat serta daftar Analisis Harga Satuan "
                               "Pekerjaan."));
    }

    const int closing = PenawaranXlsClosingRow(standardVariant);
    Paragraph(closing, PenawaranClosingText());
    // A merged row does not grow with its text: two lines hold the sentence.
    XlsRowHeight(closing, kClosingLines);

    // The signature block is placed from CurY and CurX. It starts at the closing row in column F,
    // so both must be set before WriteSheetSignature.
    CurY = closing;
    CurX = F;
    WriteSheetSignature();
}

QString PenawaranXlsName(uint8_t standardVariant) {
    const QString kode = ProjectCodeForFileName();
    // Any nonzero variant gets "_Penawaran"; only 0 gets "_Penawaran PL". Example: project code
    // "K01" with variant 0 gives "K01_Penawaran PL".
    return kode + (standardVariant != 0 ? QStringLiteral("_Penawaran") : QStringLiteral("_Penawaran PL"));
}
