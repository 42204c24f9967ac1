#include "core/loaders.h"

#include "core/globals.h"
#include "core/pricing.h"
#include "core/sorts.h"

#include <QHash>
#include <cstring>

namespace {

const uint8_t* bytesAt(const char* data, int64_t pos, int size) {
    return reinterpret_cast<const uint8_t*>(data) + pos * size;
}

// Reads one text field; a field whose stored bytes equal those of the
// previous read through the same cache shares that text (codes and
// divisions repeat line after line in a database).
class TextField {
public:
    TextField(int offset, int capacity) : offset_(offset), capacity_(capacity) {}
    QString operator()(const uint8_t* rec) {
        const uint8_t* f = rec + offset_;
        int n = f[0];
        if (n > capacity_) n = capacity_;
        if (last_ && n == lastLen_ && std::memcmp(f + 1, last_, size_t(n)) == 0) return value_;
        last_ = f + 1;
        lastLen_ = n;
        value_ = n ? DecodeStoredText(reinterpret_cast<const char*>(f + 1), n) : QString();
        return value_;
    }

private:
    int offset_;
    int capacity_;
    const uint8_t* last_ = nullptr;
    int lastLen_ = 0;
    QString value_;
};

// Shares one text among all fields that store the same bytes (codes, units
// and divisions repeat thousands of times in a database), so that each
// distinct text is decoded and allocated once per load.
class TextInterner {
public:
    explicit TextInterner(size_t expected) {
        size_t cap = 64;
        while (cap < expected * 2) cap <<= 1;
        slots_.assign(cap, -1);
    }
    QString operator()(const uint8_t* rec, int offset, int capacity) {
        const uint8_t* f = rec + offset;
        int n = f[0];
        if (n > capacity) n = capacity;
        if (n == 0) return QString();
        const uint8_t* raw = f + 1;
        if (n > kMaxBytes) return DecodeStoredText(reinterpret_cast<const char*>(raw), n);
        // Eight bytes at a time; the last word holds only the text's bytes.
        uint64_t h = 0x9E3779B97F4A7C15ull ^ uint64_t(n);
        int b = 0;
        for (; b + 8 <= n; b += 8) {
            uint64_t w;
            std::memcpy(&w, raw + b, 8);
            h = (h ^ w) * 0xff51afd7ed558ccdull;
            h ^= h >> 32;
        }
        if (b < n) {
            uint64_t w = 0;
            std::memcpy(&w, raw + b, size_t(n - b));
            h = (h ^ w) * 0xff51afd7ed558ccdull;
        }
        h ^= h >> 30;
        h *= 0xbf58476d1ce4e5b9ull;
        h ^= h >> 27;
        h *= 0x94d049bb133111ebull;
        h ^= h >> 31;
        size_t mask = slots_.size() - 1;
        size_t i = size_t(h) & mask;
        for (;; i = (i + 1) & mask) {
            const int id = slots_[i];
            if (id < 0) break;
            const Entry& e = entries_[size_t(id)];
            if (e.hash == h && e.len == n && std::memcmp(e.bytes, raw, size_t(n)) == 0) return e.value;
        }
        Entry e{h, n, {}, DecodeStoredText(reinterpret_cast<const char*>(raw), n)};
        std::memcpy(e.bytes, raw, size_t(n));
        entries_.push_back(std::move(e));
        slots_[i] = int(entries_.size() - 1);
        if (entries_.size() * 2 > slots_.size()) grow();
        return entries_.back().value;
    }

private:
    // The bytes are kept in the entry (codes are short), so that comparing
    // does not reach back into the file's buffer.
    static constexpr int kMaxBytes = 24;
    struct Entry {
        uint64_t hash;
        int len;
        uint8_t bytes[kMaxBytes];
        QString value;
    };
    void grow() {
        slots_.assign(slots_.size() * 2, -1);
        const size_t mask = slots_.size() - 1;
        for (size_t id = 0; id < entries_.size(); ++id) {
            size_t i = size_t(entries_[id].hash) & mask;
            while (slots_[i] >= 0) i = (i + 1) & mask;
            slots_[i] = int(id);
        }
    }
    std::vector<int> slots_;
    std::vector<Entry> entries_;
};

double f64At(const uint8_t* rec, int offset) {
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= uint64_t(rec[offset + i]) << (8 * i);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}

} // namespace

