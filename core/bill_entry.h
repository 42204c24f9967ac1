#pragma once
// The logic behind the bill entry of the main window: the checks of
// "Simpan", the numbering and writing of a new bill item and its division,
// the check of the price up/down percentage, the stores of the up/down and
// PPN percentages and the grand total. The main window only reads its fields
// and calls these; tests call them directly.
//
// Messages go through the standard messages (core/messages.h) and so through
// platform/dialogs.h; the caller puts the focus on the field named in the
// result.
#include "core/records.h"

#include <QString>
#include <cstdint>
#include <stdexcept>

class QWidget;

// The texts of the entry fields, as typed.
struct TBillEntryTexts {
    QString Text2;  // division code
    QString Text7;  // division name
    QString Combo1; // analysis code
    QString Text6;  // description (Uraian)
    QString Combo2; // unit
    QString Text5;  // volume
    QString Text4;  // unit price
};

// The entry field that a failed check points to.
enum class EntryField { None, Text2, Combo2, Text4, Text5, Text6, Text7, Combo1, Text8, Text10 };

// The first empty field, in the order the entry is checked: Text2, Combo2,
// Text4, Text5, Text6, Text7, Combo1. EntryField::None when all are filled.
EntryField FirstEmptyEntryField(const TBillEntryTexts& t);

struct TSimpanResult {
    bool Stored = false;                 // the item was written
    EntryField Focus = EntryField::None; // the field to focus after a failed check
    int32_t Nomor = 0;                   // number given to the item
    int32_t RecNo = -1;                  // its position in the document
    bool DivisiAppended = false;         // a division record was appended
    int32_t DivisiNomor = 0;             // its number
    int32_t DivisiRecNo = -1;            // its position
};

// "Simpan" without its refresh: the seven fields must be filled (the first
// empty one gets the empty-field message), a document must be open
// (RequireDocument), the volume and then the price must be numbers (the
// not-a-number message), the volume within MaxQuantity and a hand-typed
// price ("ls", "taksir", "dihit") within MaxPrice (core/number_limits.h). When the open document has not been read since it
// was opened, it is read first, so that numbers and divisions are counted
// against what it holds. Then the item gets the highest item number + 1 and
// goes into the first free record, else at the end; when no bill division
// has its division code (exact), a division record with the highest division
// number + 1 is appended at the end. ResultFlag is 1 when a check stopped it.
// Numbers that would pass the 32-bit limit refuse it (ItemNumberLimitMsgText,
// DivisiNumberLimitMsgText) before anything is written; the item and its
// division are written together or not at all.
TSimpanResult SimpanRabItem(const TBillEntryTexts& t, QWidget* parent = nullptr);

// Whether the in-memory bill lists belong to the open document file: set
// by MarkDocumentRead (the main window's document read does it), lost when
// another file is opened, and forgotten by ForgetDocumentRead (called after
// a document file is opened without being read).
bool DocumentReadSinceOpened();
void MarkDocumentRead();
void ForgetDocumentRead();
// Reads the open document into the bill lists (LoadDocument) and marks it
// read. The main window's refresh adds the fields and tables.
void ReadOpenDocument();

// ---- Numbers of new items and divisions --------------------------------------------------------
// A new item or division gets the highest number + 1 (the next ones + 2 ...).
// Numbers are 32-bit: a document whose highest number is at the limit (a
// number typed at the limit, a damaged file) cannot give the next one, and
// the command that needs it is refused with a message, writing nothing.
// The largest number a "No" cell takes is one below the limit.
constexpr int32_t LargestTypedNumber = 2147483646;
// Whether `count` further numbers after `highest` stay within 32 bits.
bool NextNumbersFit(int32_t highest, int64_t count);
QString ItemNumberLimitMsgText();   // the item numbers are at the limit
QString DivisiNumberLimitMsgText(); // the division numbers are at the limit
QString TypedNumberLimitMsgText();  // a "No" cell above LargestTypedNumber

// The check of the up/down percentage (ValidateNaikTurun) on the text of its
// field: ResultFlag := 0; an empty text becomes "0"; a text that is not a
// number gives the not-a-number message, one below -99 the message
// NaikTurunMinimumMsgText(); both set ResultFlag := 1 and leave HargaFaktor
// unchanged. A percentage above MaxPercent that is not the one the document
// holds gives PercentTooLargeText() the same way (TypedPercentRefusal).
// Otherwise HargaFaktor := p / 100 + 1. Returns true when valid.
bool ValidateNaikTurunText(QString& text, QWidget* parent = nullptr);
QString NaikTurunMinimumMsgText(); // "Penurunan harga maksimum -99%"
// The message that refuses typed percentage `p` for the document's `kind`
// (dkNaikTurun or dkPpn) record: empty when p is within MaxPercent either
// way, or is the percentage the document holds (as its field shows it: a
// stored figure is kept as it is); else PercentTooLargeText() or
// PercentTooSmallText().
QString TypedPercentRefusal(TDocKind kind, double p);

// The store of a document percentage: the first record of `kind` (dkNaikTurun
// or dkPpn) is rewritten with HargaSatuan := value, its other bytes kept;
// when there is none, a record of that kind with HargaSatuan := value (every
// other field zero) is appended. Returns the position written.
int32_t StorePercentRecord(TDocKind kind, double value);

// The conversion that "Simpan PPN" runs on its field: a text that is not a
// number raises TConversionError, which reaches the application's error
// message; nothing is written then.
class TConversionError : public std::runtime_error {
public:
    explicit TConversionError(const QString& text);
};
double ConvertNumberOrThrow(const QString& text);

// Whether every amount a bill output shows is a figure: the total, the total
// with PPN and the subtotal of every division a double holds (ComputeTotalRab
// first). A bill of stored figures beyond the typing bounds, or with
// percentages that multiply it, can pass that.
bool IsBillComputable();
// The stop of a print or workbook of the bill whose amounts are no longer
// figures: when !IsBillComputable(), shows TotalTooLargeText(), sets
// ResultFlag := 1 and returns true; nothing is written then.
bool StopOnUncomputableTotal(QWidget* parent = nullptr);

// The display formats of the bill tables and the grand total.
QString VolumeDisplayFormat();      // volumes in the item table
QString AmountDisplayFormat();      // prices and subtotals; the grand total
QString DivisiPriceDisplayFormat(); // prices in the per-division item list
QString PreviewFormat();            // the enlarged preview of a number field

// The grand total with PPN, ComputeTotalRab first, formatted as Label2 shows it.
QString GrandTotalText();
// The preview text of a number field: the number in the preview format, or
// "?????" when the text is not a number.
QString PreviewText(const QString& fieldText);
