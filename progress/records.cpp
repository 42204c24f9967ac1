/*
 * Reads, writes and sums the progress records in the document file: realised-work entries
 * (dkRealisasi), material deliveries (dkPengiriman) and the main-data record (dkDataUtama).
 * LoadProgressRecords scans every record once, mends dates and volumes no computation can use (in
 * memory only), keeps the first main-data record, and rebuilds PengirimanList, RealisasiList and
 * TanggalRealisasiList. The sums and the realised percentage read those global lists together with
 * RabItems and TotalRab. The writers fill the shared DocRec and hand it to the document-file
 * calls; StoreDataUtama rewrites only the fields that changed. Dates are stored as day counts in
 * HargaSatuan.
 */
#include "progress/records.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <cstring>
#include <cmath>
#include <unordered_set>

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/numfmt.h"
#include "core/sorts.h"
#include "core/textutil.h"

// Realised entries whose Nomor is the record position of an item in RabItems with SubDivisi 0 or
// 2, carrying that item's current description.
std::vector<TVorb> RealisasiList;
// Every delivery record, in file order, with no item check.
std::vector<TVorb> PengirimanList;
// One entry per distinct date of the realised entries, first occurrence kept, in list order.
std::vector<TVorb> TanggalRealisasiList;
bool DataUtamaStored = false;

namespace {

namespace L = RecordLayout::Vorb;

// Integer division counts whole records only; trailing bytes shorter than one record are ignored.
int32_t RecordCount(const QByteArray& all) { return int32_t(all.size() / RecordLayout::VorbSize); }

const uint8_t* RecordAt(const QByteArray& all, int32_t pos) {
    return reinterpret_cast<const uint8_t*>(all.constData()) + qsizetype(pos) * RecordLayout::VorbSize;
}

// Nomor is four little-endian bytes, assembled byte by byte so the result does not depend on host
// byte order or alignment.
int32_t NomorAt(const uint8_t* rec) {
    const uint8_t* d = rec + L::Nomor;
    return int32_t(uint32_t(d[0]) | (uint32_t(d[1]) << 8) | (uint32_t(d[2]) << 16) | (uint32_t(d[3]) << 24));
}

// Frees every kind-4 record for which `orphan(Nomor)` holds.
template <class Pred>
int FreeRealisasiWhere(Pred orphan) {
    // One snapshot drives the whole scan; each match is freed through RecIndex and DeleteDocRec,
    // and the snapshot is not re-read between deletions.
    const QByteArray all = DocFile.ReadAllRecords();
    const int32_t n = RecordCount(all);
    int freed = 0;
    for (int32_t pos = 0; pos < n; ++pos) {
        const uint8_t* rec = RecordAt(all, pos);
        if (rec[0] != dkRealisasi || !orphan(NomorAt(rec))) continue;
        RecIndex = pos;
        DeleteDocRec();
        ++freed;
    }
    return freed;
}

}  // namespace

// ---- Loading -----------------------------------------------------------------------------------

QString DamagedProgressRecordMsgText(int32_t pos, const QString& what, bool date, bool volume) {
    // Both problems can be named, date first, joined by "; ". The position is shown 1-based:
    // record 0 is "catatan ke-1". It is widened to qint64 so adding 1 to the largest int32 does
    // not overflow.
    QStringList parts;
    if (date) parts << QStringLiteral("tanggal tidak sah, dibaca kosong");
    if (volume) parts << QStringLiteral("volume bukan angka, dihitung 0");
    return QStringLiteral("Data progres rusak pada catatan ke-%1 (%2): %3.")
        .arg(qint64(pos) + 1)
        .arg(EscapedControlText(what), parts.join(QStringLiteral("; ")));
}

// NoDateDays itself is not usable, so a date mended to it still reads as no date.
bool IsUsableStoredDate(double days) { return days > NoDateDays && days <= LastDateDays; }

// Rejects NaN and both infinities.
bool IsUsableStoredVolume(double volume) { return std::isfinite(volume); }

QString VolumeTooLargeText() {
    return QStringLiteral("Volume terlalu besar. Paling besar ") +
           FormatFloat(QStringLiteral("###,##0.####"), MaxProgressVolume) + QLatin1Char('.');
}

