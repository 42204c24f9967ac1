#pragma once
// The time schedule written to files: the three "Export" commands of the
// main window (picture, PDF, workbook) and what their three documents share:
// the wording of the chart's texts, the number formats, the week labels and
// the names of the files the progress reports write.
//
//     InstallScheduleExportMenu(Form1);   // "Export" > "... ke jpg/pdf/xls"
//
// Each command: an empty item table gives the empty-table message; the
// schedule check (ValidateJadwalItems) stops it when an item does not fit;
// then the weights and the planned S-curve (schedule/weights.h), the
// document (schedule_jpeg.h, schedule_pdf.h, schedule_xls.h) and the item
// table refilled, since the documents sort RabItems by Nomor.
//
// The documents are drawn from RabDivisi, RabItems (sorted in place by
// Nomor), Proyek[0] and the schedule globals of core/globals.h.
#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/textutil.h"

class TForm1;

// ---- Texts of the chart ------------------------------------------------------------
QString JadwalTitleText();                  // "PENJADWALAN PROYEK"
QString JadwalKegiatanLabel();              // "Kegiatan"
QString JadwalPekerjaanLabel();             // "Pekerjaan"
QString JadwalLokasiLabel();                // "Lokasi"
QString JadwalTahunLabel();                 // "Tahun Anggaran"
QString JadwalVolumeLabel();                // "Volume"
// The project the documents are of: Proyek[0], an empty record without one.
const TVorb& JadwalProject();
// The project header of every schedule document, in its order: Kegiatan,
// Pekerjaan, Lokasi, Tahun Anggaran and Volume with the project's values
// (empty without a project). The activity line (`always` false) is written
// only where it holds something.
struct TJadwalHeaderLine {
    QString label, value;
    bool always = true;
};
std::vector<TJadwalHeaderLine> JadwalHeaderLines();
QString JadwalNoTitle();                    // number column
QString JadwalUraianTitle();                // description column
QString JadwalBobotTitle();                 // weight column
QString JadwalVolumeTitle();                // workbook: volume column
QString JadwalSatuanTitle();                // workbook: unit column
QString JadwalKetTitle();                   // remarks column, "Ket"
QString JadwalTahunText(const QString& tahun);   // "Tahun " + the budget year
QString JadwalMingguKeText();               // "Minggu Ke"
QString JadwalDurasiText(int32_t days);     // the duration caption of the week header
QString JadwalZeroScaleText();              // bottom label of the percentage scale
// Summary rows: planned per week, planned cumulative, realised per week,
// realised cumulative (index 0..3).
QString JadwalSummaryLabel(int row);
// Progress mode: the duration written down the remarks column of the PDF.
QString JadwalPelaksanaanText(int32_t days);

// The label of week w (1..JadwalMinggu): its number, except the last week of
// a project that is not a whole number of weeks, which shows its days
// followed by the day suffix ("1 hr").
QString JadwalWeekLabel(int32_t w);
QString JadwalDaySuffix();                  // " hr"

// ---- Number formats -----------------------------------------------------------------
// Percentages of the chart, two decimals in the locale's separator.
QString JadwalPercent(double v);
// The short form of the last cumulative value (at most one decimal).
QString JadwalPercentShort(double v);

// ---- Dates and file names -------------------------------------------------------------
// Day + " " + the first three letters of the Indonesian month name, the form
// of the week dates of the progress charts ("5 Jan").
QString JadwalDayMonth(const QDate& date);
// FormatTanggalMmm ("mmm-dd-yyyy") and ProgressNameSeparator(), shared by
// every progress output name: core/textutil.h.
// The name of a progress output (ViewMode 100) without extension:
// ProgressTitle + the separator + " 0 " + the start date when MingguRealisasi
// is -5 (the plan alone), else the Roman numeral of CurWeek + 1, " " and the
// first day of that week (TanggalMulai + 7 x CurWeek).
QString ProgressOutputStem();

// ---- The commands ----------------------------------------------------------------------
// "Export" > "Penjadwalan Proyek (Time Schedule) ke jpg" (TForm1.MnjpgClick).
void MnjpgClick(TForm1* form);
// "Export" > "Penjadwalan Proyek (Time Schedule) ke pdf" (TForm1.mnpdfClick).
void mnpdfClick(TForm1* form);
// "Export" > "Penjadwalan Proyek (Time Schedule) ke xls" (TForm1.mnJadwalEClick).
void mnJadwalEClick(TForm1* form);
// Connects and shows the three entries.
void InstallScheduleExportMenu(TForm1* form);
