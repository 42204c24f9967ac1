#pragma once
// Text helpers shared by every window and document: Indonesian month and
// day names, the place-and-date line of the offer, amounts in words
// ("Terbilang"), Roman numerals, two character filters and the shown form
// of a stored text. None of them touches a file.
#include <QDate>

#include <QString>
#include <cstdint>

// The shown form of stored texts, the word wrap and file-name parts live
// with the writers that use them.
#include "platform/shown_text.h"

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
// EscapedControlText, the form of a stored text in a message: platform/shown_text.h.
