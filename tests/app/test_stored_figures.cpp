// Stored figures of every size, through the loaders and every writer of a
// record. One table of cases, fed from the record layouts: each numeric field
// of each record kind holds in turn 0, a negative figure, the typing bound
// and the next double above it, 1e15, 1e200, 1.7e308, NaN and both
// infinities. For each case:
//  - a finite figure is read as it is stored and is not named; only NaN and
//    the infinities are named (read as 0, in memory only); a date no date
//    field can show is named as no date;
//  - the bill total is the sum the stored figures give (reckoned here);
//  - every writer, run as a user would (a cell edited, a price saved, the
//    activities numbered ...), changes the bytes of the fields the user
//    changed and no other byte of the document or the database.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "core/bill_entry.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/pricing.h"
#include "core/project_data.h"
#include "documents/recap/recap_list.h"
#include "documents/tender/mobilisasi.h"
#include "estimate/confirm_actions.h"
#include "estimate/table_edit.h"
#include "prices/catalogue.h"
#include "prices/coefficients.h"
#include "prices/price_list.h"
#include "progress/records.h"
#include "schedule/network_edit.h"
#include "schedule/start_duration.h"
#include "tests/estimate/price_bill_fixture.h"
#include "tests/support/scripted_dialogs.h"

using namespace pbfx;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
namespace V = RecordLayout::Vorb;
namespace A = RecordLayout::Atm;

double Day(int d) { return DateToDays(QDate(2024, 3, d)); }

// ---- The files of every case ------------------------------------------------------------------
// Database: cement, a labourer and a mixer (mobilisation 250 000), analysis
// A.1 = 0.5 cement + 0.75 labourer + 0.5 mixer (250 000).
// Division DIV and the company; the texts of the catalogue records hold
// bytes after their end (written by another program), which only the field
// a user changes may lose.
enum DbPos { kM01 = 0, kL01 = 1, kE01 = 2, kA1 = 3, kLineM01 = 4, kLineL01 = 5, kLineE01 = 6, kDiv = 7, kCompany = 8 };
// Document: project, division, item A.1 (8), a lump sum "ls" (1 x 5 000 000),
// a realised entry, a delivery, the main data, 0 % up/down, 10 % PPN.
enum DocPos { kProject = 0, kDivisi = 1, kItem = 2, kLumpSum = 3, kEntry = 4, kDelivery = 5, kMainData = 6,
              kNaikTurun = 7, kPpn = 8 };

QByteArray WithBytesAfterTexts(QByteArray r, std::initializer_list<int> offsets) {
    for (const int offset : offsets) r[offset + 1 + uint8_t(r[offset])] = 'Z';
    return r;
}

std::vector<QByteArray> DbRecords() {
    QByteArray divisi = fx::uraianRec(akDivisi, "PEKERJAAN");
    fx::text(divisi, A::KodeDivisi, "DIV");
    QByteArray company = fx::uraianRec(akPerusahaan, "CV Maju");
    fx::f64(company, A::Koefisien, kCompany);
    return {fx::priceItem(akMaterial, "M01", 100000), fx::priceItem(akTenaga, "L01", 200000),
            fx::priceItem(akAlat, "E01", 100000, 250000),
            WithBytesAfterTexts(fx::analisis("A.1", "DIV"), {A::Uraian, A::Satuan, A::KodeAnalisis, A::KodeDivisi}),
            fx::koefLine(akKoefMaterial, "A.1", "M01", 0.5), fx::koefLine(akKoefTenaga, "A.1", "L01", 0.75),
            fx::koefLine(akKoefAlat, "A.1", "E01", 0.5),
            WithBytesAfterTexts(divisi, {A::Uraian, A::KodeDivisi}),
            WithBytesAfterTexts(company, {A::Uraian})};
}

