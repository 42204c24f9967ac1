// The bill-entry logic called directly: the checks of "Simpan", numbering and
// record positions, the percentage check and stores, the grand total.
#include "tests/estimate/main_window_support.h"

#include "core/number_limits.h"
#include "core/loaders.h"
#include "core/messages.h"
#include "core/numfmt.h"
#include "core/pricing.h"

using namespace form1test;

namespace {

// A working folder with the sample database loaded and `doc` open as the
// current document (not read).
class Entry : public ::testing::Test {
protected:
    // Each test gets a fresh WorkFolder; the sample database is written under the default name,
    // opened and loaded, so the codes that Full() uses are known.
    void SetUp() override {
        w = std::make_unique<WorkFolder>();
        WriteFile(DefaultDbFileName, SampleDatabase());
        DbFileName = DefaultDbFileName;
        OpenDbFile();
        LoadDatabase();
    }
    // Opens proyek.kprj without reading it into RabItems; tests that need the lists call
    // ReadOpenDocument, and AnUnreadDocumentIsReadBeforeNumbering depends on the document staying
    // unread.
    void OpenDoc(const std::vector<QByteArray>& records) {
        WriteFile(QStringLiteral("proyek.kprj"), records);
        DocFileName = QStringLiteral("proyek.kprj");
        OpenDocFile(DocFileName, false);
    }
    // A complete entry for analysis A.1 of division A: volume 12.5 at 13000, the price A.1
    // computes from the catalogue, 0.1 x 100,000 + 2 x 1,500.
    static TBillEntryTexts Full() {
        TBillEntryTexts t;
        t.Text2 = "A";
        t.Text7 = "Pekerjaan Persiapan";
        t.Combo1 = "A.1";
        t.Text6 = "Pembersihan lapangan";
        t.Combo2 = "m2";
        t.Text5 = "12.5";
        t.Text4 = "13000";
        return t;
    }
    // Reads the file again on each call, so it shows exactly what SimpanRabItem wrote.
    QByteArray Doc() const { return ReadFile(QStringLiteral("proyek.kprj")); }
    std::unique_ptr<WorkFolder> w;
};

}  // namespace

TEST_F(Entry, EmptyFieldsAreCheckedInTheirOrder) {
    OpenDoc({});
    struct Case {
        QString TBillEntryTexts::*field;
        EntryField expected;
    };
    // emptying the fields one more at a time from the back: the first empty
    // one in the order Text2, Combo2, Text4, Text5, Text6, Text7, Combo1
    const std::vector<Case> order = {
        {&TBillEntryTexts::Combo1, EntryField::Combo1}, {&TBillEntryTexts::Text7, EntryField::Text7},
        {&TBillEntryTexts::Text6, EntryField::Text6},   {&TBillEntryTexts::Text5, EntryField::Text5},
        {&TBillEntryTexts::Text4, EntryField::Text4},   {&TBillEntryTexts::Combo2, EntryField::Combo2},
        {&TBillEntryTexts::Text2, EntryField::Text2},
    };
    // t keeps the fields emptied in earlier cases, so at each step every field from Combo1 back to
    // the current one is empty, and the expected focus is the first of them in the check order.
    TBillEntryTexts t = Full();
    for (const Case& c : order) {
        t.*(c.field) = QString();
        w->dialogs.messages.clear();
        const TSimpanResult r = SimpanRabItem(t);
        EXPECT_FALSE(r.Stored);
        EXPECT_EQ(r.Focus, c.expected);
        EXPECT_EQ(w->dialogs.messages, QStringList{EmptyFieldMsgText()});
        // only this one empty: reported as well
        TBillEntryTexts single = Full();
        single.*(c.field) = QString();
        EXPECT_EQ(FirstEmptyEntryField(single), c.expected);
    }
    EXPECT_EQ(FirstEmptyEntryField(Full()), EntryField::None);
    EXPECT_EQ(Doc().size(), 0);
}

