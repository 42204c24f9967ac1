// The activity network: worked networks with their event times, the
// network length and the critical arrows; the cases the sweeps once
// computed short (an event 1 not after the start, an activity named by two
// sets) and the cycle reported at once; the predecessor-list texts; the
// input check and the end activity's record in the document.
#include "tests/estimate/price_bill_fixture.h"

#include "schedule/network.h"

using namespace pbfx;

namespace {

// A bill item as an activity: number, list, duration.
TVorb Act(const QString& number, const QString& list, int32_t durasi, uint16_t sub = 0) {
    TVorb v;
    v.Kind = dkRabItem;
    v.NoKegiatan = number;
    v.Pendahulu = list;
    v.Durasi = durasi;
    v.SubDivisi = sub;
    v.Uraian = QStringLiteral("Pekerjaan ") + number;
    v.RecNo = 10 + number.toInt();
    v.Nomor = number.toInt();
    return v;
}

std::vector<int> Earliest(const TCpmNetwork& n) {
    std::vector<int> v;
    for (const TVorb& e : n.events) v.push_back(e.Hari);
    return v;
}
std::vector<int> Latest(const TCpmNetwork& n) {
    std::vector<int> v;
    for (const TVorb& e : n.events) v.push_back(e.Bulan);
    return v;
}
const TVorb& EventNo(const TCpmNetwork& n, int nomor) { return n.events.at(size_t(nomor)); }
// The numbers of the bill-item activities with a critical arrow.
std::vector<QString> Critical(const TCpmNetwork& n) {
    std::vector<QString> out;
    for (size_t a = 1; a + 1 < n.kegiatan.size(); ++a) {
        const TVorb& k = n.kegiatan[a];
        for (int32_t h : n.heads[a])
            if (IsCriticalArrow(EventNo(n, k.Hari), EventNo(n, h), k.Durasi)) {
                out.push_back(k.KodeDivisi);
                break;
            }
    }
    return out;
}

}  // namespace

// ---- Worked networks ---------------------------------------------------------------------

TEST(CpmNetwork, WorkedNetworks) {
    struct Case {
        const char* rule;
        std::vector<TVorb> items;
        QString akhir;
        std::vector<int> earliest, latest;
        int length;
        std::vector<QString> critical;
        int rows;
    } cases[] = {
        {"one item after the start", {Act("1", "+0", 4)}, "+1", {0, 0, 4}, {4, 0, 4}, 4, {"1"}, 1},
        {"a branch joining again",
         {Act("1", "+0", 3), Act("2", "+1", 2), Act("3", "+1", 4), Act("4", "+2+3", 1)},
         "+4",
         {0, 0, 3, 7, 8},
         {8, 0, 3, 7, 8},
         8,
         {"1", "3", "4"},
         2},
        {"first item not after the start: event 1 gets its time",
         {Act("1", "+2", 3), Act("2", "+0", 5)},
         "+1",
         {0, 5, 0, 8},
         {8, 5, 0, 8},
         8,
         {"1", "2"},
         1},
        {"an activity named by two sets ends at both",
         {Act("1", "+0", 3), Act("2", "+1", 2), Act("3", "+1+2", 4)},
         "+3",
         {0, 0, 3, 5, 9},
         {9, 0, 3, 5, 9},
         9,
         {"1", "2", "3"},
         1},
        {"a cycle without duration settles",
         {Act("1", "+0+2", 0), Act("2", "+1", 0), Act("3", "+2", 4)},
         "+3",
         {0, 0, 0, 0, 4},
         {4, 0, 0, 0, 4},
         4,
         {"1", "2", "3"},
         1},
    };
    for (const Case& c : cases) {
        const TCpmNetwork n = BuildCpmNetwork(c.items, c.akhir, 99);
        ASSERT_EQ(n.problem, TCpmProblem::None) << c.rule;
        EXPECT_EQ(Earliest(n), c.earliest) << c.rule;
        EXPECT_EQ(Latest(n), c.latest) << c.rule;
        EXPECT_EQ(n.length, c.length) << c.rule;
        EXPECT_EQ(Critical(n), c.critical) << c.rule;
        EXPECT_EQ(n.rows, c.rows) << c.rule;
    }
}