QByteArray Item(int32_t nomor, const QByteArray& kode, double volume, double harga) {
    QByteArray r = fx::rabItem(nomor, "DIV", kode, volume, harga);
    fx::i32(r, V::Durasi, 1);
    fx::text(r, V::Kode, "kode lama");  // fields the loader does not read
    fx::text(r, V::Ekstra2, "0");
    fx::u16(r, V::Bulan, 7);
    fx::u16(r, V::Hari, 9);
    fx::i32(r, V::RecNo, 4242);
    return r;
}

std::vector<QByteArray> DocRecords() {
    QByteArray project = fx::vorb(dkProyek);
    fx::text(project, V::Kode, "P01");
    fx::text(project, V::Ekstra1, "Sleman");
    fx::i32(project, V::Nomor, 21);
    fx::u16(project, V::SubDivisi, 2024);
    fx::u16(project, V::Bulan, 1);
    fx::u16(project, V::Hari, 2);
    QByteArray entry = fx::vorb(dkRealisasi);
    fx::text(entry, V::KodeAnalisis, "A.1");
    fx::i32(entry, V::Nomor, kItem);
    fx::f64(entry, V::Volume, 2);
    fx::f64(entry, V::HargaSatuan, Day(5));
    QByteArray delivery = fx::vorb(dkPengiriman);
    fx::text(delivery, V::KodeAnalisis, "M01");
    fx::text(delivery, V::Uraian, "Nama M01");
    fx::f64(delivery, V::Volume, 30);
    fx::f64(delivery, V::HargaSatuan, Day(4));
    QByteArray main = fx::vorb(dkDataUtama);
    fx::text(main, V::Kode, "Budi");
    fx::text(main, V::KodeAnalisis, "Joko");
    fx::text(main, V::Ekstra2, "Joko");
    fx::i32(main, V::Nomor, 2);       // "Direktur", stored as 2 by another program
    fx::u16(main, V::Hari, 10);
    fx::f64(main, V::HargaSatuan, Day(4) + 0.5);  // with a time of day
    return {project, fx::divisi(1, "DIV", "PEKERJAAN"), Item(1, "A.1", 8, 111), Item(2, "ls", 1, 5000000),
            entry, delivery, main, fx::percent(dkNaikTurun, 0), fx::percent(dkPpn, 10)};
}

// ---- The fields -------------------------------------------------------------------------------
enum class Kind { Price, Quantity, ProgressVolume, Percent, Date, ComputedPrice };
struct Field {
    const char* name;
    bool database;
    int record;
    int offset;
    Kind kind;
};
const Field kFields[] = {
    {"volume pekerjaan", false, kItem, V::Volume, Kind::Quantity},
    {"harga tersimpan pekerjaan berAHSP", false, kItem, V::HargaSatuan, Kind::ComputedPrice},
    {"volume lump sum", false, kLumpSum, V::Volume, Kind::Quantity},
    {"harga lump sum", false, kLumpSum, V::HargaSatuan, Kind::Price},
    {"harga material", true, kM01, A::Harga, Kind::Price},
    {"harga tenaga", true, kL01, A::Harga, Kind::Price},
    {"harga alat", true, kE01, A::Harga, Kind::Price},
    {"biaya mobilisasi", true, kE01, A::Koefisien, Kind::Price},
    {"koefisien", true, kLineM01, A::Koefisien, Kind::Quantity},
    {"persen naik/turun", false, kNaikTurun, V::HargaSatuan, Kind::Percent},
    {"persen PPN", false, kPpn, V::HargaSatuan, Kind::Percent},
    {"volume realisasi", false, kEntry, V::Volume, Kind::ProgressVolume},
    {"tanggal realisasi", false, kEntry, V::HargaSatuan, Kind::Date},
    {"volume pengiriman", false, kDelivery, V::Volume, Kind::ProgressVolume},
    {"tanggal pengiriman", false, kDelivery, V::HargaSatuan, Kind::Date},
    {"tanggal SPMK", false, kMainData, V::HargaSatuan, Kind::Date},
};