TEST_F(Entry, WithoutDocumentRequireDocumentStops) {
    // No document is open: SimpanRabItem runs the new-document command once, shows the
    // require-document message, sets ResultFlag to 1 and stores nothing.
    int baru = 0;
    SetNewDocumentCommand([&] { ++baru; });
    const TSimpanResult r = SimpanRabItem(Full());
    // Cleared at once, so the command that counts into the local baru does not outlive this test.
    SetNewDocumentCommand({});
    EXPECT_FALSE(r.Stored);
    EXPECT_EQ(r.Focus, EntryField::None);
    EXPECT_EQ(baru, 1);
    EXPECT_EQ(w->dialogs.messages, QStringList{RequireDocumentMsgText()});
    EXPECT_EQ(ResultFlag, 1);
}

TEST_F(Entry, VolumeThenPriceMustBeNumbers) {
    OpenDoc({});
    struct Case {
        const char* volume;
        const char* price;
        EntryField focus;
    };
    // The volume is checked before the price: a comma volume fails on Text5 even with a bad price,
    // and with a good volume the price fails on Text4; a lone "-" and dot-grouped thousands are
    // not numbers.
    for (const Case& c : std::vector<Case>{{"1,5", "abc", EntryField::Text5},
                                           {"1.5", "abc", EntryField::Text4},
                                           {"-", "10", EntryField::Text5},
                                           {"2", "1.000.000", EntryField::Text4}}) {
        TBillEntryTexts t = Full();
        t.Text5 = c.volume;
        t.Text4 = c.price;
        w->dialogs.messages.clear();
        const TSimpanResult r = SimpanRabItem(t);
        EXPECT_FALSE(r.Stored) << c.volume << " " << c.price;
        EXPECT_EQ(r.Focus, c.focus) << c.volume << " " << c.price;
        EXPECT_EQ(w->dialogs.messages, QStringList{NotNumberMsgText()});
    }
    EXPECT_EQ(Doc().size(), 0);
}

// A volume beyond 99,999,999,999.9999 is refused; so is a price typed for
// a hand-priced item beyond 9,999,999,999,999.99. The price of an analysis
// is computed, and its field is not bounded.
TEST_F(Entry, FiguresBeyondWhatTheEntryTakes) {
    OpenDoc({});
    struct Case {
        const char* code;
        const char* volume;
        const char* price;
        EntryField focus;  // None: stored
        QString message;
    };
    // 100000000000 is one past the largest whole volume, 99,999,999,999, and 1E308 is far beyond
    // it; for ls and Taksir a typed price of 1e13 or 1e162 is past 9,999,999,999,999.99. With A.1
    // the typed 1e162 is accepted because that price is computed, and 9999999999999 lies inside
    // the price bound.
    for (const Case& c : std::vector<Case>{
             {"A.1", "100000000000", "13000", EntryField::Text5, QuantityTooLargeText()},
             {"A.1", "1E308", "13000", EntryField::Text5, QuantityTooLargeText()},
             {"ls", "1", "10000000000000", EntryField::Text4, PriceTooLargeText()},
             {"Taksir", "1", "1e162", EntryField::Text4, PriceTooLargeText()},
             {"A.1", "99999999999", "1e162", EntryField::None, QString()},
             {"ls", "1", "9999999999999", EntryField::None, QString()},
         }) {
        TBillEntryTexts t = Full();
        t.Combo1 = c.code;
        t.Text5 = c.volume;
        t.Text4 = c.price;
        w->dialogs.messages.clear();
        // Taken before each call, so a refusal can be shown to leave the file as it was; an
        // accepted case appends and changes it.
        const QByteArray before = Doc();
        const TSimpanResult r = SimpanRabItem(t);
        EXPECT_EQ(r.Stored, c.focus == EntryField::None) << c.volume << " " << c.price;
        EXPECT_EQ(r.Focus, c.focus) << c.volume << " " << c.price;
        if (c.focus != EntryField::None) {
            EXPECT_EQ(w->dialogs.messages, QStringList{c.message});
            EXPECT_EQ(Doc(), before);
        }
    }
}

