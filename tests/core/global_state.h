#pragma once
// Puts the program's shared state back to how it starts: the data files
// closed, the file names, lists and selections empty, the factors and flags
// at their first values. Called by the test fixtures before and after each
// test so that no test sees what another left behind.
#include "core/bill_entry.h"
#include "core/datafiles.h"
#include "core/globals.h"

namespace testglobals {

inline void ResetCoreGlobals() {
    DocFile.Close();
    DbFile.Close();
    SettingsFile.Close();
    AppTitle.clear();
    MainCaption.clear();
    DocFileName.clear();
    OpenDocName.clear();
    DbFileName.clear();
    SettingsFileName.clear();
    RiwayatList.clear();
    RabItems.clear();
    RabDivisi.clear();
    NaikTurunRecs.clear();
    Proyek.assign(1, TVorb{});
    for (auto* l : {&TenagaList, &MaterialList, &AlatList, &AlatList2, &AnalisisList, &DivisiList,
                    &KoefTenagaList, &KoefMaterialList, &KoefAlatList, &SatuanList})
        l->clear();
    for (auto* l : {&PerusahaanRec, &PenandaTanganRec, &KotaRec, &JabatanRec}) l->assign(1, TATM{});
    SelKodeDivisi.clear();
    SelRabKodeDivisi.clear();
    SelItemRecNo.clear();
    SelItemKodeDivisi.clear();
    SelItemNo.clear();
    SelItemKodeAnalisis.clear();
    SelItemUraian.clear();
    CurKodeAnalisis.clear();
    HargaFaktor = 1.0;
    PpnPersen = 0.0;
    TotalRab = 0.0;
    DaftarHargaFaktor = 1.0;
    PrintLineWidth = 0;
    ResultFlag = 0;
    ViewMode = 0;
    ConfirmAction = 0;
    NaikTurunValid = 0;
    PpnValid = 0;
    JadwalHari = 0;
    JadwalMinggu = 0;
    MingguPenuh = 0;
    for (auto* a : {&RencanaMingguan, &RencanaKumulatif, &RealisasiMingguan, &RealisasiKumulatif}) a->clear();
    MingguRealisasi = -5;
    TanggalMulai = QDate();
    JadwalTanggalAwal = QDate();
    WeekX.clear();
    CurWeek = 0;
    ProgressTitle.clear();
    OutputFileName.clear();
    SpmkDate = 0.0;
    RealisasiHari = 0;
    PelaksanaCount = 0;
    ForgetDocumentRead();
}

}  // namespace testglobals