double TypingBound(Kind k) {
    switch (k) {
    case Kind::Price:
    case Kind::ComputedPrice: return MaxPrice;
    case Kind::Quantity: return MaxQuantity;
    case Kind::ProgressVolume: return MaxProgressVolume;
    case Kind::Percent: return 100.0;
    case Kind::Date: return LastDateDays;
    }
    return 0;
}

std::vector<double> Values(Kind k) {
    const double bound = TypingBound(k);
    return {0.0, -1234.5, bound, std::nextafter(bound, kInf), 1e15, 1e200, 1.7e308, kNaN, kInf, -kInf};
}

bool IsDamaged(const Field& f, double v) {
    return f.kind == Kind::Date ? !IsUsableStoredDate(v) : !std::isfinite(v);
}

// A byte range of one record that a writer may change.
struct Span {
    bool database;
    int record;
    int offset;
    int size;
};
Span Text(bool database, int record, int offset, int capacity) { return {database, record, offset, capacity + 1}; }
Span Number(bool database, int record, int offset, int size = 8) { return {database, record, offset, size}; }

class StoredFigures : public ::testing::Test {
protected:
    void Open(const Field& f, double v) {
        std::vector<QByteArray> db = DbRecords(), doc = DocRecords();
        fx::f64((f.database ? db : doc)[size_t(f.record)], f.offset, v);
        folder.reset();  // back to the folder the test started in, first
        folder = std::make_unique<Folder>();
        folder->Db(db);
        folder->Doc(doc);
        docInfo = LoadDocument();
        progress = LoadProgressRecords();
        dbBefore = folder->DbBytes();
        docBefore = folder->DocBytes();
    }

    // Every byte outside `spans` (and outside records appended at the end)
    // is as it was.
    void ExpectOnly(const std::vector<Span>& spans, const char* writer) {
        for (const bool database : {true, false}) {
            const QByteArray before = database ? dbBefore : docBefore;
            const QByteArray after = database ? folder->DbBytes() : folder->DocBytes();
            const int size = database ? RecordLayout::AtmSize : RecordLayout::VorbSize;
            ASSERT_GE(after.size(), before.size()) << writer;
            for (int i = 0; i < before.size(); ++i) {
                if (before[i] == after[i]) continue;
                const int record = i / size, offset = i % size;
                bool allowed = false;
                for (const Span& s : spans)
                    allowed = allowed || (s.database == database && s.record == record && offset >= s.offset &&
                                          offset < s.offset + s.size);
                EXPECT_TRUE(allowed) << writer << ": " << (database ? "database" : "document") << " record "
                                     << record << " byte " << offset << " changed";
                if (!allowed) return;
            }
        }
    }

    void TearDown() override { folder.reset(); }

    std::unique_ptr<Folder> folder;
    TDocLoadInfo docInfo;
    TProgressLoad progress;
    QByteArray dbBefore, docBefore;
};

