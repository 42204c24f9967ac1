/*
 * Saves the company texts and the project header into the record files, and checks a project's
 * duration and its items' schedule against it. Records are found by testing the first byte of each
 * fixed-size record for a kind. FindAtmKind leaves its result in ResultFlag and RecIndex, and
 * SPerusahaan then writes at RecIndex, using DbWriteKind and DbWriteUraian, which must be set
 * beforehand. Over a stored record only the changed fields are written; otherwise a new record
 * goes at that position. ProjectWeeks turns days into the week count that FindScheduleConflict
 * compares with each item's start plus duration.
 */
#include "core/project_data.h"

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/textutil.h"

// Reads the whole file once and tests byte 0 of each record; only the first match counts. On no
// match ResultFlag is 0 and RecIndex keeps its old value, so the caller must set RecIndex itself.
int32_t FindAtmKind(uint8_t kind) {
    ResultFlag = 0;
    const QByteArray all = DbFile.ReadAllRecords();
    const int size = RecordLayout::AtmSize;
    const int32_t count = int32_t(all.size() / size);
    for (int32_t pos = 0; pos < count; ++pos) {
        if (uint8_t(all[qsizetype(pos) * size]) == kind) {
            ResultFlag = 1;
            RecIndex = pos;
            return pos;
        }
    }
    return -1;
}

void SPerusahaan() {
    const int32_t pos = RecIndex;
    // A RecIndex outside the stored records, such as the file's count after a failed search, means
    // a new record is stored at that position.
    const bool replace = pos >= 0 && pos < DbFile.Count();
    const TATM stored = replace ? DecodeAtm(DbFile.ReadRecord(pos)) : TATM{};
    DbRec = stored;
    DbRec.Kind = DbWriteKind;
    DbRec.Uraian = CutToCapacity(DbWriteUraian, RecordLayout::Atm::UraianCap);
    // The record's own position is kept in Koefisien.
    DbRec.Koefisien = double(pos);
    // Over a stored record only what differs is written: a text saved again
    // as it shows, and the position already stored, keep their bytes.
    if (replace)
        UpdateDbRec(pos, ChangedAtmFields(stored, DbRec));
    else
        StoreDbRec(pos);
    DbRec.RecNo = pos;
}

void SaveCompanyTexts(const TCompanyTexts& t) {
    const struct {
        uint8_t kind;
        const QString* text;
    } rows[] = {
        {akPerusahaan, &t.Perusahaan},
        {akPenandaTangan, &t.PenandaTangan},
        {akKota, &t.Kota},
        {akJabatan, &t.Jabatan},
    };
    // Each row sets the kind and the text before SPerusahaan reads them; a kind that is not found
    // is appended at the file's count.
    for (const auto& r : rows) {
        DbWriteKind = r.kind;
        FindAtmKind(r.kind);
        DbWriteUraian = *r.text;
        if (ResultFlag == 0) RecIndex = DbFile.Count();
        SPerusahaan();
    }
}

QString ProjectDurationTooLongMsgText(int32_t days) {
    return QStringLiteral("Lama Pelaksanaan terlalu lama (%1 hari). Paling lama %2 hari (%3 minggu).")
        .arg(days)
        .arg(MaxProjectDays)
        .arg(MaxProjectWeeks);
}

TDurationCheck CheckProjectDuration(int32_t days) {
    TDurationCheck c;
    if (days > MaxProjectDays) {
        c.ok = false;
        c.message = ProjectDurationTooLongMsgText(days);
    }
    return c;
}

int32_t ProjectWeeks(int32_t days) {
    // A negative duration would otherwise count weeks of its own (-6 days:
    // one week).
    if (days <= 0 || days > MaxProjectDays) return 0;
    // Rounds up to whole weeks: 10 days give 1 + 1 = 2 weeks, and 14 days give 2.
    return days / 7 + (days % 7 != 0 ? 1 : 0);
}

// Index of the first item whose start plus duration, summed in 64 bits so that large values cannot
// wrap, passes the project's weeks, or -1. A duration of zero or over the limit gives 0 weeks, so
// any item with a positive end conflicts.
int FindScheduleConflict(int32_t days, const std::vector<TVorb>& items) {
    const int64_t weeks = ProjectWeeks(days);
    for (size_t i = 0; i < items.size(); ++i)
        if (int64_t(items[i].Mulai) + int64_t(items[i].Durasi) > weeks) return int(i);
    return -1;
}

