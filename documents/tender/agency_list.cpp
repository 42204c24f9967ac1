/*
 * Reads, saves and frees the hkKepada records of the settings file. Each function first calls
 * OpenKepadaFile, which also sets ResultFlag to 0. ReadKepadaList reads every record at once,
 * while SaveKepada and DeleteKepada walk the file one record at a time through SettingsRec.
 */
#include "documents/tender/agency_list.h"

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"

void OpenKepadaFile() {
    OpenSettingsFile();
    ResultFlag = 0;
}

std::vector<TKepadaEntry> ReadKepadaList() {
    OpenKepadaFile();
    std::vector<TKepadaEntry> list;
    const std::vector<THis> records = ReadSettingsFile();
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].Kind != hkKepada) continue;
        // Pos is the index among all records, other kinds included. For example, an entry after
        // three history records gets Pos 3.
        list.push_back({records[i].Teks, records[i].Nilai, int32_t(i)});
    }
    return list;
}

void SaveKepada(const QString& text) {
    OpenKepadaFile();
    const int32_t count = SettingsRecCount();
    for (int32_t pos = 0; pos < count; ++pos) {
        ReadSettingsRec(pos);
        if (SettingsRec.Kind != hkKepada || SettingsRec.Teks != text) continue;
        // The text is the one stored: only the position it keeps, when it
        // differs, is written.
        if (SettingsRec.Nilai != pos) {
            // Nilai is set to the record's own position, so an entry saved again records where it
            // sits.
            SettingsRec.Nilai = pos;
            UpdateSettingsRec(pos, HisField::Nilai);
        }
        // Only a matched entry sets ResultFlag to 1. An appended entry leaves the 0 set by
        // OpenKepadaFile.
        ResultFlag = 1;
        return;
    }
    // Starting from a default THis keeps fields of the last record read from carrying over into
    // the new one.
    SettingsRec = THis{};
    SettingsRec.Kind = hkKepada;
    SettingsRec.Teks = text;
    AppendSettingsRec();
}

void DeleteKepada(const QString& text) {
    OpenKepadaFile();
    const int32_t count = SettingsRecCount();
    for (int32_t pos = 0; pos < count; ++pos) {
        ReadSettingsRec(pos);
        if (SettingsRec.Kind != hkKepada || SettingsRec.Teks != text) continue;
        // The loop goes on after a match, so every entry with that text is freed.
        FreeSettingsRec(pos);
    }
}