// The stored value of a field, 0 in every computation when it is no number.
double Used(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

TEST_F(StoredFigures, AreReadAsStoredAndOnlyWhatIsNoNumberIsNamed) {
    for (const Field& f : kFields)
        for (const double v : Values(f.kind)) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(v));
            Open(f, v);
            const bool named = IsDamaged(f, v);
            // Only the loader of the field's own file names it.
            const bool progressField = f.record == kEntry || f.record == kDelivery || f.record == kMainData;
            if (f.database) {
                EXPECT_EQ(!DatabaseDamageText().isEmpty(), named);
            } else if (progressField) {
                EXPECT_EQ(!progress.damaged.isEmpty(), named);
            } else {
                // The stored price of an item priced by its analysis is not read.
                EXPECT_EQ(!docInfo.damaged.isEmpty(), named && f.kind != Kind::ComputedPrice);
            }
            if (named) continue;
            // The figure as stored, in the list that holds it.
            switch (f.record + (f.database ? 100 : 0)) {
            case 100 + kM01: EXPECT_EQ(MaterialList.at(0).Harga, v); break;
            case 100 + kL01: EXPECT_EQ(TenagaList.at(0).Harga, v); break;
            case 100 + kE01:
                EXPECT_EQ(f.offset == A::Harga ? AlatList.at(0).Harga : AlatList2.at(0).Harga, v);
                break;
            case 100 + kLineM01: EXPECT_EQ(KoefMaterialList.at(0).Koefisien, v); break;
            case kItem:
                if (f.offset == V::Volume) {
                    EXPECT_EQ(RabItems.at(0).Volume, v);
                }
                break;
            case kLumpSum:
                EXPECT_EQ(f.offset == V::Volume ? RabItems.at(1).Volume : RabItems.at(1).HargaSatuan, v);
                break;
            case kNaikTurun: EXPECT_EQ(HargaFaktor, v / 100.0 + 1.0); break;
            case kPpn: EXPECT_EQ(PpnPersen, v); break;
            case kEntry:
                EXPECT_EQ(f.offset == V::Volume ? RealisasiList.at(0).Volume : RealisasiList.at(0).HargaSatuan, v);
                break;
            case kDelivery:
                EXPECT_EQ(f.offset == V::Volume ? PengirimanList.at(0).Volume : PengirimanList.at(0).HargaSatuan, v);
                break;
            case kMainData: EXPECT_EQ(progress.DataUtama.HargaSatuan, v); break;
            default: break;
            }
        }
}

// The bill total is what the stored figures give: an analysis priced from
// its coefficients and prices, times the factor, times the volume; the lump
// sum's own price. A total a double does not hold is no number (shown
// "?????"), never a smaller one.
TEST_F(StoredFigures, TheTotalIsWhatTheStoredFiguresGive) {
    for (const Field& f : kFields) {
        if (f.kind == Kind::Date || f.kind == Kind::ProgressVolume || (f.offset == A::Koefisien && f.record == kE01))
            continue;
        for (const double v : Values(f.kind)) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(v));
            Open(f, v);
            auto at = [&](bool database, int record, int offset) {
                return database == f.database && record == f.record && offset == f.offset ? Used(v)
                       : fx::readF64((database ? dbBefore : docBefore)
                                         .mid(record * (database ? 344 : 912), database ? 344 : 912),
                                     offset);
            };
            const long double analysis =
                (long double)at(true, kLineM01, A::Koefisien) * at(true, kM01, A::Harga) +
                (long double)at(true, kLineL01, A::Koefisien) * at(true, kL01, A::Harga) +
                (long double)at(true, kLineE01, A::Koefisien) * at(true, kE01, A::Harga);
            const double factor = at(false, kNaikTurun, V::HargaSatuan) / 100.0 + 1.0;
            const double itemPrice = factor * double(analysis);
            const double expected = at(false, kItem, V::Volume) * itemPrice +
                                    at(false, kLumpSum, V::Volume) * at(false, kLumpSum, V::HargaSatuan);
            ComputeTotalRab();
            if (std::isfinite(expected)) {
                EXPECT_DOUBLE_EQ(TotalRab, expected);
                EXPECT_EQ(IsUsableTotal(GrandTotalWithPpn()),
                          std::isfinite((at(false, kPpn, V::HargaSatuan) / 100.0 + 1.0) * expected));
            } else {
                EXPECT_FALSE(IsUsableTotal(TotalRab) && IsUsableTotal(GrandTotalWithPpn()));
            }
        }
    }
}

