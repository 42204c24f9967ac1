#include "core/loaders.h"

#include "core/globals.h"
#include "core/pricing.h"
#include "core/sorts.h"
#include "core/text_pool.h"
#include "core/textutil.h"
#include "platform/memory_pages.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <cstring>

namespace {

const uint8_t* bytesAt(const char* data, int64_t pos, int size) {
    return reinterpret_cast<const uint8_t*>(data) + pos * size;
}

// One text field of record `pos` of `RecSize` bytes, taken from the text pool
// (core/text_pool.h) through the field's reader: the lists share the
// characters of the texts, without an allocation or a reference count per
// field, and a reload compares each field with the text found at its
// position the time before.
template <int RecSize>
QString fieldAt(PoolFieldReader& reader, int64_t pos, const uint8_t* rec, int offset, int capacity,
                int32_t* id = nullptr) {
    int n = rec[offset];
    if (n > capacity) n = capacity;
    const TPooledText t = reader.Read(pos, rec + offset + 1, n, RecSize - offset - 1);
    if (id) *id = t.id;
    return PoolFieldText(t, rec + offset + 1, n);
}

// The little-endian numbers of a record (a plain load on a little-endian
// processor).
template <typename T>
T leAt(const uint8_t* rec, int offset) {
    T v;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, rec + offset, sizeof v);
    } else {
        uint64_t u = 0;
        for (size_t i = 0; i < sizeof v; ++i) u |= uint64_t(rec[offset + int(i)]) << (8 * i);
        if constexpr (sizeof v == 8) {
            std::memcpy(&v, &u, 8);
        } else {
            v = T(u);
        }
    }
    return v;
}
double f64At(const uint8_t* rec, int offset) { return leAt<double>(rec, offset); }
int32_t i32At(const uint8_t* rec, int offset) { return leAt<int32_t>(rec, offset); }
uint16_t u16At(const uint8_t* rec, int offset) { return leAt<uint16_t>(rec, offset); }

// Empties a text of a reused list element (nothing to do when it is empty).
inline void setNull(QString& s) {
    if (!s.isNull()) s = QString();
}

// The first damaged number of one load, named: a number that is no number
// (NaN, an infinity) is read as 0, in memory only, so that one damaged
// record does not make every total it reaches no number. A finite figure of
// any size is read as it is stored: the bounds of what a window takes are
// for typing, and a document or database written before them holds what its
// user typed then.
class FirstDamage {
public:
    explicit FirstDamage(QString (*msg)(int64_t, const QString&)) : msg_(msg) {}
    // `what` names the field and its owner; asked only for a damaged one.
    template <class What>
    double mend(double v, int64_t pos, What what) {
        if (std::isfinite(v)) [[likely]]
            return v;
        if (text.isEmpty()) text = msg_(pos, what());
        return 0.0;
    }
    QString text;

private:
    QString (*msg_)(int64_t, const QString&);
};

// Fills a list again from its first element, reusing the elements of the
// load before in place: the old elements are given up in the same pass that
// writes the new ones, and no memory is allocated for a list that does not
// grow. What is left over is removed at the end, also when a read error
// ends the load (the list then holds the records read so far).
template <typename T>
class Refill {
public:
    explicit Refill(std::vector<T>& list) : list_(list) {}
    void reserve(size_t n) { list_.reserve(n); }
    // The list's storage and the number of elements it held before this
    // load (after reserve, the storage does not move during the load).
    const T* storage() const { return list_.data(); }
    size_t before() const { return list_.size(); }
    ~Refill() { finish(); }
    Refill(const Refill&) = delete;
    Refill& operator=(const Refill&) = delete;
    // The next element, emptied.
    T& next() {
        if (used_ < list_.size()) {
            T& e = list_[used_++];
            e = T{};
            return e;
        }
        ++used_;
        return list_.emplace_back();
    }
    // The next element as the load before left it: the caller sets every
    // field (the cheaper way for the long lists).
    T& nextToOverwrite() {
        if (used_ < list_.size()) return list_[used_++];
        ++used_;
        return list_.emplace_back();
    }
    void finish() {
        if (list_.size() > used_) list_.erase(list_.begin() + std::ptrdiff_t(used_), list_.end());
    }

private:
    std::vector<T>& list_;
    size_t used_ = 0;
};