namespace {

// A value no computation can use, read as what a window shows for it: a
// volume that is no number as 0, a date no date field can show as no date.
// True when something was mended (in memory only).
bool MendVolume(double& v) {
    if (IsUsableStoredVolume(v)) return false;
    v = 0.0;
    return true;
}
// After mending, the date still fails IsUsableStoredDate, so StoredDate gives an invalid date and
// the text helpers give empty text.
bool MendDate(double& days) {
    if (IsUsableStoredDate(days)) return false;
    days = NoDateDays;
    return true;
}

// Names the record in the damage message. The main-data record has no analysis code to add.
QString RecordWhat(uint8_t kind, const TVorb& r) {
    if (kind == dkDataUtama) return QStringLiteral("data utama");
    return (kind == dkRealisasi ? QStringLiteral("realisasi ") : QStringLiteral("pengiriman material ")) +
           r.KodeAnalisis;
}

QDate StoredDate(double days) { return IsUsableStoredDate(days) ? DaysToDate(days) : QDate(); }

}  // namespace

// Only the first damaged record is reported. The volume of the main-data record is not checked,
// but its date (held in HargaSatuan) is.
TProgressLoad LoadProgressRecords() {
    TProgressLoad load;
    std::vector<TVorb> entries;
    PengirimanList.clear();
    const QByteArray all = DocFile.ReadAllRecords();
    const int32_t n = RecordCount(all);
    for (int32_t pos = 0; pos < n; ++pos) {
        const uint8_t* rec = RecordAt(all, pos);
        const uint8_t kind = rec[0];
        if (kind != dkRealisasi && kind != dkPengiriman && kind != dkDataUtama) continue;
        if (kind == dkDataUtama && load.HasDataUtama) continue;  // only the first one counts
        TVorb r = DecodeVorb(rec);
        const bool mendedDate = MendDate(r.HargaSatuan);
        const bool mendedVolume = kind != dkDataUtama && MendVolume(r.Volume);
        if ((mendedDate || mendedVolume) && load.damaged.isEmpty())
            load.damaged = DamagedProgressRecordMsgText(pos, RecordWhat(kind, r), mendedDate, mendedVolume);
        if (kind == dkDataUtama) {
            load.HasDataUtama = true;
            load.DataUtama = r;
            load.DataUtama.RecNo = pos;
            continue;
        }
        // Copies only the fields the progress lists use, plus the record position in RecNo for
        // later deletion.
        TVorb e;
        e.Kind = kind;
        e.Nomor = r.Nomor;
        e.KodeAnalisis = r.KodeAnalisis;
        e.Uraian = r.Uraian;
        e.Volume = r.Volume;
        e.HargaSatuan = r.HargaSatuan;
        e.RecNo = pos;
        (kind == dkRealisasi ? entries : PengirimanList).push_back(e);
    }

    // Entries count only for an item that carries an amount; the item's
    // description is the current one.
    QHash<int32_t, const TVorb*> items;
    // Items are indexed by their record position; for a duplicate RecNo the first item wins.
    items.reserve(qsizetype(RabItems.size()));
    for (const TVorb& item : RabItems)
        if ((item.SubDivisi == 0 || item.SubDivisi == 2) && !items.contains(item.RecNo)) items.insert(item.RecNo, &item);
    RealisasiList.clear();
    RealisasiList.reserve(entries.size());
    for (TVorb& e : entries) {
        // Entries without a matching item are left out of the list but stay in the file.
        const auto it = items.constFind(e.Nomor);
        if (it == items.constEnd()) continue;
        e.Uraian = it.value()->Uraian;
        RealisasiList.push_back(std::move(e));
    }
    CollectTanggalKirim(PengirimanList);
    // Uses every loaded entry, so the days list follows RealisasiList order.
    CollectRealisasiDates(RealisasiList);
    return load;
}