TDocLoadInfo LoadDocumentBytes(const char* data, int64_t size) {
    const int rs = RecordLayout::VorbSize;
    TDocLoadInfo info;
    RabItems.clear();
    RabDivisi.clear();
    NaikTurunRecs.clear();
    Proyek.assign(1, TVorb{});
    PendahuluAkhir.clear();
    ResultFlag = 0;
    const int64_t count = size > 0 ? size / rs : 0;
    RabItems.reserve(size_t(count));
    for (int64_t pos = 0; pos < count; ++pos) {
        const uint8_t* d = bytesAt(data, pos, rs);
        const uint8_t kind = d[0];
        switch (kind) {
        case dkProyek:
            if (!info.HasProyek) {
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
                info.HasProyek = true;
            }
            break;
        case dkRabItem: {
            TVorb r = DecodeVorb(d);
            TVorb e;
            e.Kind = dkRabItem;
            e.Nomor = r.Nomor;
            e.KodeDivisi = std::move(r.KodeDivisi);
            e.KodeAnalisis = std::move(r.KodeAnalisis);
            e.Uraian = std::move(r.Uraian);
            e.Satuan = std::move(r.Satuan);
            e.NoKegiatan = std::move(r.NoKegiatan);
            e.Ekstra1 = std::move(r.Ekstra1);
            e.Pendahulu = std::move(r.Pendahulu);
            e.Volume = r.Volume;
            e.HargaSatuan = r.HargaSatuan;
            e.Durasi = r.Durasi;
            e.Mulai = r.Mulai;
            e.SubDivisi = r.SubDivisi;
            e.RecNo = int32_t(pos);
            RabItems.push_back(std::move(e));
            break;
        }
        case dkDivisi: {
            TVorb r = DecodeVorb(d);
            TVorb e;
            e.Nomor = r.Nomor;
            e.KodeDivisi = std::move(r.KodeDivisi);
            e.Uraian = std::move(r.Uraian);
            e.RecNo = int32_t(pos);
            RabDivisi.push_back(std::move(e));
            break;
        }
        case dkPendahuluAkhir:
            PendahuluAkhir = DecodeVorb(d).Pendahulu;
            break;
        case dkNaikTurun:
            if (!info.HasNaikTurun) {
                TVorb e;
                e.HargaSatuan = DecodeVorb(d).HargaSatuan;
                e.RecNo = int32_t(pos);
                NaikTurunRecs.push_back(e);
                info.HasNaikTurun = true;
                info.NaikTurunPersen = e.HargaSatuan;
                ResultFlag = 1;
            }
            break;
        case dkPpn:
            if (!info.HasPpn) {
                info.HasPpn = true;
                info.PpnPersen = DecodeVorb(d).HargaSatuan;
            }
            break;
        default:
            break; // free records and kinds read elsewhere
        }
    }
    // A document without an up/down percentage is priced unchanged, not with
    // the factor of the document read before it.
    HargaFaktor = info.HasNaikTurun ? info.NaikTurunPersen / 100.0 + 1.0 : 1.0;
    PpnPersen = info.HasPpn ? info.PpnPersen : 0.0;
    if (!info.HasPpn) info.PpnPersen = 0.0;
    const uint8_t flag = ResultFlag;
    RepriceRabItems();
    ResultFlag = flag;
    return info;
}

TDocLoadInfo LoadDocument() {
    DocFile.Reset();
    int64_t size = 0;
    const char* data = DocFile.ReadAllIntoBuffer(&size);
    return LoadDocumentBytes(data, size);
}