TEST_F(Entry, FirstItemOfAnEmptyDocumentAndItsDivision) {
    OpenDoc({});
    // In an empty document the item gets number 1 at record 0, and its division is appended after
    // it with number 1 at record 1.
    const TSimpanResult r = SimpanRabItem(Full());
    ASSERT_TRUE(r.Stored);
    EXPECT_TRUE(w->dialogs.messages.isEmpty());
    EXPECT_EQ(r.Nomor, 1);
    EXPECT_EQ(r.RecNo, 0);
    EXPECT_TRUE(r.DivisiAppended);
    EXPECT_EQ(r.DivisiNomor, 1);
    EXPECT_EQ(r.DivisiRecNo, 1);

    const QByteArray doc = Doc();
    ASSERT_EQ(doc.size(), 2 * RecordLayout::VorbSize);
    // the item, byte by byte where it matters
    EXPECT_EQ(uint8_t(doc[0]), dkRabItem);
    EXPECT_EQ(qFromLittleEndian<qint32>(doc.constData() + RecordLayout::Vorb::Nomor), 1);
    EXPECT_DOUBLE_EQ(DoubleAt(doc, RecordLayout::Vorb::Volume), 12.5);
    EXPECT_DOUBLE_EQ(DoubleAt(doc, RecordLayout::Vorb::HargaSatuan), 13000);
    // The first byte of KodeDivisi holds the text length, 1, and the letter follows it.
    EXPECT_EQ(uint8_t(doc[RecordLayout::Vorb::KodeDivisi]), 1);
    EXPECT_EQ(doc[RecordLayout::Vorb::KodeDivisi + 1], 'A');
    const TVorb item = DocRecordAt(doc, 0);
    EXPECT_EQ(item.KodeAnalisis, QStringLiteral("A.1"));
    EXPECT_EQ(item.Uraian, QStringLiteral("Pembersihan lapangan"));
    EXPECT_EQ(item.Satuan, QStringLiteral("m2"));
    // The schedule text fields of a new item are stored as "0", and its schedule numbers as 0.
    EXPECT_EQ(item.NoKegiatan, QStringLiteral("0"));
    EXPECT_EQ(item.Ekstra1, QStringLiteral("0"));
    EXPECT_EQ(item.Pendahulu, QStringLiteral("0"));
    EXPECT_EQ(item.Ekstra2, QStringLiteral("0"));
    EXPECT_EQ(item.Durasi, 0);
    EXPECT_EQ(item.Mulai, 0);
    EXPECT_EQ(item.SubDivisi, 0);
    // its division
    const TVorb div = DocRecordAt(doc, 1);
    EXPECT_EQ(div.Kind, dkDivisi);
    EXPECT_EQ(div.Nomor, 1);
    EXPECT_EQ(div.KodeDivisi, QStringLiteral("A"));
    EXPECT_EQ(div.Uraian, QStringLiteral("Pekerjaan Persiapan"));
    // The appended division carries the analysis code of the item that made it.
    EXPECT_EQ(div.KodeAnalisis, QStringLiteral("A.1"));
}

