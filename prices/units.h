#pragma once
// The units of measure of the price and analysis database (akSatuan
// records, held in SatuanList sorted by their text): adding and deleting
// one unit. Each change is written at once and the database lists are read
// again.
#include <QString>

// The unit text as a record stores it (cut to 6 bytes).
QString StoredSatuan(const QString& text);
// True when SatuanList holds a unit equal to `text` as stored (letter case
// counts).
bool SatuanExists(const QString& text);
// Adds `text` as a unit in the first free record of the database, else at
// its end, and reloads the database. Returns false, writing nothing, when
// the unit exists already. ResultFlag := 0.
bool AddSatuan(const QString& text);
// Frees the record of the first unit of SatuanList equal to `text` and
// reloads the database. Returns false when there is none. ResultFlag := 1
// after a deletion, else 0.
bool DeleteSatuan(const QString& text);

QString SatuanExistsMsgText();   // "Satuan Sudah ada..."
QString SatuanAddedMsgText();    // "Data sudah ditambahkan"
QString NothingDeletedMsgText(); // "Data tidak ada yang terhapus"