TEST(CpmNetwork, OneItemRunsFromEventOneToTheEndEvent) {
    const TCpmNetwork n = BuildCpmNetwork({Act("1", "+0", 4)}, "+1", 99);
    ASSERT_EQ(n.kegiatan.size(), 3u);
    const TVorb& start = n.kegiatan[0];
    EXPECT_EQ(start.KodeDivisi, "0");
    EXPECT_EQ(start.Uraian, "Mulai");
    EXPECT_EQ(start.Pendahulu, "A");
    EXPECT_EQ(start.RecNo, -1);
    EXPECT_EQ(start.Hari, 0);
    EXPECT_EQ(start.Bulan, 1);
    const TVorb& item = n.kegiatan[1];
    EXPECT_EQ(item.Hari, 1);
    EXPECT_EQ(item.Bulan, 2);
    EXPECT_EQ(item.Ekstra2, "+2");
    EXPECT_EQ(item.RecNo, 11);
    const TVorb& end = n.kegiatan[2];
    EXPECT_EQ(end.KodeDivisi, "2");
    EXPECT_EQ(end.Uraian, "Selesai");
    EXPECT_EQ(end.RecNo, -2);
    EXPECT_EQ(end.Hari, 2);
    EXPECT_EQ(end.Bulan, 0);  // no set names the end activity
    EXPECT_EQ(end.Mulai, 4);
    ASSERT_EQ(n.events.size(), 3u);
    EXPECT_EQ(n.events[0].Pendahulu, "0");
    EXPECT_EQ(n.events[1].Pendahulu, "+0");
    EXPECT_EQ(n.events[2].Pendahulu, "+1");
    EXPECT_EQ(n.events[2].RecNo, -2);
    EXPECT_EQ(n.events[0].Kind, 1);  // the start activity leaves the start event
}

TEST(CpmNetwork, StartsOfTheActivitiesComeFromTheirTailEvents) {
    // The item after event 1 starts when its predecessor ends, and its
    // latest time is that of its tail (the item fitting the starts relies on both).
    const TCpmNetwork n = BuildCpmNetwork({Act("1", "+2", 3), Act("2", "+0", 5), Act("3", "+0", 1)}, "+1+3", 0);
    ASSERT_EQ(n.problem, TCpmProblem::None);
    EXPECT_EQ(n.kegiatan[1].Mulai, 5);
    EXPECT_EQ(n.kegiatan[1].SubDivisi, 5);
    EXPECT_EQ(n.kegiatan[2].Mulai, 0);
    EXPECT_EQ(n.kegiatan[3].Mulai, 0);
    EXPECT_EQ(n.kegiatan[3].SubDivisi, 0);  // the event of "+0" is critical through item 2
    EXPECT_EQ(n.length, 8);
}

TEST(CpmNetwork, CyclesAndTimesBeyondSixteenBitsStopAtOnce) {
    struct Case {
        const char* rule;
        std::vector<TVorb> items;
        QString akhir;
    } cases[] = {
        {"two activities following each other", {Act("1", "+0+2", 3), Act("2", "+1", 2)}, "+2"},
        {"an activity following itself", {Act("1", "+0+1", 1)}, "+1"},
        {"a chain longer than 65535 weeks", {Act("1", "+0", 40000), Act("2", "+1", 30000)}, "+2"},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildCpmNetwork(c.items, c.akhir, 0).problem, TCpmProblem::Limit) << c.rule;
}