TEST_F(Entry, NumbersPositionsAndDivisions) {
    // a document with items 1 and 7 (in other divisions' order), a free
    // record at position 2 and division A numbered 3
    OpenDoc({Item(7, "A", "A.1", "x", "m2", 1, 1), Divisi(3, "A", "Pekerjaan Persiapan"), FreeDoc(),
             Item(1, "A", "ls", "y", "ls", 1, 5)});
    // Reading fills the lists the numbering uses: the next number is the highest item number plus
    // one, 7 + 1 = 8, whatever the record order.
    ReadOpenDocument();

    // same division: into the free record, number 8, no division added
    TSimpanResult r = SimpanRabItem(Full());
    ASSERT_TRUE(r.Stored);
    EXPECT_EQ(r.Nomor, 8);
    EXPECT_EQ(r.RecNo, 2);
    EXPECT_FALSE(r.DivisiAppended);
    // The all-zero record at position 2 was reused, so the file still holds four records.
    EXPECT_EQ(Doc().size(), 4 * RecordLayout::VorbSize);

    // a division code that differs only in letter case is a new division;
    // the item goes to the end (no free record left), the division after it
    ReadOpenDocument();
    TBillEntryTexts t = Full();
    t.Text2 = "a";
    t.Text7 = "Divisi huruf kecil";
    r = SimpanRabItem(t);
    ASSERT_TRUE(r.Stored);
    // Number 9 follows 8; with no free record left the item is appended at 4 and its new division
    // at 5, numbered 4, one more than division A's 3.
    EXPECT_EQ(r.Nomor, 9);
    EXPECT_EQ(r.RecNo, 4);
    EXPECT_TRUE(r.DivisiAppended);
    EXPECT_EQ(r.DivisiNomor, 4);
    EXPECT_EQ(r.DivisiRecNo, 5);
    const QByteArray doc = Doc();
    ASSERT_EQ(doc.size(), 6 * RecordLayout::VorbSize);
    EXPECT_EQ(DocRecordAt(doc, 2).Nomor, 8);
    EXPECT_EQ(DocRecordAt(doc, 4).KodeDivisi, QStringLiteral("a"));
    EXPECT_EQ(DocRecordAt(doc, 5).Kind, dkDivisi);
    EXPECT_EQ(DocRecordAt(doc, 5).KodeDivisi, QStringLiteral("a"));
}

TEST_F(Entry, AnUnreadDocumentIsReadBeforeNumbering) {
    // the document holds items 1 to 3 and division A, but was only opened
    OpenDoc({Divisi(1, "A", "Pekerjaan Persiapan"), Item(1, "A", "A.1", "x", "m2", 1, 1),
             Item(2, "A", "A.1", "y", "m2", 1, 1), Item(3, "A", "A.1", "z", "m2", 1, 1)});
    // Only opened, so RabItems is empty; SimpanRabItem must read the document first, or it would
    // number the item 1 and add a second division A.
    ASSERT_TRUE(RabItems.empty());
    ASSERT_FALSE(DocumentReadSinceOpened());
    const TSimpanResult r = SimpanRabItem(Full());
    ASSERT_TRUE(r.Stored);
    EXPECT_EQ(r.Nomor, 4);
    // The item goes after the four records, at position 4, and gets number 4 after items 1 to 3.
    EXPECT_EQ(r.RecNo, 4);
    EXPECT_FALSE(r.DivisiAppended);
    const QByteArray doc = Doc();
    ASSERT_EQ(doc.size(), 5 * RecordLayout::VorbSize);
    int divisions = 0;
    // Exactly one division record means the existing division A was found, not duplicated.
    for (int pos = 0; pos < 5; ++pos) divisions += DocRecordAt(doc, pos).Kind == dkDivisi;
    EXPECT_EQ(divisions, 1);
    EXPECT_TRUE(DocumentReadSinceOpened());
    // another document opened afterwards is again unread
    WriteFile(QStringLiteral("lain.kprj"), {});
    OpenDocFile(QStringLiteral("lain.kprj"), false);
    EXPECT_FALSE(DocumentReadSinceOpened());
}

