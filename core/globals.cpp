/*
 * Gives every shared global declared in core/globals.h its single definition and starting value.
 * The three record files are built here with the fixed record size of their kind, and are named
 * and opened later through Assign and Reset. The lists that headers promise one element after a
 * load start with one default element, and factors start at the neutral value 1. Definitions
 * inside this file are initialised in the order written, so the reference below binds to an
 * already defined string.
 */
#include "core/globals.h"

QString AppTitle;
QString MainCaption;
QString DocFileName;
QString OpenDocName;
QString DbFileName;
QString SettingsFileName;
QString DateFormatText;
QImage KopBitmap;

const QString DefaultDbFileName = QStringLiteral("bangrava.vdb");
const QString DefaultSettingsFileName = QStringLiteral("bangrava.his");
const QString DefaultDocFileName = QStringLiteral("tanpajudul.kprj");

// The record size is fixed at construction: DocFile always reads and writes RecordLayout::VorbSize
// bytes per record, whatever file it is later assigned.
TRecordFile DocFile(RecordLayout::VorbSize);
TRecordFile DbFile(RecordLayout::AtmSize);
TRecordFile SettingsFile(RecordLayout::HisSize);
TVorb DocRec;
TATM DbRec;
THis SettingsRec;

uint8_t ResultFlag = 0;
uint8_t ViewMode = 0;
int ConfirmAction = 0;
uint8_t HelpTopic = 0;
int32_t RecIndex = 0;
int32_t RecIndex2 = 0;
uint8_t NaikTurunValid = 0;
uint8_t PpnValid = 0;
double NumValue = 0.0;
QString TempText;
QString TempText2;
// Both scale factors start at 1, so a resize that runs before they are computed scales nothing.
float ScaleFactor1 = 1.0f;
float ScaleFactor2 = 1.0f;

QString SelKodeDivisi;
// A reference, not a second string: assigning through either name changes the one value.
QString& SelDivisiKode = SelKodeDivisi;
QString SelRabKodeDivisi;
QString SelItemRecNo;
QString SelItemKodeDivisi;
QString SelItemNo;
QString SelItemKodeAnalisis;
QString SelItemUraian;
QString SelItemSatuan;
// Starts at 1 so that a raise or lower applied without a pending factor leaves prices as they are.
double DaftarHargaFaktor = 1.0;
uint8_t ResourceCategory = 0;

QString CurKodeAnalisis;
double JumlahTenaga = 0.0;
double JumlahMaterial = 0.0;
double JumlahAlat = 0.0;
double HargaSatuanAnalisis = 0.0;
// 1 means a 0 % up/down percentage: a price of 1000 times 1 stays 1000; 1.1 (10 %) would give
// 1100.
double HargaFaktor = 1.0;
double PpnPersen = 0.0;
double TotalRab = 0.0;
int32_t MaxNoItem = 0;
int32_t MaxNoDivisi = 0;

uint8_t DbWriteKind = 0;
QString DbWriteKode;
QString DbWriteUraian;
QString DbWriteSatuan;
QString DbWriteKodeAnalisis;
QString DbWriteKodeDivisi;
double DbWriteHarga = 0.0;
double DbWriteKoefisien = 0.0;

std::vector<TVorb> RabItems;
std::vector<TVorb> RabDivisi;
// Proyek and the four company records start with one default element, so that index 0 can be read
// even before the first load.
std::vector<TVorb> Proyek(1);
std::vector<TVorb> NaikTurunRecs;
QString PendahuluAkhir;

std::vector<TATM> TenagaList;
std::vector<TATM> MaterialList;
std::vector<TATM> AlatList;
std::vector<TATM> AlatList2;
std::vector<TATM> AnalisisList;
std::vector<TATM> DivisiList;
std::vector<TATM> KoefTenagaList;
std::vector<TATM> KoefMaterialList;
std::vector<TATM> KoefAlatList;
std::vector<TATM> SatuanList;
std::vector<TATM> PerusahaanRec(1);
std::vector<TATM> PenandaTanganRec(1);
std::vector<TATM> KotaRec(1);
std::vector<TATM> JabatanRec(1);

std::vector<TATM> RekapList;
std::vector<TVorb> UniqueItems;
std::vector<TVorb> TanggalKirimList;
QString TanggalLine;

int32_t PrintLineWidth = 0;

std::vector<TATM> RekapTenaga;
std::vector<TATM> RekapMaterial;
std::vector<TATM> RekapAlat;
std::vector<TATM> UsedAnalisisList;
uint8_t PrintWithKop = 0;
uint8_t StandardVariant = 1;
float PrinterScale = 1.0f;
int32_t MarginLeft = 0;
int32_t PageRight = 0;
int32_t MarginTop = 0;
int32_t PageBottom = 0;
int32_t BottomReserve = 0;
int32_t RowHeight2 = 0;
int32_t RowHeight1 = 0;
int32_t LineThick = 0;
int32_t CurY = 0;
int32_t CurX = 0;
int32_t PageState = 0;
int32_t ColPos[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
int32_t RowTop = 0;
int32_t SegmentTop = 0;
int32_t ColX = 0;
QString WrapText;
QStringList WrapWords;
int32_t CellTextX = 0;
int32_t PrintFontSize = 0;

std::vector<THis> RiwayatList;

// Null whenever no workbook command is running; XlsSheet then points to nothing either.
xls::XlsWorkbook* XlsBook = nullptr;
xls::XlsWorksheet* XlsSheet = nullptr;

std::function<TProgressSigners()> ProgressSignersProvider;
// The provider is asked again on every call, so the texts are whatever the main-data window shows
// at that moment.
TProgressSigners ProgressSigners() {
    return ProgressSignersProvider ? ProgressSignersProvider() : TProgressSigners{};
}

int32_t JadwalHari = 0;
int32_t JadwalMinggu = 0;
uint8_t MingguPenuh = 0;
std::vector<double> RencanaMingguan;
std::vector<double> RencanaKumulatif;
std::vector<double> RealisasiMingguan;
std::vector<double> RealisasiKumulatif;
int32_t MingguRealisasi = -5;
QDate TanggalMulai;
QDate JadwalTanggalAwal;
std::vector<uint16_t> WeekX;
int32_t CurWeek = 0;
QString ProgressTitle;

QString OutputFileName;
double SpmkDate = 0.0;
uint16_t RealisasiHari = 0;
int16_t PelaksanaCount = 0;
