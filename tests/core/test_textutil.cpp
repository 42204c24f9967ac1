/*
 * Checks the text helpers against fixed tables of input and exact expected output. The helpers
 * read amounts as Indonesian words, write Roman numerals, name months and weekdays, and build the
 * dated city line. Others filter to ASCII characters or turn stored bytes into shown, escaped or
 * file-name text. Each loop tags a failure with its input or rule, so a bad row names itself. Two
 * tests change process-wide state, the default QLocale and the KotaRec and Proyek globals, and
 * assign it back before they end so later tests start from the same state.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <limits>
#include <ostream>
#include <string>

#include "core/globals.h"
#include "core/records.h"
#include "core/textutil.h"

namespace {

// One table row: the amount, as the long double Terbilang takes, and the exact words it must
// return, as UTF-8.
struct TerbilangCase {
    long double value;
    const char* words;
};

// Lets gtest print a failing row as its value and words instead of raw bytes; the cast to double
// is what the stream can show.
void PrintTo(const TerbilangCase& c, std::ostream* os) {
    *os << static_cast<double>(c.value) << " -> " << c.words;
}

class TerbilangTable : public ::testing::TestWithParam<TerbilangCase> {};

// Each row runs as its own test, named by its index through the lambda at the end of the
// instantiation, so a failure says which row broke.
TEST_P(TerbilangTable, GivesTheAmountInWords) {
    const TerbilangCase& c = GetParam();
    EXPECT_EQ(Terbilang(c.value), QString::fromUtf8(c.words)) << static_cast<double>(c.value);
}

// Rows fix the grouping rules: a group of exactly one takes the se- form for hundreds and
// thousands (100 seratus, 1000 seribu), but in 101000 the thousands group is 101 and reads in full
// as seratus satu ribu, while millions and up say satu (satu juta). 11 is sebelas, 12 to 19 use
// belas. Decimals read digit by digit after koma, keeping leading zeros (12.05 is koma nol lima),
// and 0.1 + 0.2, summed in double, reads as koma tiga.
INSTANTIATE_TEST_SUITE_P(
    Amounts, TerbilangTable,
    ::testing::Values(
        TerbilangCase{0, "nol"}, TerbilangCase{1, "satu"}, TerbilangCase{7, "tujuh"},
        TerbilangCase{10, "sepuluh"}, TerbilangCase{11, "sebelas"}, TerbilangCase{12, "dua belas"},
        TerbilangCase{19, "sembilan belas"}, TerbilangCase{20, "dua puluh"},
        TerbilangCase{21, "dua puluh satu"}, TerbilangCase{99, "sembilan puluh sembilan"},
        TerbilangCase{100, "seratus"}, TerbilangCase{101, "seratus satu"},
        TerbilangCase{110, "seratus sepuluh"}, TerbilangCase{150, "seratus lima puluh"},
        TerbilangCase{200, "dua ratus"},
        TerbilangCase{999, "sembilan ratus sembilan puluh sembilan"},
        TerbilangCase{1000, "seribu"}, TerbilangCase{1001, "seribu satu"},
        TerbilangCase{1100, "seribu seratus"}, TerbilangCase{2000, "dua ribu"},
        TerbilangCase{11000, "sebelas ribu"}, TerbilangCase{21000, "dua puluh satu ribu"},
        TerbilangCase{100000, "seratus ribu"}, TerbilangCase{101000, "seratus satu ribu"},
        TerbilangCase{1000000, "satu juta"}, TerbilangCase{1001000, "satu juta seribu"},
        TerbilangCase{2150011, "dua juta seratus lima puluh ribu sebelas"},
        TerbilangCase{1000000000, "satu milyar"},
        TerbilangCase{25000000000.0L, "dua puluh lima milyar"},
        TerbilangCase{1000000000000.0L, "satu trilyun"},
        TerbilangCase{1000000000000000.0L, "satu kwadrilyun"},
        TerbilangCase{1e16L, "sepuluh kwadrilyun"},
        TerbilangCase{1234567890123456.0L,
                      "satu kwadrilyun dua ratus tiga puluh empat trilyun lima ratus enam puluh "
                      "tujuh milyar delapan ratus sembilan puluh juta seratus dua puluh tiga ribu "
                      "empat ratus lima puluh enam"},
        // decimals and negatives
        TerbilangCase{0.5, "nol koma lima"}, TerbilangCase{12.05, "dua belas koma nol lima"},
        TerbilangCase{1500000.75, "satu juta lima ratus ribu koma tujuh lima"},
        TerbilangCase{0.1 + 0.2, "nol koma tiga"},
        TerbilangCase{0.000001, "nol koma nol nol nol nol nol satu"},
        TerbilangCase{-25, "minus dua puluh lima"}, TerbilangCase{-0.5, "minus nol koma lima"},
        TerbilangCase{-1000, "minus seribu"},
        // a value just below 3 reads as it shows with 15 digits
        TerbilangCase{2.9999999999999996, "tiga"}),
    [](const ::testing::TestParamInfo<TerbilangCase>& info) { return std::to_string(info.index); });

// 10000000000000002 lies just above 1e16 and is refused, while -1e16 is still read, so the bound
// is on the magnitude and includes 1e16; infinity and NaN give the same single out-of-range text,
// which must not be empty.
TEST(Terbilang, OutOfRange) {
    const QString out = TerbilangOutOfRangeText();
    EXPECT_FALSE(out.isEmpty());
    EXPECT_EQ(Terbilang(10000000000000002.0L), out);
    EXPECT_EQ(Terbilang(1e17L), out);
    EXPECT_EQ(Terbilang(-2e16L), out);
    EXPECT_EQ(Terbilang(std::numeric_limits<long double>::infinity()), out);
    EXPECT_EQ(Terbilang(std::numeric_limits<long double>::quiet_NaN()), out);
    EXPECT_EQ(Terbilang(-1e16L), QStringLiteral("minus sepuluh kwadrilyun"));
}

// The Indonesian locale writes a comma as decimal separator and dots between thousands, so output
// built through the default locale would change here. The checks are EXPECTs, which do not end the
// test, so the reset to the C locale always runs.
TEST(Terbilang, DoesNotDependOnTheLocale) {
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    EXPECT_EQ(Terbilang(12.05), QStringLiteral("dua belas koma nol lima"));
    EXPECT_EQ(Terbilang(2150011), QStringLiteral("dua juta seratus lima puluh ribu sebelas"));
    QLocale::setDefault(QLocale::c());
}

// Values below 1 and from 6000 up give an empty string; from 4000 the thousands are repeated M, so
// 5999 is MMMMMCMXCIX.
TEST(RomanNumeral, Table) {
    const std::pair<int, const char*> cases[] = {
        {0, ""},         {-5, ""},          {1, "I"},           {3, "III"},
        {4, "IV"},       {9, "IX"},         {14, "XIV"},        {40, "XL"},
        {49, "XLIX"},    {90, "XC"},        {400, "CD"},        {900, "CM"},
        {1994, "MCMXCIV"}, {2024, "MMXXIV"}, {3999, "MMMCMXCIX"}, {4000, "MMMM"},
        {5000, "MMMMM"}, {5999, "MMMMMCMXCIX"}, {6000, ""},      {100000, ""},
    };
    for (const auto& [n, roman] : cases) EXPECT_EQ(RomanNumeral(n), QString::fromLatin1(roman)) << n;
}

TEST(MonthName, NamesAndOutOfRange) {
    const char* names[] = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                           "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(MonthName(m), QString::fromLatin1(names[m - 1]));
    EXPECT_TRUE(MonthName(0).isEmpty());
    EXPECT_TRUE(MonthName(13).isEmpty());
    EXPECT_TRUE(MonthName(-1).isEmpty());   // low byte 255
    EXPECT_EQ(MonthName(256 + 3), QStringLiteral("Maret"));  // only the low eight bits count
    EXPECT_TRUE(MonthName(256).isEmpty());
}

// Takes either a day serial counted from 30 December 1899 or a QDate; the serial's whole part
// alone picks the weekday.
TEST(DayName, DaysSince1899) {
    const QDate base(1899, 12, 30);
    EXPECT_EQ(DayName(0.0), QStringLiteral("Sabtu"));   // 30 December 1899
    EXPECT_EQ(DayName(1.0), QStringLiteral("Minggu"));  // Sunday is day 1
    EXPECT_EQ(DayName(2.0), QStringLiteral("Senin"));
    // daysTo turns 5 March 2014 into its serial, so the serial and QDate overloads are checked on
    // the same day.
    const double d = base.daysTo(QDate(2014, 3, 5));  // a Wednesday
    EXPECT_EQ(DayName(d), QStringLiteral("Rabu"));
    EXPECT_EQ(DayName(d + 0.75), QStringLiteral("Rabu"));  // the time of day does not count
    EXPECT_EQ(DayName(d + 1), QStringLiteral("Kamis"));
    EXPECT_EQ(DayName(d + 2), QStringLiteral("Jumat"));
    EXPECT_EQ(DayName(d + 3), QStringLiteral("Sabtu"));
    EXPECT_EQ(DayName(d - 1), QStringLiteral("Selasa"));
    // The whole part of a negative serial is the day and the fraction the time, so -1.25 is day
    // -1, a Friday, and not floor's -2, which would be Thursday.
    EXPECT_EQ(DayName(-1.25), QStringLiteral("Jumat"));  // 29 December 1899, 06:00
    EXPECT_EQ(DayName(QDate(2014, 3, 5)), QStringLiteral("Rabu"));
    EXPECT_EQ(DayName(QDate(2014, 3, 9)), QStringLiteral("Minggu"));
    // An invalid QDate gives an empty name.
    EXPECT_TRUE(DayName(QDate()).isEmpty());
}

// The four-argument form joins city, day, month name and year. The form without arguments takes
// the city from the first KotaRec entry and day, month and year from Proyek's Hari, Bulan and
// SubDivisi, and writes into TanggalLine.
TEST(BuildTanggalLine, CityDayMonthYear) {
    EXPECT_EQ(BuildTanggalLine(QStringLiteral("Bandung"), 5, 3, 2014),
              QStringLiteral("Bandung, 5 Maret 2014"));

    // Copies of the globals, assigned back at the end so later tests do not see this city and
    // project.
    const auto kota = KotaRec;
    const auto proyek = Proyek;
    TATM k;
    k.Uraian = QStringLiteral("Yogyakarta");
    KotaRec = {k};
    TVorb p;
    p.Hari = 17;
    p.Bulan = 8;
    p.SubDivisi = 2024;
    Proyek = {p};
    BuildTanggalLine();
    EXPECT_EQ(TanggalLine, QStringLiteral("Yogyakarta, 17 Agustus 2024"));

    KotaRec.clear();  // no city stored: the date alone, no crash
    BuildTanggalLine();
    // The comma and blank stay even with no city, so the line starts with ", ".
    EXPECT_EQ(TanggalLine, QStringLiteral(", 17 Agustus 2024"));
    KotaRec = kota;
    Proyek = proyek;
}

// FilterAlnum keeps only ASCII letters and digits, dropping é, the underscore, blanks and signs;
// FilterAlnumSpace also keeps the blank and the underscore but still drops the tab.
TEST(Filters, KeepOnlyTheirCharacters) {
    const QString s = QStringLiteral("Rp 1.234,50-ab_C\u00e9/\t#");
    EXPECT_EQ(FilterAlnum(s), QStringLiteral("Rp123450abC"));
    EXPECT_EQ(FilterAlnumSpace(s), QStringLiteral("Rp 123450ab_C"));
    EXPECT_EQ(FilterAlnum(QString()), QString());
    EXPECT_EQ(FilterAlnum(QStringLiteral("AZaz09")), QStringLiteral("AZaz09"));
    EXPECT_EQ(FilterAlnumSpace(QStringLiteral("kode_1 A")), QStringLiteral("kode_1 A"));
}

// Stored bytes (as a data file holds them) -> what every output shows.
TEST(DisplayText, ShowsStoredBytesWithoutLoneSurrogates) {
    struct Case {
        const char* rule;
        QByteArray stored;
        QString shown;
    };
    // Bytes that are not UTF-8 show as their Windows-1252 characters, and 0x81, unassigned there,
    // shows as U+FFFD. Only at the very end are one to three bytes that could begin a valid
    // multi-byte character taken as a cut character and dropped. So E0 80 at the end, which no
    // valid character starts with, shows as two Windows-1252 characters.
    const Case cases[] = {
        {"valid UTF-8 as it is", "Beton fc' \xE2\x89\xA5 19,3 MPa m\xC2\xB3", QStringLiteral("Beton fc' \u2265 19,3 MPa m\u00B3")},
        {"two-byte character cut at the end", "Pasir pasang \xC3", QStringLiteral("Pasir pasang ")},
        {"a lead byte before the field's last blank is no cut character", "Caf\xE9 ", QStringLiteral("Caf\u00E9 ")},
        {"three-byte character cut after two bytes", "Galian \xE2\x80", QStringLiteral("Galian ")},
        {"four-byte character cut after three bytes", "A\xF0\x9F\x98", QStringLiteral("A")},
        {"Windows-1252 letters and signs", "Caf\xE9 m\xB3 \x96 \x80", QStringLiteral("Caf\u00E9 m\u00B3 \u2013 \u20AC")},
        {"lead byte inside the text is its Windows-1252 letter", "\xC3 tengah", QStringLiteral("\u00C3 tengah")},
        {"continuation bytes alone at the end", "m\xB2\xB3", QStringLiteral("m\u00B2\u00B3")},
        {"a byte Windows-1252 leaves empty", "x\x81y", QStringLiteral("x\uFFFDy")},
        {"lead byte with a wrong second byte at the end", "x\xE0\x80", QStringLiteral("x\u00E0\u20AC")},
        {"a character beyond U+FFFF at the end", "\xF0\x90\x83\x83", QString::fromUtf8("\xF0\x90\x83\x83")},
        {"a character beyond U+FFFF before a stray byte", "\xF0\x90\x83\x83\xFF", QString::fromUtf8("\xF0\x90\x83\x83") + QChar(0xFF)},
    };
    for (const Case& c : cases) {
        // Decoding must keep every byte recoverable, which the EncodeStoredText check below proves
        // row by row.
        const QString stored = DecodeStoredText(c.stored);
        const QString shown = DisplayText(stored);
        EXPECT_EQ(shown, c.shown) << c.rule;
        // isValidUtf16 fails on any lone surrogate, so none may reach the shown text.
        EXPECT_TRUE(shown.isValidUtf16()) << c.rule;
        EXPECT_EQ(EncodeStoredText(stored), c.stored) << c.rule;  // the stored form keeps its bytes
    }
    // Lone surrogates that stand for no stored byte.
    EXPECT_EQ(DisplayText(QString(QChar(0xD800)) + QLatin1Char('a')), QStringLiteral("\uFFFDa"));
    // A lone surrogate of either half that came from no stored byte becomes U+FFFD, with or
    // without text after it.
    EXPECT_EQ(DisplayText(QString(QChar(0xDE00))), QStringLiteral("\uFFFD"));
    // A whole text (a file's line) keeps its last byte as a character.
    EXPECT_EQ(DisplayText(DecodeStoredText(QByteArray("caf\xE9")), TextEnd::Whole), QStringLiteral("caf\u00E9"));
    // With MayBeCut, as in the loop's one-argument calls, a final E9 counts as a cut character and
    // is dropped; Whole shows it as é.
    EXPECT_EQ(DisplayText(DecodeStoredText(QByteArray("caf\xE9")), TextEnd::MayBeCut), QStringLiteral("caf"));
    const QString plain = QStringLiteral("Pekerjaan tanah");
    // Equal constData pointers show the result shares the input's buffer when nothing needs
    // changing.
    EXPECT_EQ(DisplayText(plain).constData(), plain.constData());  // no copy
}

}  // namespace

TEST(EscapedControlText, ControlCharactersAreWrittenAsTheirCode) {
    const struct {
        QString stored, shown;
    } cases[] = {
        {QStringLiteral("A.1"), QStringLiteral("A.1")},
        {QStringLiteral("A\x07.1\n"), QStringLiteral("A\\x07.1\\x0A")},
        {QString(QChar(0x7F)) + QChar(0x9F) + QStringLiteral("é²"), QStringLiteral("\\x7F\\x9Fé²")},
        {QString(QChar(0)), QStringLiteral("\\x00")},
        // Characters that steer the layout: direction marks, overrides and
        // isolates, line and paragraph separators, other format characters.
        {QStringLiteral("A") + QChar(0x202E) + QStringLiteral(".1"), QStringLiteral("A\\u202E.1")},
        {QString(QChar(0x2028)) + QChar(0x2029), QStringLiteral("\\u2028\\u2029")},
        {QString(QChar(0x200E)) + QChar(0x200F) + QChar(0x061C), QStringLiteral("\\u200E\\u200F\\u061C")},
        {QString(QChar(0x202A)) + QChar(0x202B) + QChar(0x202C) + QChar(0x202D),
         QStringLiteral("\\u202A\\u202B\\u202C\\u202D")},
        {QString(QChar(0x2066)) + QChar(0x2067) + QChar(0x2068) + QChar(0x2069),
         QStringLiteral("\\u2066\\u2067\\u2068\\u2069")},
        {QString(QChar(0xFEFF)) + QChar(0x200B) + QChar(0x00AD), QStringLiteral("\\uFEFF\\u200B\\u00AD")},
        {QString::fromUcs4(U"\U000E0001x"), QStringLiteral("\\U000E0001x")},  // a tag beyond U+FFFF
        {QString::fromUcs4(U"\U0001F600"), QString::fromUcs4(U"\U0001F600")},    // a picture stays
        // Bytes that are no UTF-8, as the data files keep them: named as bytes.
        {DecodeStoredText(QByteArray("caf\xE9")), QStringLiteral("caf\\xE9")},
        {DecodeStoredText(QByteArray("A\x81\xFF.1")), QStringLiteral("A\\x81\\xFF.1")},
        {DecodeStoredText(QByteArray("\xC3")), QStringLiteral("\\xC3")},          // a character cut short
        {DecodeStoredText(QByteArray("\xC3\xA9")), QStringLiteral("\u00E9")},      // valid UTF-8 stays
        // a lone half of a pair that stands for no byte
        {QString(QChar(0xD800)) + QStringLiteral("x"), QStringLiteral("\\uD800x")},
        {QStringLiteral("x") + QChar(0xDC10), QStringLiteral("x\\uDC10")},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapedControlText(c.stored), c.shown) << c.stored.toStdString();
}

// The messages that name a saved file show its path escaped: a project code
// with a line break or a direction override cannot break or turn the message.
TEST(EscapedControlText, SavedFileMessagesEscapeThePath) {
    // One of each escape kind: a line break, a right-to-left override and a kept byte.
    const QString code = QStringLiteral("P\n1") + QChar(0x202E) + DecodeStoredText(QByteArray("\xE9"));
    const QString path = QStringLiteral("/data/") + code + QStringLiteral(".xls");
    const QString escaped = QStringLiteral("/data/P\\x0A1\\u202E\\xE9.xls");
    EXPECT_EQ(EscapedControlText(path), escaped);
    // Backslashes are not doubled, so escaping the escaped path changes nothing.
    EXPECT_EQ(EscapedControlText(escaped), escaped);  // plain text stays as it is
}

// A proposed file name keeps what shows and leaves out what would hide or
// turn its characters: C1 controls, direction and format marks, separators,
// the byte-order mark and lone surrogates.
TEST(SafeFileNamePart, LeavesOutControlsAndMarksThatHideCharacters) {
    // Path-reserved characters, C0 controls and DEL become '_'; C1 controls, marks, separators,
    // lone surrogates and kept bytes that show nothing are dropped; a kept byte that shows a
    // character becomes it. Names of dots alone become underscores, checked after the dropping:
    // the override before '.' goes first, then the lone dot becomes '_'.
    const struct {
        QString stored, name;
    } cases[] = {
        {QStringLiteral("RAB-2024"), QStringLiteral("RAB-2024")},
        {QStringLiteral("a/b\\c:d*e?f\"g<h>i|j"), QStringLiteral("a_b_c_d_e_f_g_h_i_j")},
        {QStringLiteral("a\tb\nc") + QChar(0x7F), QStringLiteral("a_b_c_")},
        {QStringLiteral("a") + QChar(0x80) + QChar(0x85) + QChar(0x9F) + QStringLiteral("b"), QStringLiteral("ab")},
        {QStringLiteral("gpj") + QChar(0x202E) + QStringLiteral("exe.pdf"), QStringLiteral("gpjexe.pdf")},
        {QString(QChar(0x200E)) + QChar(0x200F) + QChar(0x061C) + QStringLiteral("x"), QStringLiteral("x")},
        {QString(QChar(0x202A)) + QChar(0x202B) + QChar(0x202C) + QChar(0x202D) + QStringLiteral("y"),
         QStringLiteral("y")},
        {QString(QChar(0x2066)) + QChar(0x2067) + QChar(0x2068) + QChar(0x2069) + QStringLiteral("z"),
         QStringLiteral("z")},
        {QString(QChar(0xFEFF)) + QStringLiteral("k") + QChar(0x2028) + QChar(0x2029), QStringLiteral("k")},
        {QStringLiteral("p") + QChar(0xD800) + QStringLiteral("q") + QChar(0xDC10), QStringLiteral("pq")},
        {QString::fromUcs4(U"\U0001F600a"), QString::fromUcs4(U"\U0001F600a")},  // a whole pair stays
        {DecodeStoredText(QByteArray("Caf\xE9")), QStringLiteral("Caf\u00E9")},   // a kept byte as it shows
        {DecodeStoredText(QByteArray("x\x81y")), QStringLiteral("xy")},            // a byte that shows nothing
        {QStringLiteral(".."), QStringLiteral("__")},
        {QString(QChar(0x202E)) + QStringLiteral("."), QStringLiteral("_")},
    };
    for (const auto& c : cases) {
        const QString name = SafeFileNamePart(c.stored);
        EXPECT_EQ(name, c.name) << c.stored.toStdString();
        // A round trip through UTF-8 would change any lone surrogate, so equality shows none is
        // left.
        EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name);  // valid UTF-8 throughout
    }
}