QString ScheduleConflictMsgText(const TVorb& item) {
    // QChar(13) puts a carriage return between the two sentences.
    return QStringLiteral("Waktu pelaksanaan tidak sesuai dengan ") + item.KodeAnalisis +
           QStringLiteral(" ") + item.Uraian + QChar(13) +
           QStringLiteral("Kurangi dulu waktu mulai dan durasinya.");
}

int32_t SaveProjectRecord(const TProjectData& d) {
    // Only the first record of kind dkProyek is taken as the project header; without one, the
    // header is appended at the record count.
    const QByteArray all = DocFile.ReadAllRecords();
    const int size = RecordLayout::VorbSize;
    const int32_t count = int32_t(all.size() / size);
    int32_t target = -1;
    for (int32_t pos = 0; pos < count; ++pos) {
        if (uint8_t(all[qsizetype(pos) * size]) == dkProyek) {
            target = pos;
            break;
        }
    }
    // Starting from the stored header keeps the fields that this function does not set.
    if (target >= 0)
        DocRec = DecodeVorb(reinterpret_cast<const uint8_t*>(all.constData()) + qsizetype(target) * size);
    else
        DocRec = TVorb{};
    DocRec.Kind = dkProyek;
    DocRec.Kode = d.Kode;
    DocRec.Pendahulu = d.Kegiatan;
    DocRec.Uraian = d.Pekerjaan;
    DocRec.Ekstra2 = d.Lokasi;
    DocRec.Satuan = d.TahunAnggaran;
    DocRec.NoKegiatan = d.Volume;
    DocRec.Ekstra1 = d.Kota;
    DocRec.Nomor = d.LamaHari;
    // An invalid date is stored as year, month and day all zero.
    if (d.Tanggal.isValid()) {
        DocRec.SubDivisi = uint16_t(d.Tanggal.year());
        DocRec.Bulan = uint16_t(d.Tanggal.month());
        DocRec.Hari = uint16_t(d.Tanggal.day());
    } else {
        DocRec.SubDivisi = 0;
        DocRec.Bulan = 0;
        DocRec.Hari = 0;
    }
    const int32_t pos = target >= 0 ? target : count;
    if (target >= 0) {
        // The header is rewritten with what differs from it as stored: a
        // field saved again as it reads keeps its bytes, and so do the fields
        // not set here.
        namespace F = VorbField;
        const TVorb stored =
            DecodeVorb(reinterpret_cast<const uint8_t*>(all.constData()) + qsizetype(target) * size);
        uint32_t fields = F::Kind;
        // Texts are compared as they will be stored, cut to their field's capacity: a longer text
        // whose cut form equals the stored one is not rewritten.
        auto text = [&](const QString TVorb::*m, int capacity, uint32_t bit) {
            if (CutToCapacity(DocRec.*m, capacity) != stored.*m) fields |= bit;
        };
        namespace L = RecordLayout::Vorb;
        text(&TVorb::Kode, L::KodeCap, F::Kode);
        text(&TVorb::Pendahulu, L::PendahuluCap, F::Pendahulu);
        text(&TVorb::Uraian, L::UraianCap, F::Uraian);
        text(&TVorb::Ekstra2, L::Ekstra2Cap, F::Ekstra2);
        text(&TVorb::Satuan, L::SatuanCap, F::Satuan);
        text(&TVorb::NoKegiatan, L::NoKegiatanCap, F::NoKegiatan);
        text(&TVorb::Ekstra1, L::Ekstra1Cap, F::Ekstra1);
        if (DocRec.Nomor != stored.Nomor) fields |= F::Nomor;
        // The three date parts are written together when any one of them changed.
        if (DocRec.SubDivisi != stored.SubDivisi || DocRec.Bulan != stored.Bulan || DocRec.Hari != stored.Hari)
            fields |= F::SubDivisi | F::Bulan | F::Hari;
        UpdateDocRec(pos, fields);
    } else {
        StoreDocRec(pos);
    }
    DocRec.RecNo = pos;
    return pos;
}

QDate ProjectOfferDate(const TVorb& proyek) {
    // A header saved with no date holds zeros here, which gives an invalid QDate.
    return QDate(int(proyek.SubDivisi), int(proyek.Bulan), int(proyek.Hari));
}

// Empty when no project header is loaded.
QString ProjectCodeForFileName() { return Proyek.empty() ? QString() : SafeFileNamePart(Proyek.front().Kode); }