// Every writer, on every case: only the fields the user changed.
TEST_F(StoredFigures, EveryWriterChangesOnlyWhatTheUserChanged) {
    const bool D = true, Doc = false;
    struct Writer {
        const char* name;
        std::function<std::vector<Span>()> run;
    };
    const std::vector<Writer> writers = {
        {"uraian pekerjaan diubah di tabel",
         [&] {
             EditRabItemCell(ItemColUraian, QString::number(kItem), "1", "0", "Uraian A.1", "Galian tanah");
             return std::vector<Span>{Text(Doc, kItem, V::Uraian, V::UraianCap)};
         }},
        {"volume lump sum diubah di tabel",
         [&] {
             EditRabItemCell(ItemColVolume, QString::number(kLumpSum), "1", "0", "1,00", "2");
             return std::vector<Span>{Number(Doc, kLumpSum, V::Volume)};
         }},
        {"harga lump sum diubah di tabel",
         [&] {
             EditRabItemCell(ItemColHarga, QString::number(kLumpSum), "1", "0", "x", "7000000");
             return std::vector<Span>{Number(Doc, kLumpSum, V::HargaSatuan)};
         }},
        {"nomor pekerjaan diubah di tabel",
         [&] {
             EditRabItemCell(ItemColNo, QString::number(kItem), "1", "0", "1", "5");
             return std::vector<Span>{Number(Doc, kItem, V::Nomor, 4)};
         }},
        {"uraian divisi diubah di tabel",
         [&] {
             EditRabDivisiCell(DivColUraian, QString::number(kDivisi), "PEKERJAAN", "PEKERJAAN TANAH");
             return std::vector<Span>{Text(Doc, kDivisi, V::Uraian, V::UraianCap)};
         }},
        {"kegiatan dinomori (Jalur Kritis)",
         [&] {
             NumberKegiatanWhenNone();
             return std::vector<Span>{Text(Doc, kItem, V::NoKegiatan, V::NoKegiatanCap),
                                      Text(Doc, kLumpSum, V::NoKegiatan, V::NoKegiatanCap)};
         }},
        {"nomor kegiatan diketik",
         [&] {
             EditKegiatanNumber(kItem, "", "1");
             return std::vector<Span>{Text(Doc, kItem, V::NoKegiatan, V::NoKegiatanCap)};
         }},
        {"pendahulu ditambah",
         [&] {
             AddPendahulu(kLumpSum, "1");
             return std::vector<Span>{Text(Doc, kLumpSum, V::Pendahulu, V::PendahuluCap)};
         }},
        {"durasi diubah",
         [&] {
             EditJadwalCell(JadwalColDurasi, {QString::number(kItem), "1", "0"}, "1", "2");
             return std::vector<Span>{Number(Doc, kItem, V::Durasi, 4)};
         }},
        {"uraian harga material disimpan, harga seperti tampil",
         [&] {
             SavePriceItem(PriceModeMaterial,
                           TPriceEntry{"M01", "Semen", "OH", FloatToText(MaterialList.at(0).Harga), "ket"});
             return std::vector<Span>{Text(D, kM01, A::Uraian, A::UraianCap)};
         }},
        {"harga tenaga dinaikkan 10%",
         [&] {
             if (PriceChangeFits(PriceModeTenaga, 1.1)) ApplyPriceChange(PriceModeTenaga, 1.1);
             return std::vector<Span>{Number(D, kL01, A::Harga)};
         }},
        {"koefisien disimpan seperti tampil, lalu diubah",
         [&] {
             SaveKoefLine(CategoryMaterial, "DIV", "A.1", "M01", FloatToText(KoefMaterialList.at(0).Koefisien));
             EXPECT_EQ(folder->DbBytes(), dbBefore) << "a coefficient saved as it shows";
             // The open analysis typed in small letters: the line takes its
             // codes as typed, and the coefficient.
             SaveKoefLine(CategoryTenaga, "div", "a.1", "L01", "0.8");
             return std::vector<Span>{Text(D, kLineL01, A::KodeDivisi, A::KodeDivisiCap),
                                      Text(D, kLineL01, A::KodeAnalisis, A::KodeAnalisisCap),
                                      Number(D, kLineL01, A::Koefisien)};
         }},
        {"biaya mobilisasi diubah",
         [&] {
             StoreMobilisasiCost(kE01, "E01", 300000);
             return std::vector<Span>{Number(D, kE01, A::Koefisien)};
         }},
        {"harga direvisi di rekap",
         [&] {
             RevisiHargaRekap(3, "M01", 120000);
             return std::vector<Span>{Number(D, kM01, A::Harga)};
         }},
        {"persen PPN disimpan",
         [&] {
             StorePercentRecord(dkPpn, 11);
             return std::vector<Span>{Number(Doc, kPpn, V::HargaSatuan)};
         }},
        {"data utama: pengawas diubah",
         [&] {
             TDataUtamaRecord d = DataUtamaOf(progress.DataUtama);
             d.Pengawas = QStringLiteral("Agus");
             std::vector<Span> changed{Text(Doc, kMainData, V::Kode, V::KodeCap)};
             // A SPMK date the field cannot show is typed by the user before the save.
             if (!IsUsableStoredDate(progress.DataUtama.HargaSatuan)) {
                 d.Spmk = Day(4);
                 changed.push_back(Number(Doc, kMainData, V::HargaSatuan));
             }
             StoreDataUtama(d);
             return changed;
         }},
        {"satuan analisis diubah di katalog",
         [&] {
             SaveAnalisis({"DIV", "A.1", "Analisis A.1", "m3"});
             return std::vector<Span>{Text(D, kA1, A::Satuan, A::SatuanCap)};
         }},
        {"uraian divisi diubah di katalog",
         [&] {
             SaveDivisi("DIV", "PEKERJAAN TANAH");
             return std::vector<Span>{Text(D, kDiv, A::Uraian, A::UraianCap)};
         }},
        {"kota perusahaan diubah",
         [&] {
             SaveCompanyTexts({"CV Maju", "Budi", "Sleman", "Direktur"});
             return std::vector<Span>{};  // the three other texts are new records
         }},
        {"pengiriman negatif dicatat",
         [&] {
             AppendPengiriman(TPengirimanEntry{Day(6), "M01", "Nama M01", -5});
             return std::vector<Span>{};
         }},
        {"realisasi dicatat",
         [&] {
             AppendRealisasi(TRealisasiEntry{Day(6), "A.1", "Uraian A.1", 1, kItem});
             return std::vector<Span>{};
         }},
    };
    for (const Field& f : kFields)
        for (const double v : Values(f.kind))
            for (const Writer& w : writers) {
                SCOPED_TRACE(std::string(f.name) + " " + std::to_string(v) + ": " + w.name);
                Open(f, v);
                std::vector<Span> spans = w.run();
                ExpectOnly(spans, w.name);
                // The writer did write (a raise of a price that is no number, or
                // that would pass the bound, writes nothing).
                const bool raise = std::string(w.name).rfind("harga tenaga dinaikkan", 0) == 0;
                if (!raise) {
                    EXPECT_TRUE(folder->DbBytes() != dbBefore || folder->DocBytes() != docBefore) << "nothing written";
                }
            }
}