TEST_F(Entry, HandPricedItemsKeepTheirTypedPrice) {
    OpenDoc({});
    // ls, Taksir and dihit are hand-priced codes, so the typed 777.5 survives each read.
    for (const char* code : {"ls", "Taksir", "dihit"}) {
        TBillEntryTexts t = Full();
        t.Combo1 = code;
        t.Text4 = "777.5";
        ASSERT_TRUE(SimpanRabItem(t).Stored);
        // Read after each store so the next item is numbered from the latest list.
        ReadOpenDocument();
    }
    TBillEntryTexts t = Full();
    t.Text4 = "99"; // a catalogue item is priced from its analysis at the next read
    ASSERT_TRUE(SimpanRabItem(t).Stored);
    ReadOpenDocument();
    ASSERT_EQ(RabItems.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(RabItems[size_t(i)].HargaSatuan, 777.5);
    // After the read the catalogue item shows the A.1 price 13000 in memory, while record 4 of the
    // file still holds the typed 99.
    EXPECT_DOUBLE_EQ(RabItems[3].HargaSatuan, 13000);
    EXPECT_EQ(RabItems[3].Nomor, 4);
    EXPECT_DOUBLE_EQ(DoubleAt(Doc(), 4 * RecordLayout::VorbSize + RecordLayout::Vorb::HargaSatuan), 99);
}

TEST_F(Entry, UpDownPercentageCheck) {
    struct Case {
        const char* text;
        bool ok;
        double factor;
        const char* after;
        QString message;
    };
    // HargaFaktor becomes 1 + p/100: 5 gives 1.05, -99 gives 0.01, 1000 gives 11. Below -99, above
    // 1000 and texts that are not numbers are refused; an empty text is taken as 0 and rewritten
    // to "0". A refusal keeps the 7.0 set before each case and sets ResultFlag to 1.
    const std::vector<Case> cases = {
        {"", true, 1.0, "0", {}},
        {"5", true, 1.05, "5", {}},
        {"-12", true, 0.88, "-12", {}},
        {"-99", true, 0.01, "-99", {}},
        {"250", true, 3.5, "250", {}},
        {"-99.5", false, 0.0, "-99.5", NaikTurunMinimumMsgText()},
        {"-100", false, 0.0, "-100", NaikTurunMinimumMsgText()},
        {"5-", false, 0.0, "5-", NotNumberMsgText()},
        {"1,5", false, 0.0, "1,5", NotNumberMsgText()},
        // the typing bound of a percentage
        {"1000", true, 11.0, "1000", {}},
        {"1000.01", false, 0.0, "1000.01", PercentTooLargeText()},
        {"1e15", false, 0.0, "1e15", PercentTooLargeText()},
        {"1e300", false, 0.0, "1e300", PercentTooLargeText()},
    };
    EXPECT_EQ(NaikTurunMinimumMsgText(), QStringLiteral("Penurunan harga maksimum -99%"));
    // Cleared so the upper bound is the typing bound alone, with no stored percentage to widen it.
    NaikTurunRecs.clear();
    for (const Case& c : cases) {
        HargaFaktor = 7.0;
        w->dialogs.messages.clear();
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(ValidateNaikTurunText(text), c.ok) << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.after)) << c.text;
        EXPECT_EQ(ResultFlag, c.ok ? 0 : 1) << c.text;
        if (c.ok) {
            EXPECT_NEAR(HargaFaktor, c.factor, 1e-12) << c.text;
            EXPECT_TRUE(w->dialogs.messages.isEmpty()) << c.text;
        } else {
            EXPECT_DOUBLE_EQ(HargaFaktor, 7.0) << c.text;
            EXPECT_EQ(w->dialogs.messages, QStringList{c.message}) << c.text;
        }
    }
}

TEST_F(Entry, PercentStoresRewriteTheFirstRecordElseAppend) {
    TVorb keep;
    keep.Kind = dkNaikTurun;
    keep.Uraian = QStringLiteral("tetap");
    keep.Nomor = 42;
    keep.HargaSatuan = 3;
    // The first dkNaikTurun record is at position 1; a second one follows at position 2.
    OpenDoc({Item(1, "A", "ls", "x", "ls", 1, 5), EncodeVorb(keep), Percent(dkNaikTurun, 9)});
    const QByteArray before = Doc();

    // The return is the position written: record 1, the first match, is rewritten and record 2 is
    // left alone.
    EXPECT_EQ(StorePercentRecord(dkNaikTurun, -12.5), 1);
    QByteArray doc = Doc();
    ASSERT_EQ(doc.size(), before.size());
    // only the percentage of the first such record changed
    QByteArray expected = before;
    const int at = RecordLayout::VorbSize + RecordLayout::Vorb::HargaSatuan;
    const double v = -12.5;
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    qToLittleEndian(bits, expected.data() + at);
    EXPECT_EQ(doc, expected);

    // no PPN record yet: one is appended, every other field zero
    EXPECT_EQ(StorePercentRecord(dkPpn, 10), 3);
    doc = Doc();
    ASSERT_EQ(doc.size(), 4 * RecordLayout::VorbSize);
    QByteArray ppn(RecordLayout::VorbSize, '\0');
    ppn[0] = char(dkPpn);
    const double ten = 10;
    std::memcpy(&bits, &ten, 8);
    qToLittleEndian(bits, ppn.data() + RecordLayout::Vorb::HargaSatuan);
    EXPECT_EQ(doc.mid(3 * RecordLayout::VorbSize), ppn);
    // the next store rewrites it in place
    EXPECT_EQ(StorePercentRecord(dkPpn, 11), 3);
    EXPECT_EQ(ReadFile("proyek.kprj").size(), 4 * RecordLayout::VorbSize);
    EXPECT_DOUBLE_EQ(DoubleAt(ReadFile("proyek.kprj"), 3 * RecordLayout::VorbSize + RecordLayout::Vorb::HargaSatuan),
                     11);
}