// The readers of the document's text fields, kept from one load to the next.
struct DocumentFields {
    PoolFieldReader kodeDivisi, kodeAnalisis, uraian, satuan, noKegiatan, ekstra1, pendahulu;
};
DocumentFields& documentFields() {
    static DocumentFields* f = new DocumentFields;
    return *f;
}

// LoadDocument over pieces of the file: the records in file order, then
// finish().
class DocumentReader {
public:
    explicit DocumentReader(int64_t records) : items_(RabItems), divisi_(RabDivisi), f_(documentFields()) {
        NaikTurunRecs.clear();
        Proyek.assign(1, TVorb{});
        PendahuluAkhir.clear();
        ResultFlag = 0;
        RabItems.reserve(size_t(records));
        for (PoolFieldReader* r : {&f_.kodeDivisi, &f_.kodeAnalisis, &f_.uraian, &f_.satuan, &f_.noKegiatan,
                                   &f_.ekstra1, &f_.pendahulu})
            r->Expect(records);
    }

    void take(const char* data, int64_t first, int64_t count) {
        namespace L = RecordLayout::Vorb;
        constexpr int rs = RecordLayout::VorbSize;
        for (int64_t k = 0; k < count; ++k) {
            const int64_t pos = first + k;
            const uint8_t* d = bytesAt(data, k, rs);
            auto text = [&](PoolFieldReader& r, int offset, int cap) { return fieldAt<rs>(r, pos, d, offset, cap); };
            switch (d[0]) {
            case dkProyek:
                if (!info_.HasProyek) {
                    const TVorb r = DecodeVorb(d);
                    TVorb& p = Proyek[0];
                    p = TVorb{};
                    p.Kode = r.Kode;
                    p.KodeDivisi = r.KodeDivisi;
                    p.KodeAnalisis = r.KodeAnalisis;
                    p.Uraian = r.Uraian;
                    p.Satuan = r.Satuan;
                    p.NoKegiatan = r.NoKegiatan;
                    p.Ekstra1 = r.Ekstra1;
                    p.Pendahulu = r.Pendahulu;
                    p.Ekstra2 = r.Ekstra2;
                    p.Nomor = r.Nomor;
                    p.SubDivisi = r.SubDivisi;
                    p.Bulan = r.Bulan;
                    p.Hari = r.Hari;
                    p.RecNo = int32_t(pos);
                    info_.HasProyek = true;
                }
                break;
            case dkRabItem: {
                // Kode, Ekstra2, Bulan and Hari are not taken into the list.
                TVorb& e = items_.nextToOverwrite();
                e.Kind = dkRabItem;
                setNull(e.Kode);
                setNull(e.Ekstra2);
                e.Bulan = 0;
                e.Hari = 0;
                e.Nomor = i32At(d, L::Nomor);
                e.KodeDivisi = text(f_.kodeDivisi, L::KodeDivisi, L::KodeDivisiCap);
                e.KodeAnalisis = text(f_.kodeAnalisis, L::KodeAnalisis, L::KodeAnalisisCap);
                e.Uraian = text(f_.uraian, L::Uraian, L::UraianCap);
                e.Satuan = text(f_.satuan, L::Satuan, L::SatuanCap);
                e.NoKegiatan = text(f_.noKegiatan, L::NoKegiatan, L::NoKegiatanCap);
                e.Ekstra1 = text(f_.ekstra1, L::Ekstra1, L::Ekstra1Cap);
                e.Pendahulu = text(f_.pendahulu, L::Pendahulu, L::PendahuluCap);
                e.Volume = damage_.mend(f64At(d, L::Volume), pos,
                                        [&] { return QStringLiteral("volume pekerjaan nomor %1").arg(e.Nomor); });
                e.HargaSatuan = f64At(d, L::HargaSatuan);
                // Only a price typed by hand is kept; the others are priced anew.
                if (!std::isfinite(e.HargaSatuan) && IsHandPricedCode(e.KodeAnalisis))
                    e.HargaSatuan = damage_.mend(e.HargaSatuan, pos, [&] {
                        return QStringLiteral("harga satuan pekerjaan nomor %1").arg(e.Nomor);
                    });
                e.Durasi = i32At(d, L::Durasi);
                e.Mulai = i32At(d, L::Mulai);
                e.SubDivisi = u16At(d, L::SubDivisi);
                e.RecNo = int32_t(pos);
                break;
            }
            case dkDivisi: {
                TVorb& e = divisi_.next();
                e.Nomor = i32At(d, L::Nomor);
                e.KodeDivisi = text(f_.kodeDivisi, L::KodeDivisi, L::KodeDivisiCap);
                e.Uraian = text(f_.uraian, L::Uraian, L::UraianCap);
                e.RecNo = int32_t(pos);
                break;
            }
            case dkPendahuluAkhir:
                PendahuluAkhir = text(f_.pendahulu, L::Pendahulu, L::PendahuluCap);
                break;
            case dkNaikTurun:
                if (!info_.HasNaikTurun) {
                    TVorb e;
                    e.HargaSatuan = damage_.mend(f64At(d, L::HargaSatuan), pos,
                                                 [] { return QStringLiteral("persentase naik/turun harga"); });
                    e.RecNo = int32_t(pos);
                    NaikTurunRecs.push_back(e);
                    info_.HasNaikTurun = true;
                    info_.NaikTurunPersen = e.HargaSatuan;
                    ResultFlag = 1;
                }
                break;
            case dkPpn:
                if (!info_.HasPpn) {
                    info_.HasPpn = true;
                    info_.PpnPersen =
                        damage_.mend(f64At(d, L::HargaSatuan), pos, [] { return QStringLiteral("persentase PPN"); });
                }
                break;
            default:
                break; // free records and kinds read elsewhere
            }
        }
    }