// A price raised or lowered: a stored price beyond the typing bound (a
// database written before it) may be lowered; a raise never makes a figure
// beyond the bound that was not there, nor one a double does not hold; a
// stored price that is no number stays as it is.
TEST_F(StoredFigures, RaisingPricesKeepsWhatWasStored) {
    const Field& labour = kFields[5];
    ASSERT_STREQ(labour.name, "harga tenaga");
    const struct {
        double stored, factor;
        bool fits;
    } cases[] = {
        {12e12, 0.9, true}, {12e12, 1.0 + 1e-9, false}, {MaxPrice, 1.1, false}, {1e6, 1.1, true},
        {1.7e308, 0.5, true}, {1.7e308, 1.1, false}, {kNaN, 1.1, true}, {-1234.5, 2.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " x " + std::to_string(c.factor));
        Open(labour, c.stored);
        EXPECT_EQ(PriceChangeFits(PriceModeTenaga, c.factor), c.fits);
        if (!c.fits) continue;
        ApplyPriceChange(PriceModeTenaga, c.factor);
        const double after = fx::readF64(folder->DbRecord(kL01), A::Harga);
        if (std::isnan(c.stored))
            EXPECT_EQ(folder->DbRecord(kL01), dbBefore.mid(kL01 * 344, 344));
        else
            EXPECT_EQ(after, c.stored * c.factor);
    }
}