// A percentage beyond the bound is refused when typed, but the one the
// document holds (written before the bound, or by another program) is used
// as it stands, whether or not its field shows all its digits.
TEST_F(Entry, ThePercentageBoundIsForTypingOnly) {
    EXPECT_EQ(PercentTooLargeText(), QStringLiteral("Persentase terlalu besar. Paling besar 1,000%."));
    EXPECT_EQ(PercentTooSmallText(), QStringLiteral("Persentase terlalu kecil. Paling kecil -1,000%."));
    NaikTurunRecs.clear();
    PpnPersen = 0;
    const struct {
        TDocKind kind;
        double typed;
        QString refusal;
    } typed[] = {
        {dkNaikTurun, 1000, {}},          {dkNaikTurun, 1000.5, PercentTooLargeText()},
        {dkPpn, 11, {}},                  {dkPpn, 0, {}},
        {dkPpn, -1000, {}},               {dkPpn, 1e15, PercentTooLargeText()},
        {dkPpn, -1000.5, PercentTooSmallText()}, {dkPpn, 1.7e308, PercentTooLargeText()},
    };
    for (const auto& c : typed) EXPECT_EQ(TypedPercentRefusal(c.kind, c.typed), c.refusal) << c.typed;

    // A stored percentage widens the upper bound to its own value: the stored 5000.123... and
    // PpnPersen 1e200 pass, while 5001 and 2e200 are refused.
    TVorb stored;
    stored.Kind = dkNaikTurun;
    stored.HargaSatuan = 5000.123456789012345;
    NaikTurunRecs = {stored};
    PpnPersen = 1e200;
    EXPECT_EQ(TypedPercentRefusal(dkNaikTurun, stored.HargaSatuan), QString());
    // as its field shows it: 15 significant digits
    EXPECT_EQ(TypedPercentRefusal(dkNaikTurun, *ParseNumber(FloatToText(stored.HargaSatuan))), QString());
    EXPECT_EQ(TypedPercentRefusal(dkNaikTurun, 5001), PercentTooLargeText());
    EXPECT_EQ(TypedPercentRefusal(dkPpn, 1e200), QString());
    EXPECT_EQ(TypedPercentRefusal(dkPpn, 2e200), PercentTooLargeText());
    QString text = FloatToText(stored.HargaSatuan);
    EXPECT_TRUE(ValidateNaikTurunText(text));
    // 5000.123456789 percent gives the factor 1 + 50.00123456789 = 51.00123456789.
    EXPECT_NEAR(HargaFaktor, 51.00123456789, 1e-9);
    NaikTurunRecs.clear();
    PpnPersen = 0;
}