    TDocLoadInfo finish() {
        items_.finish();
        divisi_.finish();
        // A document without an up/down percentage is priced unchanged, not
        // with the factor of the document read before it.
        HargaFaktor = info_.HasNaikTurun ? info_.NaikTurunPersen / 100.0 + 1.0 : 1.0;
        PpnPersen = info_.HasPpn ? info_.PpnPersen : 0.0;
        if (!info_.HasPpn) info_.PpnPersen = 0.0;
        const uint8_t flag = ResultFlag;
        RepriceRabItems();
        ResultFlag = flag;
        info_.damaged = damage_.text;
        return info_;
    }

private:
    TDocLoadInfo info_;
    FirstDamage damage_{DamagedDocumentRecordMsgText};
    Refill<TVorb> items_, divisi_;
    DocumentFields& f_;
};

// The readers of the database's text fields, kept from one load to the next.
struct DatabaseFields {
    // The resource code changes from line to line and the analysis code with
    // every analysis: both are remembered by position. Division codes and
    // units repeat from record to record.
    PoolFieldReader kode{PoolFieldReader::kByPosition};
    PoolFieldReader kodeAnalisis{PoolFieldReader::kByPosition};
    PoolFieldReader uraian, satuan, kodeDivisi;
};
DatabaseFields& databaseFields() {
    static DatabaseFields* f = new DatabaseFields;
    return *f;
}

TLoadedCodes& loadedCodes() {
    static TLoadedCodes* c = new TLoadedCodes;
    return *c;
}

QString& databaseDamage() {
    static QString* d = new QString;
    return *d;
}

