#include "core/bill_entry.h"

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/messages.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/pricing.h"
#include "platform/dialogs.h"
#include "platform/file_errors.h"

#include <QFileInfo>
#include <QHash>
#include <QtEndian>
#include <cstring>

namespace {
// The document file whose records the bill lists were last read from.
QString& ReadFileName() {
    static QString name;
    return name;
}
}  // namespace

EntryField FirstEmptyEntryField(const TBillEntryTexts& t) {
    if (t.Text2.isEmpty()) return EntryField::Text2;
    if (t.Combo2.isEmpty()) return EntryField::Combo2;
    if (t.Text4.isEmpty()) return EntryField::Text4;
    if (t.Text5.isEmpty()) return EntryField::Text5;
    if (t.Text6.isEmpty()) return EntryField::Text6;
    if (t.Text7.isEmpty()) return EntryField::Text7;
    if (t.Combo1.isEmpty()) return EntryField::Combo1;
    return EntryField::None;
}

namespace {
QString OpenDocumentPath() {
    return DocFile.FileName().isEmpty() ? QString() : QFileInfo(DocFile.FileName()).absoluteFilePath();
}
}  // namespace

bool DocumentReadSinceOpened() {
    return DocFile.IsOpen() && !ReadFileName().isEmpty() && ReadFileName() == OpenDocumentPath();
}

void MarkDocumentRead() { ReadFileName() = OpenDocumentPath(); }

void ForgetDocumentRead() { ReadFileName().clear(); }

void ReadOpenDocument() {
    LoadDocument();
    MarkDocumentRead();
}

TSimpanResult SimpanRabItem(const TBillEntryTexts& t, QWidget* parent) {
    TSimpanResult r;
    // 1. the seven fields, in their order
    r.Focus = FirstEmptyEntryField(t);
    if (r.Focus != EntryField::None) {
        ShowEmptyFieldMsg(parent);
        return r;
    }
    // 2. an open document
    RequireDocument(parent);
    if (ResultFlag == 1) return r;
    // 3. volume, then price
    const std::optional<double> volume = ParseNumber(t.Text5);
    if (!volume) {
        ShowNotNumberMsg(parent);
        r.Focus = EntryField::Text5;
        return r;
    }
    if (!IsWithinQuantity(*volume)) {
        Dialogs::message(QuantityTooLargeText(), parent);
        r.Focus = EntryField::Text5;
        return r;
    }
    const std::optional<double> harga = ParseNumber(t.Text4);
    if (!harga) {
        ShowNotNumberMsg(parent);
        r.Focus = EntryField::Text4;
        return r;
    }
    if (!IsWithinItemPrice(t.Combo1, *harga)) {
        Dialogs::message(PriceTooLargeText(), parent);
        r.Focus = EntryField::Text4;
        return r;
    }
    // The numbers and the divisions count against what the document holds:
    // a document opened but not read yet (the default document at start-up)
    // is read first.
    if (!DocumentReadSinceOpened()) ReadOpenDocument();

    TRabEntry e;
    e.KodeDivisi = t.Text2;
    e.NamaDivisi = t.Text7;
    e.KodeAnalisis = t.Combo1;
    e.Uraian = t.Text6;
    e.Satuan = t.Combo2;
    e.Volume = *volume;
    e.HargaSatuan = *harga;

    // The numbers the item (and its division, when new) will get must fit,
    // before anything is written.
    FindMaxNoItem();
    if (!NextNumbersFit(MaxNoItem, 1)) {
        Dialogs::message(ItemNumberLimitMsgText(), parent);
        ResultFlag = 1;
        return r;
    }
    bool newDivisi = true;
    for (const TVorb& d : RabDivisi)
        if (d.KodeDivisi == t.Text2) newDivisi = false;
    if (newDivisi) {
        FindMaxNoDivisi();
        if (!NextNumbersFit(MaxNoDivisi, 1)) {
            Dialogs::message(DivisiNumberLimitMsgText(), parent);
            ResultFlag = 1;
            return r;
        }
    }
    // The item and its new division are written together, or neither is.
    TWriteBatch batch;

    // 4./5. the item: highest number + 1, first free record or the end
    FindMaxNoItem();
    MaxNoItem = MaxNoItem + 1;
    AppendRabItem(e);
    r.Stored = true;
    r.Nomor = MaxNoItem;
    r.RecNo = RecIndex;
    // 6. its division, when the bill does not have it yet
    if (!FindDivisiByCode(t.Text2)) {
        FindMaxNoDivisi();
        MaxNoDivisi = MaxNoDivisi + 1;
        AppendDivisi(e);
        r.DivisiAppended = true;
        r.DivisiNomor = MaxNoDivisi;
        r.DivisiRecNo = RecIndex;
    }
    batch.Commit();
    ResultFlag = 0;
    return r;
}

bool NextNumbersFit(int32_t highest, int64_t count) {
    return count <= 0 || int64_t(highest) + count <= int64_t(INT32_MAX);
}