// Deliveries of zero and of a negative quantity are read as stored and count
// in what was delivered; a realised volume of any sign counts as stored.
TEST_F(StoredFigures, DeliveriesAndRealisedVolumesOfAnySignCount) {
    const Field& delivery = kFields[13];
    ASSERT_STREQ(delivery.name, "volume pengiriman");
    for (const double v : {0.0, -5.0, -0.0001, 1e15}) {
        Open(delivery, v);
        EXPECT_TRUE(progress.damaged.isEmpty());
        EXPECT_EQ(DeliveredOf(QStringLiteral("M01")), v);
        AppendPengiriman(TPengirimanEntry{Day(6), "M01", "Nama M01", -2});
        LoadProgressRecords();
        EXPECT_EQ(DeliveredOf(QStringLiteral("M01")), v - 2);
    }
    const Field& realised = kFields[11];
    ASSERT_STREQ(realised.name, "volume realisasi");
    for (const double v : {0.0, -3.0}) {
        Open(realised, v);
        EXPECT_TRUE(progress.damaged.isEmpty());
        EXPECT_EQ(RealisedVolumeOfItem(kItem), v);
    }
}

// A figure wider than the columns are laid out for (15 whole digits) shows
// "?????"; every narrower one its digits.
TEST(ShownFigures, AreTheirDigitsUpToFifteenWholeOnes) {
    EXPECT_EQ(ShownFigure(QStringLiteral("#,##0"), 12e12), FormatFloat(QStringLiteral("#,##0"), 12e12));
    EXPECT_EQ(ShownFigure(QStringLiteral("#,##0"), -999999999999999.0),
              FormatFloat(QStringLiteral("#,##0"), -999999999999999.0));
    for (const double v : {1e15, -1e15, 1e200, 1.7e308, kNaN, kInf, -kInf})
        EXPECT_EQ(ShownFigure(QStringLiteral("#,##0.00"), v), QStringLiteral("?????")) << v;
}

// An output run (a command, and the workbooks or prints inside it) that
// shows a figure "?????" says so once; a window's figures are not its own.
TEST(ShownFigures, AnOutputRunNamesThemOnce) {
    ScriptedDialogs d;
    const QString mask = QStringLiteral("#,##0");
    ShownFigure(mask, 1e200);  // a window's
    NameTooWideFigures();
    EXPECT_TRUE(d.messages.isEmpty());
    {  // a run that shows every figure says nothing
        const TOutputFigureRun run;
        ShownFigure(mask, 12e12);
        NameTooWideFigures();
    }
    EXPECT_TRUE(d.messages.isEmpty());
    {  // one that shows several "?????", one in a part that names it
        const TOutputFigureRun run;
        {
            const TOutputFigureRun part;
            ShownFigure(mask, -1e15);
            NameTooWideFigures();
        }
        ShownFigure(mask, 1.7e308);
        NameTooWideFigures();
    }
    {  // the next run has its own
        const TOutputFigureRun run;
        EXPECT_FALSE(HasUnnamedTooWideFigure());
        ShownFigure(mask, 1e200);
        EXPECT_TRUE(HasUnnamedTooWideFigure());
    }
    {  // a percentage too wide for its line ("PPN ?????% x (A)") counts too
        const TOutputFigureRun run;
        EXPECT_EQ(PercentText(1e30), QStringLiteral("?????"));
        EXPECT_TRUE(HasUnnamedTooWideFigure());
        NameTooWideFigures();
    }
    EXPECT_EQ(d.messages, (QStringList{FigureTooWideText(), FigureTooWideText()}));
}