// LoadDatabase over pieces of the file.
class DatabaseReader {
public:
    explicit DatabaseReader(int64_t records)
        : records_(records > 0 ? size_t(records) : 0), tenaga_(TenagaList), material_(MaterialList),
          alat_(AlatList), alat2_(AlatList2), analisis_(AnalisisList), divisi_(DivisiList), koefTenaga_(KoefTenagaList),
          koefMaterial_(KoefMaterialList), koefAlat_(KoefAlatList), satuan_(SatuanList), f_(databaseFields()) {
        // The lists change under the pricing index from here on, also when a
        // read error leaves them half-filled.
        InvalidatePricingIndex();
        PerusahaanRec.assign(1, TATM{});
        PenandaTanganRec.assign(1, TATM{});
        KotaRec.assign(1, TATM{});
        JabatanRec.assign(1, TATM{});
        for (auto* v : {codes_.priceKode, codes_.lineKode, codes_.lineKodeAnalisis})
            for (int g = 0; g < 3; ++g) {
                v[g].clear();
                v[g].reserve(size_t(records));
            }
        for (PoolFieldReader* r : {&f_.kode, &f_.kodeAnalisis, &f_.uraian, &f_.satuan, &f_.kodeDivisi})
            r->Expect(records);
        // Room for every record in each list: the first load of a process
        // then moves no element and asks the system for each page once; the
        // pages a list does not fill are never touched.
        for (Refill<TATM>* r : {&tenaga_, &material_, &alat_, &alat2_, &analisis_, &divisi_, &koefTenaga_,
                                &koefMaterial_, &koefAlat_, &satuan_})
            r->reserve(size_t(records));
        // What the reading thread readies: each list, and the numbers of
        // the codes beside the price and coefficient lists.
        const uint8_t priceKinds[3] = {akTenaga, akMaterial, akAlat};
        const uint8_t lineKinds[3] = {akKoefTenaga, akKoefMaterial, akKoefAlat};
        const std::pair<Refill<TATM>*, uint8_t> lists[] = {
            {&tenaga_, akTenaga},         {&material_, akMaterial},         {&alat_, akAlat},
            {&alat2_, akAlat},            {&analisis_, akAnalisis},         {&divisi_, akDivisi},
            {&koefTenaga_, akKoefTenaga}, {&koefMaterial_, akKoefMaterial}, {&koefAlat_, akKoefAlat},
            {&satuan_, akSatuan}};
        for (const auto& [list, kind] : lists) {
            ahead_.push_back(
                Ahead{reinterpret_cast<const char*>(list->storage()), sizeof(TATM), list->before(), 0, kind});
            held_ += list->before();
        }
        for (int g = 0; g < 3; ++g) {
            ahead_.push_back(Ahead{reinterpret_cast<const char*>(codes_.priceKode[g].data()), 4, 0, 0, priceKinds[g]});
            for (auto* v : {&codes_.lineKode[g], &codes_.lineKodeAnalisis[g]})
                ahead_.push_back(Ahead{reinterpret_cast<const char*>(v->data()), 4, 0, 0, lineKinds[g]});
        }
    }

    // True when the file holds many more records than the lists held.
    bool growing() const { return held_ < records_ / 2; }

    // On the reading thread, before `take` sees the piece: the records of
    // each kind in the piece say how far each list will grow, and the pages
    // it grows into that no load before touched are made ready for it.
    void ahead(const char* data, int64_t count) {
        size_t ofKind[256] = {};
        for (int64_t k = 0; k < count; ++k) ++ofKind[uint8_t(data[k * RecordLayout::AtmSize])];
        for (Ahead& a : ahead_) {
            const size_t grows = ofKind[a.kind];
            if (!grows) continue;
            const size_t from = std::max(a.seen, a.filled);
            a.seen += grows;
            if (a.seen > from) PreparePages(a.storage + from * a.size, a.storage + a.seen * a.size);
        }
    }