QString ItemNumberLimitMsgText() {
    return QStringLiteral("Nomor item RAB sudah mencapai batas terbesar (2147483647), item baru tidak dapat "
                          "diberi nomor. Perkecil dulu nomor item yang terlalu besar pada tabel RAB.");
}

QString DivisiNumberLimitMsgText() {
    return QStringLiteral("Nomor divisi sudah mencapai batas terbesar (2147483647), divisi baru tidak dapat "
                          "diberi nomor. Perkecil dulu nomor divisi yang terlalu besar pada tabel divisi.");
}

QString TypedNumberLimitMsgText() {
    return QStringLiteral("Nomor terlalu besar, nomor terbesar yang dapat dipakai adalah 2147483646.");
}

QString NaikTurunMinimumMsgText() { return QStringLiteral("Penurunan harga maksimum -99%"); }

namespace {
// The percentage the document holds, as its field shows it. A figure read
// from the file is used as it stands; the bound is for what is typed.
bool IsStoredPercent(TDocKind kind, double p) {
    double stored = PpnPersen;
    if (kind == dkNaikTurun) {
        if (NaikTurunRecs.empty()) return false;
        stored = NaikTurunRecs.front().HargaSatuan;
    }
    const std::optional<double> shown = ParseNumber(FloatToText(stored));
    return stored == p || (shown && *shown == p);
}
}  // namespace

QString TypedPercentRefusal(TDocKind kind, double p) {
    if (IsWithinPercent(p) || IsStoredPercent(kind, p)) return {};
    return p > 0 ? PercentTooLargeText() : PercentTooSmallText();
}

bool ValidateNaikTurunText(QString& text, QWidget* parent) {
    ResultFlag = 0;
    if (text.isEmpty()) text = QStringLiteral("0");
    const std::optional<double> p = ParseNumber(text);
    if (!p) {
        ShowNotNumberMsg(parent);
        ResultFlag = 1;
        return false;
    }
    if (*p < -99.0) {
        Dialogs::message(NaikTurunMinimumMsgText(), parent);
        ResultFlag = 1;
        return false;
    }
    if (const QString refusal = TypedPercentRefusal(dkNaikTurun, *p); !refusal.isEmpty()) {
        Dialogs::message(refusal, parent);
        ResultFlag = 1;
        return false;
    }
    HargaFaktor = *p / 100.0 + 1.0;
    return true;
}

int32_t StorePercentRecord(TDocKind kind, double value) {
    DocFile.Reset();
    const int size = RecordLayout::VorbSize;
    const int32_t count = DocFile.Count();
    for (int32_t pos = 0; pos < count; ++pos) {
        QByteArray rec = DocFile.ReadRecord(pos);
        if (rec.size() < size || uint8_t(rec[0]) != kind) continue;
        // only the percentage changes; every other byte stays as read
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        qToLittleEndian(bits, rec.data() + RecordLayout::Vorb::HargaSatuan);
        DocFile.WriteRecord(pos, rec);
        return pos;
    }
    DocRec = TVorb{};
    DocRec.Kind = kind;
    DocRec.HargaSatuan = value;
    return AppendDocRec();
}

TConversionError::TConversionError(const QString& text)
    : std::runtime_error(ErrorTextBytes(text)) {}

double ConvertNumberOrThrow(const QString& text) {
    const std::optional<double> v = ParseNumber(text);
    if (!v) throw TConversionError(QStringLiteral("\"%1\" bukan angka yang sah").arg(text));
    return *v;
}

bool IsBillComputable() {
    ComputeTotalRab();
    if (!IsUsableTotal(TotalRab) || !IsUsableTotal(GrandTotalWithPpn())) return false;
    // A division's subtotal can pass what a double holds while the total,
    // summed in another order with negative amounts, does not.
    QHash<QString, double> divisions;
    for (const TVorb& e : RabItems) {
        if (e.SubDivisi != 0 && e.SubDivisi != 2) continue;
        double& sum = divisions[e.KodeDivisi];
        sum += e.Volume * e.HargaSatuan;
        if (!IsUsableTotal(sum)) return false;
    }
    return true;
}

bool StopOnUncomputableTotal(QWidget* parent) {
    if (IsBillComputable()) return false;
    Dialogs::message(TotalTooLargeText(), parent);
    ResultFlag = 1;
    return true;
}

QString VolumeDisplayFormat() { return QStringLiteral("#,##0.00"); }
QString AmountDisplayFormat() { return QStringLiteral("#,##0"); }
QString DivisiPriceDisplayFormat() { return QStringLiteral("#,##0.00"); }
QString PreviewFormat() { return QStringLiteral("#,##0.####"); }

QString GrandTotalText() {
    ComputeTotalRab();
    return ShownFigure(AmountDisplayFormat(), GrandTotalWithPpn());
}

QString PreviewText(const QString& fieldText) {
    const std::optional<double> v = ParseNumber(fieldText);
    if (!v) return NoFigureText();
    return FormatFloat(PreviewFormat(), *v);
}
