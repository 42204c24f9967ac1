#pragma once
// Text helpers shared by every window and document: Indonesian month and
// day names, the place-and-date line of the offer, amounts in words
// ("Terbilang"), Roman numerals, two character filters and the shown form
// of a stored text. None of them touches a file.
#include <QDate>

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// Indonesian name of month 1..12 ("Januari" .. "Desember"); only the low
// eight bits of the value count; any other value gives an empty text.
QString MonthName(int month);

// Name of the day of the week of a date given as days since 30 December
// 1899 (time of day as the fraction): "Minggu", "Senin" .. "Sabtu".
QString DayName(double date);
QString DayName(const QDate& date);

// city + ", " + day + " " + MonthName(month) + " " + year.
QString BuildTanggalLine(const QString& kota, int hari, int bulan, int tahun);
// Sets TanggalLine from the first city record (KotaRec) and the offer date of
// the project record (Proyek: Hari, Bulan, SubDivisi = year). Without a city
// record the city part is empty; without a project record the date is 0 0 0.
void BuildTanggalLine();

// The amount in Indonesian words: 11 "sebelas", 150 "seratus lima puluh",
// 1000 "seribu", -25 "minus dua puluh lima", 12.05 "dua belas koma nol lima".
// Amounts beyond +/-1e16 (and values that are not finite) give
// TerbilangOutOfRangeText().
QString Terbilang(long double x);
QString TerbilangOutOfRangeText();

// Roman numeral of 1..5999 (thousands as "M" repeated up to five times);
// 0, negative values and values above 5999 give an empty text.
QString RomanNumeral(int32_t n);

// Keeps only "a".."z", "A".."Z" and "0".."9".
QString FilterAlnum(const QString& s);
// Keeps those, "_" and the blank.
QString FilterAlnumSpace(const QString& s);

// ---- Names of the progress outputs ----------------------------------------------------
// A date as "mmm-dd-yyyy" with the first three letters of the Indonesian
// month name ("Mar-05-2024", "Agu-17-2024"): the date part of every progress
// file name and print job, and of the progress windows' second date column.
// An invalid date gives an empty text.
QString FormatTanggalMmm(const QDate& date);
// The one character between a progress output's title and its date or week
// part, in every progress file name and print job: "_".
QString ProgressNameSeparator();
// A text typed by the user (a project code) made fit to stand in a file
// name: path separators, : * ? " < > | and control characters become "_",
// and "." or ".." becomes underscores, so that the name stays in its folder.
QString SafeFileNamePart(const QString& text);
// A stored code as a message names it: every control character (below 32,
// 127, and 128 to 159) written as "\xNN", so that a damaged code neither
// breaks the message's lines nor hides characters.
QString EscapedControlText(const QString& text);

// The words of a text for word wrapping: one blank is added at its end and
// the text is cut after every blank, so each word keeps its trailing blank
// ("a  b" gives "a ", " ", "b ").
QStringList SplitWordsKeepingBlank(const QString& text);

// ---- Stored texts as every output shows them ------------------------------------------
// A stored text keeps the bytes that are no valid UTF-8 as lone surrogates
// (core/records.h, DecodeStoredText), which no workbook, PDF, picture, page
// or window can show. Its shown form: a character cut short at the end of the
// text, blanks after it aside (a field cut to its capacity inside a
// character, a last word of a wrapped text), is left out, every
// other such byte is its Windows-1252 character (a text written by another
// program), and a lone surrogate that stands for no byte becomes U+FFFD.
// A text without surrogates comes back as it is, unchanged and uncopied.
// Every output channel passes its texts through it; the stored text itself
// stays as it was read, so saving it writes the same bytes.
// A text never cut to a capacity (a line of a method-statement file) is
// shown as TextEnd::Whole: its last byte too is its Windows-1252 character.
enum class TextEnd { MayBeCut, Whole };
QString DisplayText(const QString& text, TextEnd end = TextEnd::MayBeCut);
// The greedy word wrap of the printed documents over those words: each word
// is appended with one more blank; when the line becomes wider than `width`
// it ends without that word and the next line starts with the word alone.
// Returns the lines (at least one).
//
// Shaping a text is what costs in a print, so every word with its added
// blank is measured once and a line's width is the sum of its parts. The sum may
// differ from the width of the whole line by rounding and kerning at the
// joins, at most `slack` per part: only a line whose sum lies within that
// much of `width` is measured whole, so the lines are exactly those of
// measuring every line whole.
//   const QStringList lines = WrapWordLines(SplitWordsKeepingBlank(text), 400,
//       [&](const QString& t) { return canvas.textWidth(t); }, 3);
QStringList WrapWordLines(const QStringList& words, double width,
                          const std::function<double(const QString&)>& measure, double slack);
