// The text pool that the loaders take their texts from, and reloading files
// that changed: lists refilled in place must hold exactly what a first load
// of the same bytes gives.
#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/pricing.h"
#include "core/records.h"
#include "core/text_pool.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

namespace {

// A field's bytes with room to read 16 bytes past the start, as in a record.
struct Field {
    explicit Field(const QByteArray& text) : bytes(text) { bytes.append(QByteArray(16, '\0')); }
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(bytes.constData()); }
    int n() const { return int(bytes.size()) - 16; }
    QByteArray bytes;
};

QString pooled(const QByteArray& text) {
    const Field f(text);
    return PoolText(f.data(), f.n(), f.n() + 16);
}

} // namespace

TEST(TextPool, EqualBytesShareOneNumberAndOneCopy) {
    const QString a = pooled("L.101"), b = pooled("L.101"), other = pooled("L.102");
    EXPECT_EQ(a, QStringLiteral("L.101"));
    EXPECT_EQ(a.constData(), b.constData());
    const int32_t id = PoolTextId(a);
    ASSERT_GT(id, 0);
    EXPECT_EQ(PoolTextId(b), id);
    EXPECT_NE(PoolTextId(other), id);
    const QString copy = a; // a copy is the same pooled text
    EXPECT_EQ(PoolTextId(copy), id);
    EXPECT_EQ(PoolTextOf(id), a);
}

TEST(TextPool, TextsHeldElsewhereHaveNoNumberButCanBeFound) {
    const QString a = pooled("Semen Portland 50 kg");
    const QString own = QString::fromUtf8("Semen Portland 50 kg"); // its own storage
    EXPECT_EQ(PoolTextId(own), -1);
    EXPECT_EQ(PoolFindId(own), PoolTextId(a));
    EXPECT_EQ(PoolTextId(a.left(5)), -1); // a part shares the characters, not the text
    EXPECT_EQ(PoolTextId(QStringLiteral("Semen Portland 50 kg")), -1);
    EXPECT_EQ(PoolFindId(QStringLiteral("never pooled text")), -1);
}

TEST(TextPool, EmptyTextIsNullWithNumberZero) {
    const QString e = pooled("");
    EXPECT_TRUE(e.isNull());
    EXPECT_EQ(PoolTextId(e), 0);
    EXPECT_EQ(PoolTextId(QString()), 0);
    EXPECT_EQ(PoolTextId(QStringLiteral("")), 0);
}

TEST(TextPool, ReadsLikeTheRecordsAndKeepsTheBytes) {
    const QList<QByteArray> cases = {
        "m3",                                             // short
        "Pekerjaan galian tanah biasa sedalam 1 meter",   // long
        "Besi \xC3\x98 12 mm \xE2\x80\x93 ulir",          // non-ASCII
        QByteArray("\xFF\xFE\xC3", 3),                    // invalid UTF-8
        QByteArray(255, 'x'),                             // a whole description field
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        const QString text = pooled(bytes);
        EXPECT_EQ(text, DecodeStoredText(bytes));
        EXPECT_EQ(EncodeStoredText(text), bytes);
        QString changed = text;
        changed[0] = QChar(u'#'); // a copy that changes takes storage of its own
        EXPECT_EQ(pooled(bytes), DecodeStoredText(bytes));
    }
}

TEST(TextPool, CodesThatDifferInAnInvalidByteStayTwoTexts) {
    // Codes compare as their stored bytes: two invalid bytes are two codes.
    const QString a = pooled(QByteArray("\xFFk", 2));
    const QString b = pooled(QByteArray("\xFEk", 2));
    EXPECT_NE(a, b);
    EXPECT_NE(PoolTextId(a), PoolTextId(b));
    EXPECT_EQ(PoolTextId(pooled(QByteArray("\xFFk", 2))), PoolTextId(a));
}

