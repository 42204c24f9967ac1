/*
 * Builds the texts of the bid letter from the typed data and the project context, and keeps that
 * data as the first dkPenawaran record of DocFile. CurrentPenawaranContext gathers the globals
 * Proyek, TotalRab, PpnPersen and TanggalLine and the company lists. ComposePenawaranLetter then
 * joins the address block, opening, terms, attachment lines, closing and signature block into one
 * list of lines. The record part maps each of the seven texts to a fixed offset and capacity
 * through kFields, and writes only the fields whose text changed.
 */
#include "documents/tender/bid_letter.h"

#include "core/bill_entry.h"
#include "core/datafiles.h"
#include "core/globals.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/records.h"
#include "core/textutil.h"
#include "documents/paper/rab_totals.h"

namespace {

// An empty list gives an empty text, so a missing company, signer or position becomes an empty
// line of the letter.
QString FirstUraian(const std::vector<TATM>& list) { return list.empty() ? QString() : list.front().Uraian; }

}  // namespace

QString DefaultKepadaText() { return QStringLiteral("Pokja Pengadaan Barang/Jasa"); }

double PenawaranAmount(double totalRab, double ppnPersen) { return RoundedRabTotal(totalRab, ppnPersen); }

QString PenawaranAmountText(double amount, AmountPlace place) {
    // For a workbook, FormatFloat keeps every digit. The window and the print go through
    // ShownFigure instead.
    return place == AmountPlace::Workbook ? FormatFloat(AmountDisplayFormat(), amount)
                                          : ShownFigure(AmountDisplayFormat(), amount);
}

TPenawaranContext CurrentPenawaranContext() {
    TPenawaranContext c;
    // Without a project row, Pekerjaan and TahunAnggaran stay empty and LamaPelaksanaan stays 0.
    if (!Proyek.empty()) {
        c.Pekerjaan = Proyek.front().Uraian;
        c.TahunAnggaran = Proyek.front().Satuan;
        c.LamaPelaksanaan = Proyek.front().Nomor;
    }
    c.Jumlah = PenawaranAmount(TotalRab, PpnPersen);
    c.TanggalLine = TanggalLine;
    c.Perusahaan = FirstUraian(PerusahaanRec);
    c.PenandaTangan = FirstUraian(PenandaTanganRec);
    c.Jabatan = FirstUraian(JabatanRec);
    return c;
}

std::optional<int> PenawaranValidityDays(const QString& typed) { return ParseInteger(typed); }

QString ComposePenawaranOpening(const TPenawaranData& data, uint8_t standardVariant,
                                const TPenawaranContext& ctx, AmountPlace place) {
    // Variant 1 gives the standard opening; any other value gives the PL opening.
    QString t = standardVariant == 1
                    ? QStringLiteral("Sehubungan dengan pengumuman Pemilihan Langsung dengan Pascakualifikasi dan "
                                     "Dokumen Pengadaan ")
                    : QStringLiteral("Sehubungan dengan Undangan Pemilihan Langsung ");
    t += QStringLiteral("nomor ") + data.NoDokumen + QStringLiteral(", Tanggal ") + data.TglDokumen;
    t += QStringLiteral(
        " dan setelah kami pelajari dengan seksama Dokumen Pengadaan dan Berita Acara Pemberian Penjelasan "
        "[serta adendum Dokumen Pengadaan], dengan ini kami mengajukan penawaran untuk pekerjaan ");
    t += ctx.Pekerjaan;
    // The figures depend on `place`, but the words always come from Terbilang of the same amount.
    t += QStringLiteral(" sebesar Rp. ") + PenawaranAmountText(ctx.Jumlah, place) + QStringLiteral(" (") +
         Terbilang(ctx.Jumlah) + QStringLiteral(" rupiah).");
    return t;
}