// last is an inclusive index. A negative last gives an empty list, and one past the end is
// clamped. Example: dates 45000, 45001, 45000 give two entries, and the third entry is dropped as
// a repeat of the first.
void CollectRealisasiDates(const std::vector<TVorb>& entries, int last) {
    TanggalRealisasiList.clear();
    QHash<quint64, bool> seen;  // the date's bits: exact equality
    for (int i = 0; i <= last && i < int(entries.size()); ++i) {
        const TVorb& e = entries[size_t(i)];
        // 0.0 and -0.0 have different bits, so the sign is folded first to keep them as one date.
        const double key = e.HargaSatuan == 0.0 ? 0.0 : e.HargaSatuan;  // -0 equals 0
        quint64 bits;
        std::memcpy(&bits, &key, sizeof bits);
        if (seen.contains(bits)) continue;
        seen.insert(bits, true);
        TVorb c;
        c.Nomor = e.Nomor;
        c.HargaSatuan = e.HargaSatuan;
        c.KodeAnalisis = e.KodeAnalisis;
        c.Uraian = e.Uraian;
        c.Volume = e.Volume;
        c.RecNo = e.RecNo;
        TanggalRealisasiList.push_back(c);
    }
}

void CollectRealisasiDates(const std::vector<TVorb>& entries) {
    CollectRealisasiDates(entries, int(entries.size()) - 1);
}

// Unlike the load, an item of any SubDivisi keeps its entries here. Returns how many records were
// freed.
int FreeOrphanRealisasi() {
    std::unordered_set<int32_t> positions;
    for (const TVorb& item : RabItems) positions.insert(item.RecNo);
    return FreeRealisasiWhere([&](int32_t nomor) { return positions.count(nomor) == 0; });
}

// ---- Writing ------------------------------------------------------------------------------------

int32_t AppendRealisasi(const TRealisasiEntry& e) {
    // The date goes into HargaSatuan and the item's record position into Nomor, with texts cut to
    // their field capacity. DocRec is left holding the written record and its new position.
    TVorb r;
    r.Kind = dkRealisasi;
    r.HargaSatuan = e.Tanggal;
    r.KodeAnalisis = CutToCapacity(e.KodeAnalisis, L::KodeAnalisisCap);
    r.Uraian = CutToCapacity(e.Uraian, L::UraianCap);
    r.Volume = e.Volume;
    r.Nomor = e.ItemRecNo;
    DocRec = r;
    const int32_t pos = AppendDocRec();
    DocRec.RecNo = pos;
    return pos;
}

// The same layout as a realised entry, but Nomor keeps its default because a delivery names no
// item.
int32_t AppendPengiriman(const TPengirimanEntry& e) {
    TVorb r;
    r.Kind = dkPengiriman;
    r.HargaSatuan = e.Tanggal;
    r.KodeAnalisis = CutToCapacity(e.Kode, L::KodeAnalisisCap);
    r.Uraian = CutToCapacity(e.Uraian, L::UraianCap);
    r.Volume = e.Volume;
    DocRec = r;
    const int32_t pos = AppendDocRec();
    DocRec.RecNo = pos;
    return pos;
}

// Out of range or of another kind gives false and frees nothing. Either way, a position in range
// has already been read into DocRec, replacing its contents.
bool FreeDocRecordOfKind(int32_t pos, uint8_t kind) {
    if (pos < 0 || pos >= DocRecCount()) return false;
    ReadDocRec(pos);
    if (DocRec.Kind != kind) return false;
    RecIndex = pos;
    DeleteDocRec();
    return true;
}