void LoadDatabaseBytes(const char* data, int64_t size) {
    const int rs = RecordLayout::AtmSize;
    TenagaList.clear();
    MaterialList.clear();
    AlatList.clear();
    AlatList2.clear();
    AnalisisList.clear();
    DivisiList.clear();
    KoefTenagaList.clear();
    KoefMaterialList.clear();
    KoefAlatList.clear();
    SatuanList.clear();
    PerusahaanRec.assign(1, TATM{});
    PenandaTanganRec.assign(1, TATM{});
    KotaRec.assign(1, TATM{});
    JabatanRec.assign(1, TATM{});
    bool taken[4] = {false, false, false, false};
    std::vector<TATM>* single[4] = {&PerusahaanRec, &PenandaTanganRec, &KotaRec, &JabatanRec};

    namespace L = RecordLayout::Atm;
    const int64_t count = size > 0 ? size / rs : 0;
    // Descriptions are mostly unique; codes, units and divisions repeat.
    TextField uraian(L::Uraian, L::UraianCap);
    TextInterner intern(4096);
    auto kode = [&](const uint8_t* d) { return intern(d, L::Kode, L::KodeCap); };
    auto satuan = [&](const uint8_t* d) { return intern(d, L::Satuan, L::SatuanCap); };
    auto kodeAnalisis = [&](const uint8_t* d) { return intern(d, L::KodeAnalisis, L::KodeAnalisisCap); };
    auto kodeDivisi = [&](const uint8_t* d) { return intern(d, L::KodeDivisi, L::KodeDivisiCap); };
    for (int64_t pos = 0; pos < count; ++pos) {
        const uint8_t* d = bytesAt(data, pos, rs);
        const uint8_t kind = d[0];
        switch (kind) {
        case akTenaga:
        case akMaterial:
        case akAlat: {
            TATM& e = (kind == akAlat ? AlatList : kind == akTenaga ? TenagaList : MaterialList).emplace_back();
            e.Kode = kode(d);
            e.Uraian = uraian(d);
            e.Satuan = satuan(d);
            e.Harga = f64At(d, L::Harga);
            e.KodeDivisi = kodeDivisi(d);
            e.RecNo = int32_t(pos);
            if (kind == akAlat) {
                TATM& e2 = AlatList2.emplace_back(e);
                e2.Harga = f64At(d, L::Koefisien); // the mobilisation cost
            }
            break;
        }
        case akAnalisis: {
            TATM e;
            e.KodeDivisi = kodeDivisi(d);
            e.KodeAnalisis = kodeAnalisis(d);
            e.Uraian = uraian(d);
            e.Satuan = satuan(d);
            e.Koefisien = f64At(d, L::Koefisien);
            e.RecNo = int32_t(pos);
            AnalisisList.push_back(std::move(e));
            break;
        }
        case akDivisi: {
            TATM e;
            e.KodeDivisi = kodeDivisi(d);
            e.Uraian = uraian(d);
            e.RecNo = int32_t(pos);
            DivisiList.push_back(std::move(e));
            break;
        }
        case akKoefAlat:
        case akKoefTenaga:
        case akKoefMaterial: {
            TATM& e = (kind == akKoefAlat ? KoefAlatList : kind == akKoefTenaga ? KoefTenagaList : KoefMaterialList)
                          .emplace_back();
            e.Kind = kind;
            e.Kode = kode(d);
            e.Koefisien = f64At(d, L::Koefisien);
            e.KodeDivisi = kodeDivisi(d);
            e.KodeAnalisis = kodeAnalisis(d);
            e.RecNo = int32_t(pos);
            break;
        }
        case akSatuan: {
            TATM e;
            e.Kind = kind;
            e.Satuan = satuan(d);
            e.RecNo = int32_t(pos);
            SatuanList.push_back(std::move(e));
            break;
        }
        case akPerusahaan:
        case akPenandaTangan:
        case akKota:
        case akJabatan: {
            const int k = kind - akPerusahaan;
            if (!taken[k]) {
                TATM e;
                e.Kind = kind;
                e.Uraian = uraian(d);
                e.RecNo = int32_t(pos);
                (*single[k])[0] = std::move(e);
                taken[k] = true;
            }
            break;
        }
        default:
            break;
        }
    }
    SortAtmBySatuan(SatuanList);
    InvalidatePricingIndex();
}

void LoadDatabase() {
    DbFile.Reset();
    int64_t size = 0;
    const char* data = DbFile.ReadAllIntoBuffer(&size);
    LoadDatabaseBytes(data, size);
}

void ReloadDatabase() { LoadDatabase(); }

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
