#pragma once
// The agency list: texts the user types once and picks later as the "Dinas"
// of a bid letter or the "Instansi" of the progress main data. Each entry is
// one hkKepada record of the settings file (Teks = the text; Nilai = the
// record's own position once the entry has been saved over). Entries are
// known by their text, compared exactly; other kinds of settings records
// (history, line width) are never read or written here.
//   std::vector<TKepadaEntry> list = ReadKepadaList();
//   SaveKepada(text);     // rewrites the first entry of that text, else appends
//   DeleteKepada(text);   // frees every entry of that text
#include <QString>
#include <cstdint>
#include <vector>

struct TKepadaEntry {
    QString Teks;
    double Nilai = 0.0;
    int32_t Pos = 0;  // record position in the settings file
};

// Creates the settings file empty when it is missing and opens it; ResultFlag := 0.
void OpenKepadaFile();
// The hkKepada entries in file order.
std::vector<TKepadaEntry> ReadKepadaList();
// The first entry whose text equals `text` is rewritten in place (Nilai :=
// its position, Teks := the text cut to 250 characters; ResultFlag := 1);
// without one, an entry is appended at the end of the file.
void SaveKepada(const QString& text);
// Every entry whose text equals `text` is freed (kind hkFree, the rest kept).
void DeleteKepada(const QString& text);