    void take(const char* data, int64_t first, int64_t count) {
        namespace L = RecordLayout::Atm;
        constexpr int rs = RecordLayout::AtmSize;
        for (int64_t k = 0; k < count; ++k) {
            const int64_t pos = first + k;
            const uint8_t* d = bytesAt(data, k, rs);
            auto text = [&](PoolFieldReader& r, int offset, int cap, int32_t* id = nullptr) {
                return fieldAt<rs>(r, pos, d, offset, cap, id);
            };
            const uint8_t kind = d[0];
            switch (kind) {
            case akTenaga:
            case akMaterial:
            case akAlat: {
                const int g = kind == akTenaga ? 0 : kind == akMaterial ? 1 : 2;
                TATM& e = (kind == akAlat ? alat_ : kind == akTenaga ? tenaga_ : material_).nextToOverwrite();
                e.Kind = 0;
                setNull(e.KodeAnalisis);
                e.Koefisien = 0.0;
                int32_t id;
                e.Kode = text(f_.kode, L::Kode, L::KodeCap, &id);
                codes_.priceKode[g].push_back(id);
                e.Uraian = text(f_.uraian, L::Uraian, L::UraianCap);
                e.Satuan = text(f_.satuan, L::Satuan, L::SatuanCap);
                e.Harga = damage_.mend(f64At(d, L::Harga), pos, [&] {
                    return (kind == akTenaga     ? QStringLiteral("harga tenaga kerja ")
                            : kind == akMaterial ? QStringLiteral("harga material ")
                                                 : QStringLiteral("harga alat ")) +
                           e.Kode;
                });
                e.KodeDivisi = text(f_.kodeDivisi, L::KodeDivisi, L::KodeDivisiCap);
                e.RecNo = int32_t(pos);
                if (kind == akAlat) {
                    TATM& e2 = alat2_.nextToOverwrite();
                    e2 = e;
                    e2.Harga = damage_.mend(f64At(d, L::Koefisien), pos,
                                      [&] { return QStringLiteral("biaya mobilisasi alat ") + e.Kode; });
                }
                break;
            }
            case akAnalisis: {
                TATM& e = analisis_.nextToOverwrite();
                e.Kind = 0;
                setNull(e.Kode);
                e.Harga = 0.0;
                e.KodeDivisi = text(f_.kodeDivisi, L::KodeDivisi, L::KodeDivisiCap);
                e.KodeAnalisis = text(f_.kodeAnalisis, L::KodeAnalisis, L::KodeAnalisisCap);
                e.Uraian = text(f_.uraian, L::Uraian, L::UraianCap);
                e.Satuan = text(f_.satuan, L::Satuan, L::SatuanCap);
                e.Koefisien = f64At(d, L::Koefisien);
                e.RecNo = int32_t(pos);
                break;
            }
            case akDivisi: {
                TATM& e = divisi_.next();
                e.KodeDivisi = text(f_.kodeDivisi, L::KodeDivisi, L::KodeDivisiCap);
                e.Uraian = text(f_.uraian, L::Uraian, L::UraianCap);
                e.RecNo = int32_t(pos);
                break;
            }
            case akKoefAlat:
            case akKoefTenaga:
            case akKoefMaterial: {
                const int g = kind == akKoefTenaga ? 0 : kind == akKoefMaterial ? 1 : 2;
                TATM& e = (kind == akKoefAlat ? koefAlat_ : kind == akKoefTenaga ? koefTenaga_ : koefMaterial_)
                              .nextToOverwrite();
                e.Kind = kind;
                setNull(e.Uraian);
                setNull(e.Satuan);
                e.Harga = 0.0;
                int32_t id;
                e.Kode = text(f_.kode, L::Kode, L::KodeCap, &id);
                codes_.lineKode[g].push_back(id);
                const double koef = f64At(d, L::Koefisien);
                e.KodeDivisi = text(f_.kodeDivisi, L::KodeDivisi, L::KodeDivisiCap);
                e.KodeAnalisis = text(f_.kodeAnalisis, L::KodeAnalisis, L::KodeAnalisisCap, &id);
                codes_.lineKodeAnalisis[g].push_back(id);
                e.Koefisien = damage_.mend(koef, pos, [&] {
                    return QStringLiteral("koefisien analisis ") + e.KodeAnalisis + QStringLiteral(", baris ") + e.Kode;
                });
                e.RecNo = int32_t(pos);
                break;
            }
            case akSatuan: {
                TATM& e = satuan_.next();
                e.Kind = kind;
                e.Satuan = text(f_.satuan, L::Satuan, L::SatuanCap);
                e.RecNo = int32_t(pos);
                break;
            }
            case akPerusahaan:
            case akPenandaTangan:
            case akKota:
            case akJabatan: {
                const int s = kind - akPerusahaan;
                if (!taken_[s]) {
                    std::vector<TATM>* single[4] = {&PerusahaanRec, &PenandaTanganRec, &KotaRec, &JabatanRec};
                    TATM e;
                    e.Kind = kind;
                    e.Uraian = text(f_.uraian, L::Uraian, L::UraianCap);
                    e.RecNo = int32_t(pos);
                    (*single[s])[0] = std::move(e);
                    taken_[s] = true;
                }
                break;
            }
            default:
                break;
            }
        }
    }