QString ComposePenawaranTerms(const TPenawaranData& data, int validityDays, const TPenawaranContext& ctx) {
    QString t = QStringLiteral(
        "Penawaran ini sudah memperhatikan ketentuan dan persyaratan yang tercantum dalam Dokumen Pengadaan "
        "untuk melaksanakan pekerjaan tersebut. Kami akan melaksanakan pekerjaan tersebut dengan jangka waktu "
        "paling lama ");
    t += QString::number(ctx.LamaPelaksanaan) + QStringLiteral(" (") + Terbilang(ctx.LamaPelaksanaan) +
         QStringLiteral(") hari kalender, dan penawaran ini berlaku selama ");
    // MasaBerlaku goes in exactly as typed, while the words come from validityDays. For example,
    // typed "030" with validityDays 30 gives "030 (" followed by the words of 30.
    t += data.MasaBerlaku + QStringLiteral(" (") + Terbilang(validityDays) +
         QStringLiteral(") hari kalender sejak batas akhir pemasukan Dokumen Penawaran, yang dilampiri dengan :");
    return t;
}

QStringList PenawaranAttachmentLines(uint8_t standardVariant) {
    // Any value other than 1 gets the PL letter's two attachment lines.
    if (standardVariant != 1)
        return {QStringLiteral("2. Daftar Harga Satuan Pekerjaan;"),
                QStringLiteral("3. Daftar Harga Bahan, Upah dan sewa alat serta daftar Analisis Harga Satuan "
                               "Pekerjaan.")};
    return {
        QStringLiteral("2. Surat perjanjian kemitraan/Kerja Sama Operasi, apabila ada;"),
        QStringLiteral("3. Dokumen penawaran teknis, terdiri dari :"),
        QStringLiteral("   a. Metoda Pelaksanaan;"),
        QStringLiteral("   b. Jadwal Waktu Pelaksanaan;"),
        QStringLiteral("   c. Daftar Personil Inti;"),
        QStringLiteral("   d. Jenis, kapasitas, komposisi, dan jumlah peralatan utama minimal yang dibutuhkan;"),
        QStringLiteral("   e. Spesifikasi teknis;"),
        QStringLiteral("   f. Metode Keselamatan Kerja;"),
        QStringLiteral("   g. Persyaratan lain yang diperlukan;"),
        QStringLiteral("   h. [Bagian Pekerjaan yang akan disubkontrakkan, apabila ada];"),
        QStringLiteral("4. Dokumen Kualifikasi;"),
        QStringLiteral("5. Formulir rekapitulasi perhitungan Tingkat Komponen Dalam Negeri (TKDN),"),
        QStringLiteral("    (apabila memenuhi syarat untuk diberikan preferensi harga)."),
    };
}

QString PenawaranClosingText() {
    return QStringLiteral(
        "Dengan disampaikannya Surat Penawaran ini, maka kami menyatakan sanggup dan akan tunduk pada semua "
        "ketentuan yang tercantum dalam Dokumen Pengadaan.");
}

QStringList ComposePenawaranLetter(const TPenawaranData& data, uint8_t standardVariant,
                                   const TPenawaranContext& ctx, int validityDays) {
    QStringList l;
    // The order is: number and attachment lines, addressee block (Kepada, Dinas, fiscal year, "Di"
    // place), subject, then the opening and terms paragraphs with empty lines between them.
    // Attachment 1 closes this part.
    l << QStringLiteral("Nomor       : ") + data.NoSurat
      << QStringLiteral("Lampiran   : Satu set dokumen lampiran Penawaran") << QString()
      << QStringLiteral("Kepada Yth.") << data.Kepada << data.Dinas
      << QStringLiteral("Tahun Anggaran ") + ctx.TahunAnggaran << QStringLiteral("Di")
      << QStringLiteral("   ") + data.Di << QString()
      << QStringLiteral("Perihal  : Penawaran Pekerjaan ") + ctx.Pekerjaan << QString()
      << ComposePenawaranOpening(data, standardVariant, ctx) << QString()
      << ComposePenawaranTerms(data, validityDays, ctx) << QStringLiteral("1. Daftar Kuantitas dan Harga;");
    l << PenawaranAttachmentLines(standardVariant);
    l << QString() << PenawaranClosingText() << QString() << ctx.TanggalLine << ctx.Perusahaan;
    // These six empty lines are the space for the signature, between the company line and the
    // signer.
    for (int i = 0; i < 6; ++i) l << QString();
    l << ctx.PenandaTangan << ctx.Jabatan;
    return l;
}