// Works on the first main-data record only. Without one, every field is written to a new record at
// the end. Pelaksana goes into both KodeAnalisis and Ekstra2, and the three choices are stored as
// 0 or 1.
int32_t StoreDataUtama(const TDataUtamaRecord& d) {
    const int32_t found = FindFirstDocKind(dkDataUtama);
    if (found < 0) {
        DocRec = TVorb{};
        DocRec.Kind = dkDataUtama;
        DocRec.Kode = CutToCapacity(d.Pengawas, L::KodeCap);
        DocRec.KodeDivisi = CutToCapacity(d.PengawasNip, L::KodeDivisiCap);
        DocRec.KodeAnalisis = CutToCapacity(d.Pelaksana, L::KodeAnalisisCap);
        DocRec.Uraian = CutToCapacity(d.Instansi, L::UraianCap);
        DocRec.Satuan = CutToCapacity(d.Kegiatan, L::SatuanCap);
        DocRec.NoKegiatan = CutToCapacity(d.Pptk, L::NoKegiatanCap);
        DocRec.Ekstra1 = CutToCapacity(d.PptkNip, L::Ekstra1Cap);
        DocRec.Pendahulu = CutToCapacity(d.Wilayah, L::PendahuluCap);
        DocRec.Ekstra2 = CutToCapacity(d.Pelaksana, L::Ekstra2Cap);
        DocRec.HargaSatuan = d.Spmk;
        DocRec.Hari = d.Hari;
        DocRec.Durasi = d.Pelaksanaan;
        DocRec.Bulan = d.SatuanTenaga != 0 ? 1 : 0;
        DocRec.SubDivisi = d.SatuanAlat != 0 ? 1 : 0;
        DocRec.Nomor = d.Direktur != 0 ? 1 : 0;
        const int32_t pos = DocRecCount();
        StoreDocRec(pos);
        DocRec.RecNo = pos;
        return pos;
    }
    // A rewrite writes the fields whose value differs from what the window
    // was filled with: a field shown and saved again keeps its stored bytes
    // (a choice stored as 2 that the window shows as its second entry, a
    // date with a time of day, a text longer than its field).
    DocRec = DecodeVorb(DocFile.ReadRecord(found));
    namespace F = VorbField;
    // Kind is always among the written fields.
    uint32_t fields = F::Kind;
    // Compares after cutting to capacity, so an unchanged text of any length sets no bit.
    auto text = [&](QString& field, const QString& value, int capacity, uint32_t bit) {
        const QString v = CutToCapacity(value, capacity);
        if (v == field) return;
        field = v;
        fields |= bit;
    };
    text(DocRec.Kode, d.Pengawas, L::KodeCap, F::Kode);
    text(DocRec.KodeDivisi, d.PengawasNip, L::KodeDivisiCap, F::KodeDivisi);
    text(DocRec.Uraian, d.Instansi, L::UraianCap, F::Uraian);
    text(DocRec.Satuan, d.Kegiatan, L::SatuanCap, F::Satuan);
    text(DocRec.NoKegiatan, d.Pptk, L::NoKegiatanCap, F::NoKegiatan);
    text(DocRec.Ekstra1, d.PptkNip, L::Ekstra1Cap, F::Ekstra1);
    text(DocRec.Pendahulu, d.Wilayah, L::PendahuluCap, F::Pendahulu);
    // The executor is read from Ekstra2 and kept in KodeAnalisis as well.
    if (CutToCapacity(d.Pelaksana, L::Ekstra2Cap) != DocRec.Ekstra2) {
        DocRec.Ekstra2 = CutToCapacity(d.Pelaksana, L::Ekstra2Cap);
        DocRec.KodeAnalisis = CutToCapacity(d.Pelaksana, L::KodeAnalisisCap);
        fields |= F::Ekstra2 | F::KodeAnalisis;
    }
    // Compared by day: a stored date with a time of day on the same day is kept. An unusable
    // stored date is always replaced.
    const QDate storedDay = IsUsableStoredDate(DocRec.HargaSatuan) ? DaysToDate(DocRec.HargaSatuan) : QDate();
    if (!storedDay.isValid() || DaysToDate(d.Spmk) != storedDay) {
        DocRec.HargaSatuan = d.Spmk;
        fields |= F::HargaSatuan;
    }
    if (d.Hari != DocRec.Hari) {
        DocRec.Hari = d.Hari;
        fields |= F::Hari;
    }
    if (d.Pelaksanaan != DocRec.Durasi) {
        DocRec.Durasi = d.Pelaksanaan;
        fields |= F::Durasi;
    }
    // Choices are compared as zero or non-zero, so a stored 2 that is shown and saved as the
    // second entry counts as unchanged.
    if ((d.SatuanTenaga != 0) != (DocRec.Bulan != 0)) {
        DocRec.Bulan = d.SatuanTenaga != 0 ? 1 : 0;
        fields |= F::Bulan;
    }
    if ((d.SatuanAlat != 0) != (DocRec.SubDivisi != 0)) {
        DocRec.SubDivisi = d.SatuanAlat != 0 ? 1 : 0;
        fields |= F::SubDivisi;
    }
    if ((d.Direktur != 0) != (DocRec.Nomor != 0)) {
        DocRec.Nomor = d.Direktur != 0 ? 1 : 0;
        fields |= F::Nomor;
    }
    // Only the fields set in the mask are written; the others keep their stored bytes.
    UpdateDocRec(found, fields);
    DocRec.RecNo = found;
    return found;
}