    void finish() {
        for (Refill<TATM>* r : {&tenaga_, &material_, &alat_, &alat2_, &analisis_, &divisi_, &koefTenaga_,
                                &koefMaterial_, &koefAlat_, &satuan_})
            r->finish();
        databaseDamage() = damage_.text;
        SortAtmBySatuan(SatuanList);
        BuildPricingIndexFromLoad(codes_);
    }

private:
    size_t records_;
    size_t held_ = 0; // elements the lists held before this load
    Refill<TATM> tenaga_, material_, alat_, alat2_, analisis_, divisi_, koefTenaga_, koefMaterial_, koefAlat_,
        satuan_;
    // What the reading thread knows of each list that records of one kind
    // fill (only it changes these while the file is read).
    struct Ahead {
        const char* storage;
        size_t size;   // bytes of an element
        size_t filled; // elements the load before left, whose pages exist
        size_t seen;   // elements of the pieces read so far
        uint8_t kind;
    };
    std::vector<Ahead> ahead_;
    DatabaseFields& f_;
    bool taken_[4] = {false, false, false, false};
    FirstDamage damage_{DamagedDatabaseRecordMsgText};
    // Kept from one load to the next, like the lists.
    TLoadedCodes& codes_ = loadedCodes();
};

} // namespace

TDocLoadInfo LoadDocumentBytes(const char* data, int64_t size) {
    const int64_t count = size > 0 ? size / RecordLayout::VorbSize : 0;
    DocumentReader reader(count);
    reader.take(data, 0, count);
    return reader.finish();
}

TDocLoadInfo LoadDocument() {
    DocFile.Reset();
    DocumentReader reader(DocFile.Count());
    DocFile.ReadRecordsInPieces([&](const char* data, int32_t first, int32_t n) { reader.take(data, first, n); });
    return reader.finish();
}

void LoadDatabaseBytes(const char* data, int64_t size) {
    const int64_t count = size > 0 ? size / RecordLayout::AtmSize : 0;
    DatabaseReader reader(count);
    reader.take(data, 0, count);
    reader.finish();
}

void LoadDatabase() {
    DbFile.Reset();
    DatabaseReader reader(DbFile.Count());
    const auto take = [&](const char* data, int32_t first, int32_t n) { reader.take(data, first, n); };
    // The lists grow when the file holds more records than they hold (the
    // first load of a database, or one much larger than the one before):
    // the reading thread then readies their memory.
    if (reader.growing()) {
        DbFile.ReadRecordsInPieces(take, [&](const char* data, int32_t, int32_t n) { reader.ahead(data, n); });
    } else {
        DbFile.ReadRecordsInPieces(take);
    }
    reader.finish();
}

void ReloadDatabase() { LoadDatabase(); }

QString DatabaseDamageText() { return databaseDamage(); }

namespace {

QString DamagedRecordMsgText(const QString& file, int64_t pos, const QString& what) {
    return QStringLiteral("Data %1 rusak pada catatan ke-%2 (%3): nilai yang tidak terbaca dihitung 0.")
        .arg(file)
        .arg(pos + 1)
        .arg(EscapedControlText(what));
}

} // namespace

QString DamagedDatabaseRecordMsgText(int64_t pos, const QString& what) {
    return DamagedRecordMsgText(QStringLiteral("database"), pos, what);
}

QString DamagedDocumentRecordMsgText(int64_t pos, const QString& what) {
    return DamagedRecordMsgText(QStringLiteral("dokumen"), pos, what);
}

std::vector<THis> ReadSettingsBytes(const char* data, int64_t size) {
    const int rs = RecordLayout::HisSize;
    std::vector<THis> out;
    const int64_t count = size > 0 ? size / rs : 0;
    out.reserve(size_t(count));
    for (int64_t pos = 0; pos < count; ++pos) out.push_back(DecodeHis(bytesAt(data, pos, rs)));
    return out;
}

std::vector<THis> ReadSettingsFile() {
    SettingsFile.ResetForReading();
    const QByteArray all = SettingsFile.ReadAllRecords();
    return ReadSettingsBytes(all.constData(), all.size());
}

std::vector<TVorb> ReadVorbBytes(const char* data, int64_t size) {
    const int rs = RecordLayout::VorbSize;
    std::vector<TVorb> out;
    const int64_t count = size > 0 ? size / rs : 0;
    out.reserve(size_t(count));
    for (int64_t pos = 0; pos < count; ++pos) {
        out.push_back(DecodeVorb(bytesAt(data, pos, rs)));
        out.back().RecNo = int32_t(pos);
    }
    return out;
}

std::vector<TVorb> ReadVorbFile(const QString& path) {
    TRecordFile other(RecordLayout::VorbSize);
    other.Assign(path);
    if (!other.Exists()) return {};
    other.Reset();
    const QByteArray all = other.ReadAllRecords();
    other.Close();
    return ReadVorbBytes(all.constData(), all.size());
}
