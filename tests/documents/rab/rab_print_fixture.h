#pragma once
// A small priced bill for the printed RAB set: three labour, three material
// and one equipment price, three analyses, two divisions (numbered 1 and 3),
// a hand-priced "ls" item, a remark line and an item of no division; the
// price factor 1.1 and PPN 11 %. Used by the recording-canvas and PDF tests
// of the set and by the menu test of the assembled program (which writes the
// same records into the data files).
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <QImage>
#include <QString>
#include <cmath>
#include <vector>

#include "core/globals.h"
#include "core/pricing.h"
#include "core/records.h"
#include "platform/print_canvas.h"
#include "tests/support/made_records.h"
#include "tests/support/recording_canvas.h"

namespace rabfx {

inline TATM Price(uint8_t kind, const QString& kode, const QString& uraian, const QString& satuan, double harga,
                  const QString& note = {}) {
    TATM r = maderec::Price(kind, kode, uraian, satuan, harga);
    r.KodeDivisi = note;
    return r;
}

using maderec::Koef;

inline TATM Analisis(const QString& kode, const QString& divisi, const QString& uraian, const QString& satuan) {
    TATM r;
    r.Kind = akAnalisis;
    r.KodeAnalisis = kode;
    r.KodeDivisi = divisi;
    r.Uraian = uraian;
    r.Satuan = satuan;
    return r;
}

inline TATM Text(uint8_t kind, const QString& uraian) {
    TATM r;
    r.Kind = kind;
    r.Uraian = uraian;
    return r;
}

inline TVorb Divisi(int nomor, const QString& kode, const QString& uraian) {
    TVorb r;
    r.Kind = dkDivisi;
    r.Nomor = nomor;
    r.KodeDivisi = kode;
    r.Uraian = uraian;
    return r;
}

inline TVorb Item(int nomor, const QString& divisi, const QString& analisis, const QString& uraian,
                  const QString& satuan, double volume, double harga = 0.0, uint16_t sub = 0) {
    TVorb r;
    r.Kind = dkRabItem;
    r.Nomor = nomor;
    r.KodeDivisi = divisi;
    r.KodeAnalisis = analisis;
    r.Uraian = uraian;
    r.Satuan = satuan;
    r.Volume = volume;
    r.HargaSatuan = harga;
    r.SubDivisi = sub;
    return r;
}

inline TVorb Project() {
    TVorb p;
    p.Kind = dkProyek;
    p.Kode = QStringLiteral("PRJ-01");
    p.Pendahulu = QStringLiteral("Peningkatan Sarana Pendidikan");
    p.Uraian = QStringLiteral("Rehab Gedung Sekolah");
    p.Ekstra2 = QStringLiteral("Kendari");
    p.Satuan = QStringLiteral("2024");
    p.NoKegiatan = QStringLiteral("1 Paket");
    p.Hari = 14;  // the offer date: 14 December 2024
    p.Bulan = 12;
    p.SubDivisi = 2024;
    return p;
}

// The database part.
inline std::vector<TATM> DatabaseRecords() {
    return {
        Price(akTenaga, "L.01", "Pekerja", "OH", 100000, "Upah harian"),
        Price(akTenaga, "L.02", "Tukang batu", "OH", 150000),
        Price(akTenaga, "L.03", "Mandor", "OH", 200000),
        Price(akMaterial, "M.01", "Semen Portland 50 kg", "zak", 65000, "SNI"),
        Price(akMaterial, "M.02", "Pasir pasang", "m3", 250000),
        Price(akMaterial, "M.03", "Batu kali", "m3", 300000),
        Price(akAlat, "E.01", "Molen 0,3 m3", "jam", 50000),
        Analisis("A.1", "PS", "Galian tanah biasa sedalam 1 meter", "m3"),
        Analisis("A.2", "PS", "Pasangan batu kali 1:4", "m3"),
        Analisis("A.3", "PS", "Plesteran 1:4 tebal 15 mm", "m2"),
        Koef(akKoefTenaga, "A.1", "L.01", 0.75),
        Koef(akKoefTenaga, "A.1", "L.03", 0.025),
        Koef(akKoefTenaga, "A.2", "L.01", 1.5),
        Koef(akKoefTenaga, "A.2", "L.02", 0.75),
        Koef(akKoefTenaga, "A.2", "L.03", 0.075),
        Koef(akKoefMaterial, "A.2", "M.03", 1.2),
        Koef(akKoefMaterial, "A.2", "M.01", 3.26),
        Koef(akKoefMaterial, "A.2", "M.02", 0.52),
        Koef(akKoefAlat, "A.2", "E.01", 0.1),
        Koef(akKoefTenaga, "A.3", "L.01", 0.3),
        Koef(akKoefTenaga, "A.3", "L.02", 0.15),
        Koef(akKoefMaterial, "A.3", "M.01", 0.1),
        Koef(akKoefMaterial, "A.3", "M.02", 0.02),
        Text(akPerusahaan, "PT Maju Jaya"),
        Text(akPenandaTangan, "Ir. Budi Santoso"),
        Text(akKota, "Kendari"),
        Text(akJabatan, "Direktur Utama"),
    };
}

// The document part (without the percentage records).
inline std::vector<TVorb> DocumentRecords() {
    return {
        Project(),
        Divisi(1, "D1", "PEKERJAAN PERSIAPAN"),
        Divisi(3, "D2", "PEKERJAAN PASANGAN"),
        Item(4, "D2", "A.3", "Plesteran dinding", "m2", 120),
        Item(1, "D1", "A.1", "Galian tanah pondasi", "m3", 25),
        Item(2, "D1", "ls", "Mobilisasi dan demobilisasi", "ls", 1, 2500000),
        Item(3, "D2", "A.2", "Pasangan batu kali pondasi", "m3", 12.5),
        Item(5, "D2", "", "Termasuk perancah dan pembersihan", "", 0, 0, 3),
        Item(6, "DX", "A.1", "Galian tanpa divisi", "m3", 5),
    };
}

// The unit price of an item as the bill refresh gives it.
inline void PriceItems() {
    for (TVorb& item : RabItems) {
        if (IsHandPricedCode(item.KodeAnalisis) || item.SubDivisi == 1 || item.SubDivisi == 3) continue;
        CurKodeAnalisis = LowerAZ(item.KodeAnalisis);
        ComputeHargaSatuanAhsp();
        item.HargaSatuan = HargaFaktor * HargaSatuanAnalisis;
    }
}

// Puts the fixture into the in-memory lists.
inline void Load() {
    TenagaList.clear();
    MaterialList.clear();
    AlatList.clear();
    AnalisisList.clear();
    KoefTenagaList.clear();
    KoefMaterialList.clear();
    KoefAlatList.clear();
    PerusahaanRec.clear();
    PenandaTanganRec.clear();
    KotaRec.clear();
    JabatanRec.clear();
    for (const TATM& r : DatabaseRecords()) {
        switch (r.Kind) {
        case akTenaga: TenagaList.push_back(r); break;
        case akMaterial: MaterialList.push_back(r); break;
        case akAlat: AlatList.push_back(r); break;
        case akAnalisis: AnalisisList.push_back(r); break;
        case akKoefTenaga: KoefTenagaList.push_back(r); break;
        case akKoefMaterial: KoefMaterialList.push_back(r); break;
        case akKoefAlat: KoefAlatList.push_back(r); break;
        case akPerusahaan: PerusahaanRec.push_back(r); break;
        case akPenandaTangan: PenandaTanganRec.push_back(r); break;
        case akKota: KotaRec.push_back(r); break;
        case akJabatan: JabatanRec.push_back(r); break;
        }
    }
    Proyek.clear();
    RabDivisi.clear();
    RabItems.clear();
    for (const TVorb& r : DocumentRecords()) {
        if (r.Kind == dkProyek) Proyek.push_back(r);
        if (r.Kind == dkDivisi) RabDivisi.push_back(r);
        if (r.Kind == dkRabItem) RabItems.push_back(r);
    }
    AppTitle = QStringLiteral("Bangrava");
    TanggalLine = QStringLiteral("Kendari, 14 Desember 2024");
    HargaFaktor = 1.1;
    PpnPersen = 11;
    PrintLineWidth = 2;
    PriceItems();
}

// ---- Checks on a recorded job ---------------------------------------------------------------

// A device of the canvas's resolution, for measuring recorded texts.
inline QImage MeasuringDevice(const RecordingCanvas& c) {
    QImage device(1, 1, QImage::Format_RGB32);
    const int dpm = int(std::lround(c.horizontalResolution() / 0.0254));
    device.setDotsPerMeterX(dpm);
    device.setDotsPerMeterY(dpm);
    return device;
}

// The printed width of a recorded text, in its own font.
inline int WidthOf(const RecordingCanvas& c, const CanvasCall& call) {
    const QImage device = MeasuringDevice(c);
    return QFontMetrics(MakePrintFont(call.font), &device).horizontalAdvance(call.text);
}

// Every text, rule and shape lies inside the printable area of the page.
inline void ExpectInsidePrintableArea(const RecordingCanvas& c) {
    const QImage device = MeasuringDevice(c);
    const int w = c.pageWidth(), h = c.pageHeight();
    int bad = 0;
    for (const CanvasCall& call : c.calls) {
        bool inside = true;
        if (call.kind == CanvasCall::Text) {
            const QFontMetrics fm(MakePrintFont(call.font), &device);
            inside = call.x() >= 0 && call.y() >= 0 && call.x() + fm.horizontalAdvance(call.text) <= w &&
                     call.y() + fm.height() <= h;
        } else if (call.kind == CanvasCall::Line || call.kind == CanvasCall::RoundRect ||
                   call.kind == CanvasCall::StretchDraw) {
            for (int i = 0; i < 4; ++i) {
                const int v = call.v.value(i);
                inside = inside && v >= 0 && v <= (i % 2 == 0 ? w : h);
            }
        }
        if (!inside && ++bad <= 5) ADD_FAILURE() << "outside the printable area: " << call.describe().toStdString();
    }
    EXPECT_EQ(bad, 0);
}

// The upright texts of `texts` through whose letters a vertical rule of
// their page runs (a rule strictly between the text's ends, over its
// letters' height), described for failure messages.
inline QStringList TextsCrossedByRules(const RecordingCanvas& c, const std::vector<const CanvasCall*>& texts) {
    const QImage device = MeasuringDevice(c);
    QStringList crossed;
    for (const CanvasCall* t : texts) {
        if (t->font.orientation != 0 || t->text.trimmed().isEmpty()) continue;
        const QFontMetrics fm(MakePrintFont(t->font), &device);
        const int x1 = t->x() + 1, x2 = t->x() + fm.horizontalAdvance(t->text) - 1;
        const int y1 = t->y() + 2, y2 = t->y() + fm.ascent();
        for (const CanvasCall* l : c.lines()) {
            if (l->page != t->page || l->x() != l->x2() || l->x() <= x1 || l->x() >= x2) continue;
            if (std::max(l->y(), l->y2()) <= y1 || std::min(l->y(), l->y2()) >= y2) continue;
            crossed << t->describe() + QStringLiteral(" crossed at x=") + QString::number(l->x());
            break;
        }
    }
    return crossed;
}

// The 1-based pages of the job on which `text` is drawn.
inline std::vector<int> PagesOf(const RecordingCanvas& c, const QString& text) {
    std::vector<int> pages;
    for (const CanvasCall* t : c.findTexts(text)) pages.push_back(t->page);
    return pages;
}

// The texts drawn on one page, in order.
inline std::vector<const CanvasCall*> TextsOnPage(const RecordingCanvas& c, int page) {
    std::vector<const CanvasCall*> out;
    for (const CanvasCall* t : c.texts())
        if (t->page == page) out.push_back(t);
    return out;
}

}  // namespace rabfx