// The reverse of the store: Pelaksana comes from Ekstra2, and the choices are returned as stored,
// so a 2 stays 2.
TDataUtamaRecord DataUtamaOf(const TVorb& rec) {
    TDataUtamaRecord d;
    d.Pengawas = rec.Kode;
    d.PengawasNip = rec.KodeDivisi;
    d.Pelaksana = rec.Ekstra2;
    d.Instansi = rec.Uraian;
    d.Kegiatan = rec.Satuan;
    d.Pptk = rec.NoKegiatan;
    d.PptkNip = rec.Ekstra1;
    d.Wilayah = rec.Pendahulu;
    d.Direktur = rec.Nomor;
    d.Pelaksanaan = rec.Durasi;
    d.SatuanAlat = rec.SubDivisi;
    d.SatuanTenaga = rec.Bulan;
    d.Hari = rec.Hari;
    d.Spmk = rec.HargaSatuan;
    return d;
}

// ---- Sums ------------------------------------------------------------------------------------------

double RealisedVolumeOfItem(int32_t itemRecNo) {
    // Sums every entry of the item, whatever its analysis code.
    double sum = 0.0;
    for (const TVorb& e : RealisasiList)
        if (e.Nomor == itemRecNo) sum += e.Volume;
    return sum;
}

// Also requires the analysis code to match, so an entry stored under another code of the same item
// is not counted.
double RealisedVolumeOfItem(int32_t itemRecNo, const QString& kodeAnalisis) {
    double sum = 0.0;
    for (const TVorb& e : RealisasiList)
        if (e.Nomor == itemRecNo && e.KodeAnalisis == kodeAnalisis) sum += e.Volume;
    return sum;
}

double RoundQuantity(double q) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double r = std::nearbyint(q * 10000.0) / 10000.0;
    // Turns a -0 result into 0 so it never shows as "-0".
    return r == 0.0 ? 0.0 : r;
}

// Example: volume 10 and realised 3.33333 give 6.6667.
double RemainingVolume(double volume, double realised) { return RoundQuantity(volume - realised); }

// A total of zero, NaN or infinity gives 0 rather than dividing by it. Each entry adds price ×
// volume / TotalRab, using the first item with its RecNo; entries without an item add nothing.
// Example: price 1000, volume 5, total 100000 give 5.
double RealisasiPercent() {
    if (TotalRab == 0.0 || !std::isfinite(TotalRab)) return 0.0;
    QHash<int32_t, double> price;
    price.reserve(qsizetype(RabItems.size()));
    for (const TVorb& item : RabItems)
        if (!price.contains(item.RecNo)) price.insert(item.RecNo, item.HargaSatuan);
    double sum = 0.0;
    for (const TVorb& e : RealisasiList) {
        const auto it = price.constFind(e.Nomor);
        if (it != price.constEnd()) sum += it.value() * e.Volume / TotalRab;
    }
    return 100.0 * sum;
}

double DeliveredOf(const QString& kode) {
    // Sums every delivery with the code, of any date.
    double sum = 0.0;
    for (const TVorb& p : PengirimanList)
        if (p.KodeAnalisis == kode) sum += p.Volume;
    return sum;
}

// ---- Dates ----------------------------------------------------------------------------------------

QString LongDateText(const QDate& date) {
    // An invalid date gives empty text; the day has no leading zero and the month is written as a
    // name.
    if (!date.isValid()) return QString();
    return QString::number(date.day()) + QLatin1Char(' ') + MonthName(date.month()) + QLatin1Char(' ') +
           QString::number(date.year());
}

QString LongDateText(double days) { return LongDateText(StoredDate(days)); }

// Empty for an unusable stored day; otherwise a zero-padded day-month-year.
QString ShortDateText(double days) {
    const QDate d = StoredDate(days);
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QString MonthFirstDateText(double days) { return FormatTanggalMmm(StoredDate(days)); }