TEST(CpmNetwork, SetsAreExactTextsAndNotesLeaveTheStartEvent) {
    // Lists written in two orders form two events until normalised.
    std::vector<TVorb> items = {Act("1", "+0", 1), Act("2", "+0", 1), Act("3", "+1+2", 1), Act("4", "+2+1", 1)};
    EXPECT_EQ(BuildCpmNetwork(items, "+3+4", 0).events.size(), 5u);
    for (TVorb& item : items) item.Pendahulu = NormalisePendahulu(item.Pendahulu);
    EXPECT_EQ(BuildCpmNetwork(items, "+3+4", 0).events.size(), 4u);

    // A note row with the entry defaults ("0", "0") leaves the start event
    // and is never a head (the start activity owns the number 0); it shares
    // the successors of the start activity, itself among them.
    TVorb note = Act("0", "0", 0, 3);
    const TCpmNetwork n = BuildCpmNetwork({Act("1", "+0", 2), note}, "+1", 0);
    ASSERT_EQ(n.problem, TCpmProblem::None);
    EXPECT_EQ(n.kegiatan[2].Hari, 0);
    EXPECT_TRUE(n.heads[2].empty());
    EXPECT_EQ(n.kegiatan[2].Ekstra2, "+1+0");
    EXPECT_EQ(n.kegiatan[0].Ekstra2, "+1+0");
    EXPECT_EQ(n.rows, 2);  // the start activity and the note leave event 0
    EXPECT_EQ(n.length, 2);
}

TEST(CpmNetwork, SuccessorListsAndTheirCheck) {
    // A number named twice is appended twice; the end activity's number
    // given to a bill item matches both.
    const TCpmNetwork twice = BuildCpmNetwork({Act("1", "+0", 1), Act("2", "+1+1", 1)}, "+2", 0);
    EXPECT_EQ(twice.kegiatan[1].Ekstra2, "+2+2");
    const TCpmNetwork same = BuildCpmNetwork({Act("1", "+0", 1), Act("3", "+1", 1)}, "+3", 0);
    EXPECT_EQ(same.kegiatan[2].KodeDivisi, "3");
    EXPECT_EQ(same.kegiatan[3].KodeDivisi, "3");

    // An empty end list: the first activity named by no list is reported.
    const TCpmNetwork open = BuildCpmNetwork({Act("1", "+0", 1), Act("2", "+0", 1)}, "", 0);
    ASSERT_EQ(open.problem, TCpmProblem::NoSuccessor);
    EXPECT_EQ(open.faultIndex, 1);
    EXPECT_EQ(CpmNoSuccessorMsgText(open.kegiatan[1]),
              "Kegiatan 1 Pekerjaan 1 belum memiliki kegiatan sesudah (successor). "
              "Jika tidak ada jadikan Kegiatan Akhir sebagai kegiatan sesudahnya.");
    // No list names the start: the start activity itself is reported.
    const TCpmNetwork noStart = BuildCpmNetwork({Act("1", "+9", 1)}, "+1", 0);
    ASSERT_EQ(noStart.problem, TCpmProblem::NoSuccessor);
    EXPECT_EQ(noStart.faultIndex, 0);
    EXPECT_TRUE(CpmNoSuccessorMsgText(noStart.kegiatan[0]).startsWith("Kegiatan 0 Mulai belum"));
}

// ---- Predecessor-list texts -----------------------------------------------------------------

TEST(CpmLists, NormalisedRemovedAndNamed) {
    struct Case {
        const char* rule;
        QString in, normalised;
    } cases[] = {
        {"numbers in text order, each after a plus", "3+12+1", "+1+12+3"},
        {"empty pieces dropped", "+1++2+", "+1+2"},
        {"the bare entry default", "0", "+0"},
        {"an empty list stays empty", "", ""},
        {"a proper prefix comes first", "+10+1", "+1+10"},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalisePendahulu(c.in), c.normalised) << c.rule;

    EXPECT_TRUE(PendahuluNames("+1+12", "1"));
    EXPECT_FALSE(PendahuluNames("+12", "1"));
    EXPECT_FALSE(PendahuluNames("+07", "7"));
    EXPECT_EQ(RemoveFromPendahulu("+1+12", "1"), "+12");
    EXPECT_EQ(RemoveFromPendahulu("+1+12+1", "1"), "+12");
    EXPECT_EQ(RemoveFromPendahulu("0", "0"), "");

    QStringList t = {"b", "a", "ab", "a"};
    SortTextArray(t);
    EXPECT_EQ(t, (QStringList{"a", "a", "ab", "b"}));
}