QString PenawaranDateText(int day, int month, int year) {
    // Day and year are written as plain numbers with no padding, so day 5 gives "5", not "05".
    return QString::number(day) + QLatin1Char(' ') + MonthName(month) + QLatin1Char(' ') + QString::number(year);
}

// ---- The record ------------------------------------------------------------------------------

namespace {

// Each field is given as a byte offset into the record, the field's capacity, and the member of
// TPenawaranData it holds.
struct Field {
    int offset;
    int capacity;
    QString TPenawaranData::*member;
};

// The record order differs from the struct's member order: Kepada is stored last, in Ekstra2.
const Field kFields[] = {
    {RecordLayout::Vorb::Kode, RecordLayout::Vorb::KodeCap, &TPenawaranData::NoSurat},
    {RecordLayout::Vorb::Uraian, RecordLayout::Vorb::UraianCap, &TPenawaranData::Dinas},
    {RecordLayout::Vorb::KodeAnalisis, RecordLayout::Vorb::KodeAnalisisCap, &TPenawaranData::Di},
    {RecordLayout::Vorb::KodeDivisi, RecordLayout::Vorb::KodeDivisiCap, &TPenawaranData::MasaBerlaku},
    {RecordLayout::Vorb::Satuan, RecordLayout::Vorb::SatuanCap, &TPenawaranData::NoDokumen},
    {RecordLayout::Vorb::Ekstra1, RecordLayout::Vorb::Ekstra1Cap, &TPenawaranData::TglDokumen},
    {RecordLayout::Vorb::Ekstra2, RecordLayout::Vorb::Ekstra2Cap, &TPenawaranData::Kepada},
};

}  // namespace

std::optional<TPenawaranData> ReadPenawaranRecord() {
    DocFile.Reset();
    const int32_t pos = FindFirstDocKind(dkPenawaran);
    // With no dkPenawaran record the result is empty, and the window then clears its fields.
    if (pos < 0) return std::nullopt;
    ReadDocRec(pos);
    TPenawaranData d;
    d.NoSurat = DocRec.Kode;
    d.Dinas = DocRec.Uraian;
    d.Di = DocRec.KodeAnalisis;
    d.MasaBerlaku = DocRec.KodeDivisi;
    d.NoDokumen = DocRec.Satuan;
    d.TglDokumen = DocRec.Ekstra1;
    d.Kepada = DocRec.Ekstra2;
    return d;
}

int32_t WritePenawaranRecord(const TPenawaranData& data) {
    DocFile.Reset();
    int32_t pos = FindFirstDocKind(dkPenawaran);
    // Only the kind and the seven texts are ours: a rewritten record keeps
    // every other byte as stored, a new one has them empty.
    QByteArray bytes = pos >= 0 ? DocFile.ReadRecord(pos) : QByteArray(RecordLayout::VorbSize, '\0');
    // A new record's position is the current count, so it is appended after the last record.
    if (pos < 0) pos = DocFile.Count();
    auto* out = reinterpret_cast<uint8_t*>(bytes.data());
    // The kind byte is set in both cases, which also marks a fresh zero-filled record as
    // dkPenawaran.
    out[RecordLayout::Vorb::Kind] = dkPenawaran;
    // A text saved again as it reads keeps its stored bytes (a stored length
    // beyond the field's capacity included).
    for (const Field& f : kFields)
        if (ReadShortString(out + f.offset, f.capacity) != CutToCapacity(data.*f.member, f.capacity))
            WriteShortString(out + f.offset, f.capacity, data.*f.member);
    DocFile.WriteRecord(pos, bytes);
    // DocRec is decoded from the bytes just written, so it matches the file, and RecNo points at
    // that record.
    DocRec = DecodeVorb(bytes);
    DocRec.RecNo = pos;
    return pos;
}
