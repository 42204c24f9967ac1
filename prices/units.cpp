/*
 * Adds and deletes unit-of-measure records of the database, always comparing texts in the form a
 * record stores them, that is, cut to the record's capacity. Each change writes or frees one
 * record through the shared RecIndex and DbRec, then reloads the database so that SatuanList shows
 * the change.
 */
#include "prices/units.h"

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"

QString SatuanExistsMsgText() { return QStringLiteral("Satuan Sudah ada..."); }
QString SatuanAddedMsgText() { return QStringLiteral("Data sudah ditambahkan"); }
QString NothingDeletedMsgText() { return QStringLiteral("Data tidak ada yang terhapus"); }

QString StoredSatuan(const QString& text) { return CutToCapacity(text, RecordLayout::Atm::SatuanCap); }

bool SatuanExists(const QString& text) {
    // The search uses the cut form, so a typed text longer than the capacity matches the record
    // that holds its cut prefix.
    const QString stored = StoredSatuan(text);
    for (const TATM& s : SatuanList)
        if (s.Satuan == stored) return true;
    return false;
}

bool AddSatuan(const QString& text) {
    ResultFlag = 0;
    if (SatuanExists(text)) return false;
    if (!FindFreeDbSlot()) RecIndex += 1;
    DbRec = TATM{};
    DbRec.Kind = akSatuan;
    DbRec.Satuan = StoredSatuan(text);
    StoreDbRec(RecIndex);
    // The reload rebuilds SatuanList, so a second add of the same text in this session is refused.
    ReloadDatabase();
    ResultFlag = 0;
    return true;
}

bool DeleteSatuan(const QString& text) {
    ResultFlag = 0;
    const QString stored = StoredSatuan(text);
    for (const TATM& s : SatuanList) {
        if (s.Satuan != stored) continue;
        RecIndex = s.RecNo;
        DeleteDbRec();
        ReloadDatabase();
        ResultFlag = 1;
        return true;
    }
    return false;
}