TEST(CpmLists, SortPendahuluListNormalisesTheItemAtRecIndex) {
    ResetState();
    RabItems = {Act("1", "+0", 1), Act("2", "3+12+1", 1)};
    RecIndex = 1;
    SortPendahuluList();
    EXPECT_EQ(RabItems[1].Pendahulu, "+1+12+3");
    EXPECT_EQ(RabItems[0].Pendahulu, "+0");
    CollectPendahuluSets({Act("1", "+0", 1), Act("2", "+0", 1), Act("3", "+1", 1)});
    ASSERT_EQ(UniqueItems.size(), 2u);
    EXPECT_EQ(UniqueItems[0].Uraian, "Pekerjaan 1");
    EXPECT_EQ(UniqueItems[1].Pendahulu, "+1");
    ResetState();
}

// ---- The input check, the computation into the globals ---------------------------------------

TEST(CpmGlobals, InputCheckAndComputation) {
    Folder f;
    RabItems = {Act("1", "+0", 3), Act("", "+1", 1), Act("3", "", 1)};
    ValidateCpmInput();
    EXPECT_EQ(ResultFlag, 1);
    EXPECT_EQ(f.dialogs.messages, QStringList{CpmNoKegiatanMsgText()});
    RabItems[1].NoKegiatan = QStringLiteral("2");
    f.dialogs.messages.clear();
    ValidateCpmInput();
    EXPECT_EQ(f.dialogs.messages, QStringList{CpmPendahuluMsgText()});
    RabItems[2].Pendahulu = QStringLiteral("+2");
    f.dialogs.messages.clear();
    ValidateCpmInput();
    EXPECT_EQ(ResultFlag, 0);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());

    PendahuluAkhir = QStringLiteral("+3");
    JadwalMinggu = 10;
    ComputeCpmNetwork();
    EXPECT_EQ(ResultFlag, 0);
    EXPECT_EQ(JadwalMinggu, 5);
    EXPECT_EQ(NetworkRows, 1);
    EXPECT_EQ(KegiatanList.size(), 5u);
    EXPECT_EQ(NetworkEvents.size(), 5u);
    EXPECT_EQ(UniqueItems.size(), 3u);

    RabItems[0].Pendahulu = QStringLiteral("+0+3");
    ComputeCpmNetwork();
    EXPECT_EQ(ResultFlag, 1);
    EXPECT_EQ(JadwalMinggu, 0);
    EXPECT_EQ(f.dialogs.last(), CpmLimitMsgText());
}

// ---- The end activity's record ------------------------------------------------------------

TEST(CpmStore, PendahuluAkhirIsAppendedOnceThenRewrittenInPlace) {
    Folder f;
    QByteArray freeRec = fx::vorb(dkFree);
    f.Doc({fx::vorb(dkProyek), freeRec, fx::rabItem(1, "D1", "ls", 1, 100)});
    PendahuluAkhir = QStringLiteral("+1");
    StorePendahuluAkhir();
    EXPECT_EQ(ResultFlag, 0);
    ASSERT_EQ(f.DocCount(), 4);  // appended, the free record left free
    EXPECT_EQ(uint8_t(f.DocRecord(1)[0]), dkFree);
    QByteArray rec = f.DocRecord(3);
    EXPECT_EQ(uint8_t(rec[0]), dkPendahuluAkhir);
    EXPECT_EQ(fx::readText(rec, 563), "+1");
    EXPECT_EQ(fx::readI32(rec, vorb::Nomor), 0);  // nothing of the item carried in
    EXPECT_EQ(fx::readText(rec, vorb::Uraian), "");

    PendahuluAkhir = QStringLiteral("+1+2");
    StorePendahuluAkhir();
    EXPECT_EQ(ResultFlag, 1);
    EXPECT_EQ(f.DocCount(), 4);
    EXPECT_EQ(fx::readText(f.DocRecord(3), 563), "+1+2");
    LoadDocument();
    EXPECT_EQ(PendahuluAkhir, "+1+2");
}
