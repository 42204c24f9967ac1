#pragma once
// The main-menu entries of the bid letter, the "Spesifikasi Teknis" and the
// equipment mobilisation:
//   "Export" > "Penawaran ke xls" (mnTawarxl) and "Cetak" > "Penawaran"
//     (mnTawar1, which clicks it): the checks, then the bid letter window;
//   "Cetak" > "Spesifikasi Teknis" (mnMaterialSp) and "Export" >
//     "Spesifikasi Teknis" (XlMaterialSp, which clicks it);
//   "Export" > "Mobilisasi Alat" (mnxlmobil) and "Cetak" > "Mobilisasi
//     Alat" (mnMobil, which clicks it).
//
//   InstallTenderDocumentMenus(Form1, [](int topic) { ShowHelpTopic(topic); });
#include <QString>
#include <functional>

class TForm1;

// The message of the bid letter command when the bill has no item.
QString EmptyBillMsgText();

// "Penawaran ke xls": RequireProjectData, a bill with items, a valid price
// up/down percentage, the grand total brought up to date, the company's
// letterhead picture (company text + ".jpg" in the working folder; a
// missing or unreadable file leaves the picture as it was) into Form15,
// then Form15 shown.
void mnTawarxlClick(TForm1* mainWindow);

// Connects and shows the six entries; `showHelp` serves the mobilisation
// window's "Bantuan".
void InstallTenderDocumentMenus(TForm1* mainWindow, std::function<void(int topic)> showHelp);