TEST(TextPool, LowerCasedFormsOfTheLettersAToZ) {
    struct Case {
        const char* text;
        const char* lower;
    } cases[] = {
        {"A.1.b", "a.1.b"}, {"a.1.b", "a.1.b"}, {"SEMEN-PC", "semen-pc"}, {"\xC3\x89tat", "\xC3\x89tat"}, // É stays
        {"Analisis Pekerjaan Beton Bertulang K-250", "analisis pekerjaan beton bertulang k-250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int32_t id = PoolTextId(pooled(c.text));
        const int32_t lower = PoolFoldedId(id);
        ASSERT_GE(lower, 0);
        EXPECT_EQ(PoolTextOf(lower), QString::fromUtf8(c.lower));
        EXPECT_EQ(PoolFoldedId(lower), lower);
    }
}

TEST(TextPool, FieldReaderNeverGivesTheTextOfAnotherLoad) {
    PoolFieldReader byPosition(PoolFieldReader::kByPosition), lastTwo;
    for (PoolFieldReader* r : {&byPosition, &lastTwo}) {
        // The same position read again with other bytes, short and long.
        const QList<QByteArray> rounds = {"A.1", "A.2", "a.2", "Uraian panjang sekali nomor satu",
                                          "Uraian panjang sekali nomor dua", "A.1"};
        for (const QByteArray& text : rounds) {
            const Field f(text);
            const TPooledText t = r->Read(7, f.data(), f.n(), f.n() + 16);
            EXPECT_EQ(PoolFieldText(t, f.data(), f.n()), QString::fromUtf8(text));
        }
    }
}

TEST(TextPool, ByPositionReaderGivesEachRecordItsOwnTextOverReads) {
    // A file of four records read, changed and read again, and a record past
    // the expected count: a code that repeats the record before it, or that
    // the position held the time before, is still that record's own text.
    PoolFieldReader r(PoolFieldReader::kByPosition);
    r.Expect(4);
    const QList<QList<QByteArray>> reads = {{"A.7", "A.7", "a.7", "A.7", "A.7"},
                                            {"A.7", "B.8", "a.7", "a.7", "B.8"},
                                            {"B.8", "B.8", "A.7", "a.7", "A.7"}};
    for (const QList<QByteArray>& texts : reads)
        for (int pos = 0; pos < texts.size(); ++pos) {
            const Field f(texts[pos]);
            const TPooledText t = r.Read(pos == 4 ? 10 : pos, f.data(), f.n(), f.n() + 16);
            EXPECT_EQ(PoolFieldText(t, f.data(), f.n()), QString::fromUtf8(texts[pos])) << pos;
        }
}

TEST(TextPool, ByPositionReaderKeepsThousandsOfCodesOverReads) {
    // Resource codes of coefficient lines: 3,000 codes over 9,000 positions,
    // read, then read again with every code moved to another position.
    PoolFieldReader r(PoolFieldReader::kByPosition);
    r.Expect(9000);
    for (int round = 0; round < 2; ++round)
        for (int pos = 0; pos < 9000; ++pos) {
            const QByteArray code = "M." + QByteArray::number((pos * 7 + round * 13) % 3000);
            const Field f(code);
            const TPooledText t = r.Read(pos, f.data(), f.n(), f.n() + 16);
            ASSERT_EQ(PoolFieldText(t, f.data(), f.n()), QString::fromLatin1(code)) << round << " " << pos;
            ASSERT_EQ(t.id, PoolLookup(f.data(), f.n(), f.n() + 16).id) << round << " " << pos;
        }
}

namespace {

// Random database and document records of every kind the loaders read, with
// texts from a small vocabulary so that texts repeat and change places.
QByteArray randomDb(std::mt19937& rng, int count) {
    const QList<QByteArray> words = {"", "A.1", "a.1", "L.1", "l.1", "M", "OH", "m3", "DIV.1", "Div.1",
                                     "Uraian yang cukup panjang satu", "Uraian yang cukup panjang dua",
                                     "Pasir \xC3\xB8"};
    const uint8_t kinds[] = {0, 1, 2, 3, 4, 6, 12, 31, 32, 33, 34, 71, 72, 73, 99};
    auto word = [&] { return words[int(rng() % words.size())]; };
    QByteArray all;
    for (int i = 0; i < count; ++i) {
        TATM r;
        r.Kind = kinds[rng() % std::size(kinds)];
        r.Kode = QString::fromUtf8(word());
        r.Uraian = QString::fromUtf8(word());
        r.Satuan = QString::fromUtf8(word());
        r.KodeAnalisis = QString::fromUtf8(word());
        r.KodeDivisi = QString::fromUtf8(word());
        r.Harga = double(rng() % 1000);
        r.Koefisien = double(rng() % 100) / 8;
        all += EncodeAtm(r);
    }
    return all;
}

QByteArray randomDoc(std::mt19937& rng, int count) {
    const QList<QByteArray> words = {"", "0", "A.1", "a.1", "ls", "LS", "D1", "Pekerjaan beton bertulang lantai"};
    const uint8_t kinds[] = {0, 1, 2, 3, 3, 3, 9, 11, 12};
    auto word = [&] { return QString::fromUtf8(words[int(rng() % words.size())]); };
    QByteArray all;
    for (int i = 0; i < count; ++i) {
        TVorb r;
        r.Kind = kinds[rng() % std::size(kinds)];
        r.Kode = word();
        r.KodeDivisi = word();
        r.KodeAnalisis = word();
        r.Uraian = word();
        r.Satuan = word();
        r.NoKegiatan = word();
        r.Ekstra1 = word();
        r.Pendahulu = word();
        r.Ekstra2 = word();
        r.Nomor = int32_t(rng() % 50);
        r.Durasi = int32_t(rng() % 5);
        r.Mulai = int32_t(rng() % 5);
        r.SubDivisi = uint16_t(rng() % 4);
        r.Bulan = uint16_t(rng() % 12);
        r.Hari = uint16_t(rng() % 28);
        r.Volume = double(rng() % 100);
        r.HargaSatuan = double(rng() % 1000);
        all += EncodeVorb(r);
    }
    return all;
}

bool sameAtm(const TATM& a, const TATM& b) {
    return a.Kind == b.Kind && a.Kode == b.Kode && a.Uraian == b.Uraian && a.Satuan == b.Satuan &&
           a.Harga == b.Harga && a.KodeAnalisis == b.KodeAnalisis && a.KodeDivisi == b.KodeDivisi &&
           a.Koefisien == b.Koefisien && a.RecNo == b.RecNo;
}

bool sameVorb(const TVorb& a, const TVorb& b) {
    return a.Kind == b.Kind && a.Kode == b.Kode && a.KodeDivisi == b.KodeDivisi && a.KodeAnalisis == b.KodeAnalisis &&
           a.Uraian == b.Uraian && a.Satuan == b.Satuan && a.NoKegiatan == b.NoKegiatan && a.Ekstra1 == b.Ekstra1 &&
           a.Pendahulu == b.Pendahulu && a.Ekstra2 == b.Ekstra2 && a.Nomor == b.Nomor && a.Durasi == b.Durasi &&
           a.Mulai == b.Mulai && a.RecNo == b.RecNo && a.SubDivisi == b.SubDivisi && a.Bulan == b.Bulan &&
           a.Hari == b.Hari && a.Volume == b.Volume && a.HargaSatuan == b.HargaSatuan;
}

// Every database list and the priced bill, as deep copies of their texts.
struct Snapshot {
    std::vector<std::vector<TATM>> db;
    std::vector<TVorb> items, divisi;
    TVorb proyek;
};

Snapshot snapshot() {
    Snapshot s;
    for (const std::vector<TATM>* l : {&TenagaList, &MaterialList, &AlatList, &AlatList2, &AnalisisList, &DivisiList,
                                       &KoefTenagaList, &KoefMaterialList, &KoefAlatList, &SatuanList, &PerusahaanRec,
                                       &PenandaTanganRec, &KotaRec, &JabatanRec})
        s.db.push_back(*l);
    s.items = RabItems;
    s.divisi = RabDivisi;
    s.proyek = Proyek.at(0);
    return s;
}

void expectSame(const Snapshot& a, const Snapshot& b) {
    ASSERT_EQ(a.db.size(), b.db.size());
    for (size_t l = 0; l < a.db.size(); ++l) {
        ASSERT_EQ(a.db[l].size(), b.db[l].size()) << "list " << l;
        for (size_t i = 0; i < a.db[l].size(); ++i) EXPECT_TRUE(sameAtm(a.db[l][i], b.db[l][i])) << l << "/" << i;
    }
    ASSERT_EQ(a.items.size(), b.items.size());
    for (size_t i = 0; i < a.items.size(); ++i) EXPECT_TRUE(sameVorb(a.items[i], b.items[i])) << "item " << i;
    ASSERT_EQ(a.divisi.size(), b.divisi.size());
    for (size_t i = 0; i < a.divisi.size(); ++i) EXPECT_TRUE(sameVorb(a.divisi[i], b.divisi[i])) << "divisi " << i;
    EXPECT_TRUE(sameVorb(a.proyek, b.proyek));
}

} // namespace

// The loaders keep their lists' storage and the texts found at each record
// position from one load to the next: a sequence of loads of changing files
// must leave exactly what loading the last file alone leaves.
TEST(Reload, ListsAfterAnyEarlierLoadsEqualThoseOfAFirstLoad) {
    std::mt19937 rng(20240611);
    std::vector<std::pair<QByteArray, QByteArray>> files;
    for (int k = 0; k < 8; ++k) files.emplace_back(randomDb(rng, int(rng() % 120)), randomDoc(rng, int(rng() % 60)));
    // Each pair loaded once on its own, as a reference ...
    std::vector<Snapshot> reference;
    for (const auto& [db, doc] : files) {
        LoadDatabaseBytes(nullptr, 0);
        LoadDocumentBytes(nullptr, 0);
        LoadDatabaseBytes(db.constData(), db.size());
        LoadDocumentBytes(doc.constData(), doc.size());
        reference.push_back(snapshot());
    }
    // ... then in every order after the others, each twice.
    for (int round = 0; round < 3; ++round)
        for (size_t k = 0; k < files.size(); ++k) {
            const size_t f = (k * 5 + size_t(round)) % files.size();
            for (int twice = 0; twice < 2; ++twice) {
                LoadDatabaseBytes(files[f].first.constData(), files[f].first.size());
                LoadDocumentBytes(files[f].second.constData(), files[f].second.size());
                SCOPED_TRACE(testing::Message() << "file " << f << " round " << round);
                expectSame(snapshot(), reference[f]);
            }
        }
}

// A code changed in place between two loads reprices the bill.
TEST(Reload, AChangedCodeOrPriceIsSeenAtTheNextLoad) {
    auto db = [](const char* lineCode, double price) {
        TATM a, p, l;
        a.Kind = akAnalisis;
        a.KodeAnalisis = "A.1";
        p.Kind = akTenaga;
        p.Kode = "L.1";
        p.Harga = price;
        l.Kind = akKoefTenaga;
        l.KodeAnalisis = "A.1";
        l.Kode = QString::fromLatin1(lineCode);
        l.Koefisien = 2.0;
        return EncodeAtm(a) + EncodeAtm(p) + EncodeAtm(l);
    };
    TVorb item;
    item.Kind = dkRabItem;
    item.KodeAnalisis = "a.1";
    const QByteArray doc = EncodeVorb(item);
    for (const auto& [code, price, expected] : {std::tuple{"L.1", 100.0, 200.0}, std::tuple{"L.2", 100.0, 0.0},
                                                std::tuple{"L.1", 7.0, 14.0}, std::tuple{"l.1", 7.0, 0.0}}) {
        const QByteArray bytes = db(code, price);
        LoadDatabaseBytes(bytes.constData(), bytes.size());
        LoadDocumentBytes(doc.constData(), doc.size());
        ASSERT_EQ(RabItems.size(), 1u);
        EXPECT_EQ(RabItems[0].HargaSatuan, expected) << code << " " << price;
    }
}

// Fields that a load does not take stay empty even when the element that is
// reused held them (other code may have set them in memory).
TEST(Reload, FieldsNotTakenAreEmptiedInReusedElements) {
    TVorb item;
    item.Kind = dkRabItem;
    item.KodeAnalisis = "ls";
    TATM line;
    line.Kind = akKoefAlat;
    line.Kode = "E.1";
    TATM price;
    price.Kind = akAlat;
    price.Kode = "E.1";
    const QByteArray doc = EncodeVorb(item), db = EncodeAtm(line) + EncodeAtm(price);
    LoadDatabaseBytes(db.constData(), db.size());
    LoadDocumentBytes(doc.constData(), doc.size());
    ASSERT_EQ(RabItems.size(), 1u);
    RabItems[0].Kode = "k";
    RabItems[0].Ekstra2 = "e";
    RabItems[0].Bulan = 5;
    RabItems[0].Hari = 6;
    KoefAlatList[0].Uraian = "u";
    KoefAlatList[0].Satuan = "s";
    KoefAlatList[0].Harga = 9;
    AlatList[0].KodeAnalisis = "a";
    AlatList[0].Kind = 7;
    LoadDatabaseBytes(db.constData(), db.size());
    LoadDocumentBytes(doc.constData(), doc.size());
    EXPECT_TRUE(RabItems[0].Kode.isEmpty() && RabItems[0].Ekstra2.isEmpty());
    EXPECT_EQ(RabItems[0].Bulan + RabItems[0].Hari, 0);
    EXPECT_TRUE(KoefAlatList[0].Uraian.isEmpty() && KoefAlatList[0].Satuan.isEmpty());
    EXPECT_EQ(KoefAlatList[0].Harga, 0.0);
    EXPECT_TRUE(AlatList[0].KodeAnalisis.isEmpty());
    EXPECT_EQ(AlatList[0].Kind, 0);
}

// A database large enough to be read by a second thread, which also readies
// the lists' memory ahead of the decoding: loading the file gives what
// loading its bytes gives, also after a smaller and a larger file.
TEST(Reload, LargeDatabaseFileLoadsAsItsBytes) {
    std::mt19937 rng(20261215);
    const QByteArray large = randomDb(rng, 16000); // 5.5 MB
    const QByteArray smaller = randomDb(rng, 13000);
    const QByteArray larger = randomDb(rng, 19000);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DbFile.Close();
    DbFileName = dir.filePath(QStringLiteral("besar.vdb"));
    auto loadFile = [&](const QByteArray& bytes) {
        DbFile.Close();
        QFile f(DbFileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
        f.close();
        OpenDbFile();
        ASSERT_EQ(ResultFlag, 1);
        LoadDatabase();
    };
    LoadDocumentBytes(nullptr, 0);
    std::vector<Snapshot> reference;
    for (const QByteArray* db : {&large, &smaller, &larger}) {
        LoadDatabaseBytes(nullptr, 0);
        LoadDatabaseBytes(db->constData(), db->size());
        reference.push_back(snapshot());
    }
    LoadDatabaseBytes(nullptr, 0);
    int k = 0;
    for (const QByteArray* db : {&large, &smaller, &larger, &large}) {
        loadFile(*db);
        SCOPED_TRACE(testing::Message() << "file " << k);
        expectSame(snapshot(), reference[size_t(k == 3 ? 0 : k)]);
        ++k;
    }
    DbFile.Close();
}