// A print or workbook of the bill stops with its message when an amount it
// shows is no longer a figure: the total, the total with PPN or the
// subtotal of a division.
TEST_F(Entry, ABillWhoseAmountsOverflowIsNotComputable) {
    // sub defaults to 0, a priced row; a non-zero sub makes a row the check does not count as an
    // amount.
    auto item = [](const char* divisi, double volume, double harga, uint16_t sub = 0) {
        TVorb e;
        e.Kind = dkRabItem;
        e.KodeDivisi = QString::fromLatin1(divisi);
        e.Volume = volume;
        e.HargaSatuan = harga;
        e.SubDivisi = sub;
        return e;
    };
    const struct {
        const char* what;
        std::vector<TVorb> items;
        double ppn;
        bool computable;
    } cases[] = {
        {"plain", {item("A", 2, 1e6), item("B", 1, 5e5)}, 11, true},
        {"the typing bounds", {item("A", 99999999999.9999, 9999999999999.99)}, 1000, true},
        {"stored figures beyond them", {item("A", 1e15, 1e200)}, 0, true},
        {"an item beyond a double", {item("A", 1e200, 1e200)}, 0, false},
        {"the sum beyond a double", {item("A", 1, 1.7e308), item("B", 1, 1.7e308)}, 0, false},
        {"a division beyond a double, the total not",
         {item("A", 1, 1.7e308), item("B", 1, -1.7e308), item("A", 1, 1.7e308)}, 0, false},
        {"the PPN takes it beyond", {item("A", 1, 1e308)}, 100, false},
        {"a heading row is no amount", {item("A", 1, 1e6), item("A", 1e200, 1e200, 1)}, 0, true},
        {"nothing", {}, 10, true},
    };
    for (const auto& c : cases) {
        RabItems = c.items;
        PpnPersen = c.ppn;
        EXPECT_EQ(IsBillComputable(), c.computable) << c.what;
        w->dialogs.messages.clear();
        // Zeroed before each call so that the 1 a stop sets shows only in the uncomputable cases.
        ResultFlag = 0;
        EXPECT_EQ(StopOnUncomputableTotal(), !c.computable) << c.what;
        EXPECT_EQ(w->dialogs.messages, c.computable ? QStringList() : QStringList{TotalTooLargeText()}) << c.what;
        EXPECT_EQ(ResultFlag, c.computable ? 0 : 1) << c.what;
    }
    RabItems.clear();
    PpnPersen = 0;
}

TEST_F(Entry, ConversionForPpnThrowsOnText) {
    EXPECT_DOUBLE_EQ(ConvertNumberOrThrow("10"), 10);
    EXPECT_DOUBLE_EQ(ConvertNumberOrThrow("-2.5"), -2.5);
    // Only a plain number with a dot converts; an empty text, a lone sign, an inner sign, a comma
    // or letters throw TConversionError.
    for (const char* bad : {"", "-", "1-2", "1,5", "abc"})
        EXPECT_THROW(ConvertNumberOrThrow(QString::fromUtf8(bad)), TConversionError) << bad;
}

TEST_F(Entry, GrandTotalWithPpn) {
    // Rows with sub 1 and 3 add nothing: the total is 4 x 250,000 = 1,000,000, and 10% PPN makes
    // 1,100,000.
    OpenDoc({Item(1, "A", "ls", "x", "ls", 4, 250000), Item(2, "A", "ls", "kepala", "", 100, 100, 1),
             Item(3, "A", "ls", "catatan", "", 100, 100, 3), Percent(dkPpn, 10)});
    ReadOpenDocument();
    EXPECT_DOUBLE_EQ(PpnPersen, 10);
    EXPECT_EQ(GrandTotalText(), QStringLiteral("1,100,000"));
    EXPECT_DOUBLE_EQ(TotalRab, 1000000);
    // With PpnPersen at zero the text drops to the bare total.
    PpnPersen = 0;
    EXPECT_EQ(GrandTotalText(), QStringLiteral("1,000,000"));
}

TEST_F(Entry, PreviewText) {
    // A number is shown comma-grouped with its decimals; a text that is not a number shows five
    // question marks.
    EXPECT_EQ(PreviewText("1234567.5"), QStringLiteral("1,234,567.5"));
    EXPECT_EQ(PreviewText("-12"), QStringLiteral("-12"));
    EXPECT_EQ(PreviewText("1-2"), QStringLiteral("?????"));
    EXPECT_EQ(PreviewText(""), QStringLiteral("?????"));
}
