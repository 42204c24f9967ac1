/*
 * Turns a typed formula into a compact postfix token stream and evaluates such a stream against
 * cell values. compileFormula hands the text to Parser, a recursive descent over expression, term,
 * unary and primary that appends each operator after its operands, writing 16-bit fields low byte
 * first. Kind follows each subexpression, so a cell range is accepted only as a SUM argument.
 * evaluateFormula walks the bytes with a stack of Item, asks the caller's lookup for cells, and
 * yields a number or an ErrorCode. The evaluator reads back exactly the tokens the parser writes,
 * so the two must change together.
 */
#include "platform/xls_formula.h"

#include <QLocale>
#include <cmath>
#include <cstring>
#include <vector>

namespace xls {

namespace {

// Token ids (the operand class is folded into the id: 0x2_ reference,
// 0x4_ value).
constexpr std::uint8_t kTokAdd = 0x03, kTokSub = 0x04, kTokMul = 0x05, kTokDiv = 0x06;
constexpr std::uint8_t kTokUplus = 0x12, kTokUminus = 0x13, kTokParen = 0x15;
constexpr std::uint8_t kTokInt = 0x1E, kTokNum = 0x1F;
constexpr std::uint8_t kTokRefR = 0x24, kTokRefV = 0x44;
constexpr std::uint8_t kTokAreaR = 0x25, kTokAreaV = 0x45;
// This token is followed by an argument count byte and the 16-bit function number; kFuncSum is the
// only function written or accepted.
constexpr std::uint8_t kTokFuncVarV = 0x42;
constexpr std::uint16_t kFuncSum = 4;
// run rejects a token stream longer than this many bytes.
constexpr int kMaxTokenBytes = 1800;
constexpr int kMaxSumArgs = 30;
constexpr int kMaxRows = 65536;
// Three letters can name more columns than this. With 256 the last column is IV (9*26+22), so IW1
// fails as out of bounds.
constexpr int kMaxCols = 256;

// 16-bit fields are stored low byte first, the order in which get16 reads them back.
void add16(QByteArray& b, std::uint16_t v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

std::uint16_t get16(const QByteArray& b, int pos) {
    return std::uint16_t(std::uint8_t(b[pos]) | (std::uint8_t(b[pos + 1]) << 8));
}

struct Ref {
    int row = 0, col = 0;
    bool rowAbs = false, colAbs = false;
};

// Column word of a reference token: column index, bit 14 set when the
// column is relative, bit 15 when the row is.
std::uint16_t colWord(const Ref& r) {
    // For example, C5 gives 0xC002 (column 2 with both flags) and $C$5 gives 0x0002; the evaluator
    // masks the flags off with 0x00FF.
    std::uint16_t w = std::uint16_t(r.col);
    if (!r.colAbs) w |= 0x4000;
    if (!r.rowAbs) w |= 0x8000;
    return w;
}

// Area marks a subexpression that is a bare range, which only a SUM argument may be.
enum class Kind { Value, Area };

class Parser {
public:
    explicit Parser(const QString& text) : s_(text) {}

    bool run(QByteArray& out, QString* error) {
        skipBlanks();
        // The leading = is optional, so "=A1" and "A1" compile alike.
        if (pos_ < s_.size() && s_[pos_] == QLatin1Char('=')) ++pos_;
        skipBlanks();
        if (atEnd()) return fail(QStringLiteral("rumus kosong"), error);
        Kind k;
        if (!expression(k)) return fail(msg_, error);
        skipBlanks();
        if (!atEnd()) return fail(QStringLiteral("tanda \"%1\" tidak diharapkan").arg(s_[pos_]), error);
        // A whole formula that is one range, such as "A1:B2", has no single value.
        if (k == Kind::Area) return fail(QStringLiteral("rentang sel hanya boleh di dalam SUM"), error);
        // The length limit is checked only after a full parse, so parse errors are reported first.
        if (out_.size() > kMaxTokenBytes) return fail(QStringLiteral("rumus terlalu panjang"), error);
        out = out_;
        return true;
    }

private:
    bool fail(const QString& what, QString* error) {
        if (error) *error = QStringLiteral("Rumus \"%1\" tidak sah: %2.").arg(s_, what);
        return false;
    }
    // Only the first message is kept, so the innermost reason survives while the callers unwind
    // with false.
    bool setError(const QString& m) {
        if (msg_.isEmpty()) msg_ = m;
        return false;
    }
    bool atEnd() const { return pos_ >= s_.size(); }
    void skipBlanks() {
        while (pos_ < s_.size() && s_[pos_].isSpace()) ++pos_;
    }
    // peek also moves past blanks, so callers may index s_[pos_] directly afterwards.
    bool peek(QChar c) {
        skipBlanks();
        return pos_ < s_.size() && s_[pos_] == c;
    }

    // Operands come before their operator, so "1+2*3" emits Int 1, Int 2, Int 3, Mul, Add. term
    // binds * and / tighter than + and -.
    bool expression(Kind& kind) {
        if (!term(kind)) return false;
        for (;;) {
            skipBlanks();
            if (atEnd()) return true;
            QChar c = s_[pos_];
            if (c != QLatin1Char('+') && c != QLatin1Char('-')) return true;
            ++pos_;
            Kind rk;
            if (!term(rk)) return false;
            if (kind == Kind::Area || rk == Kind::Area)
                return setError(QStringLiteral("rentang sel hanya boleh di dalam SUM"));
            out_.append(char(c == QLatin1Char('+') ? kTokAdd : kTokSub));
            kind = Kind::Value;
        }
    }

    bool term(Kind& kind) {
        if (!unary(kind)) return false;
        for (;;) {
            skipBlanks();
            if (atEnd()) return true;
            QChar c = s_[pos_];
            if (c != QLatin1Char('*') && c != QLatin1Char('/')) return true;
            ++pos_;
            Kind rk;
            if (!unary(rk)) return false;
            if (kind == Kind::Area || rk == Kind::Area)
                return setError(QStringLiteral("rentang sel hanya boleh di dalam SUM"));
            out_.append(char(c == QLatin1Char('*') ? kTokMul : kTokDiv));
            kind = Kind::Value;
        }
    }

    // Recursion lets signs stack, as in "--A1", with each sign emitted after its operand.
    bool unary(Kind& kind) {
        skipBlanks();
        if (!atEnd() && (s_[pos_] == QLatin1Char('-') || s_[pos_] == QLatin1Char('+'))) {
            QChar c = s_[pos_++];
            if (!unary(kind)) return false;
            if (kind == Kind::Area) return setError(QStringLiteral("rentang sel hanya boleh di dalam SUM"));
            out_.append(char(c == QLatin1Char('-') ? kTokUminus : kTokUplus));
            kind = Kind::Value;
            return true;
        }
        return primary(kind);
    }

    bool primary(Kind& kind) {
        skipBlanks();
        if (atEnd()) return setError(QStringLiteral("rumus berakhir terlalu cepat"));
        QChar c = s_[pos_];
        if (c == QLatin1Char('(')) {
            ++pos_;
            if (!expression(kind)) return false;
            if (!peek(QLatin1Char(')'))) return setError(QStringLiteral("kurung tutup tidak ada"));
            ++pos_;
            if (kind == Kind::Area) return setError(QStringLiteral("rentang sel hanya boleh di dalam SUM"));
            // The parenthesis token only records the grouping; evaluation skips it.
            out_.append(char(kTokParen));
            kind = Kind::Value;
            return true;
        }
        if (c.isDigit() || c == QLatin1Char('.')) {
            kind = Kind::Value;
            return number();
        }
        if (c == QLatin1Char('$') || c.isLetter()) return referenceOrFunction(kind);
        return setError(QStringLiteral("tanda \"%1\" tidak diharapkan").arg(c));
    }

    // Reads digits, an optional fraction and an optional exponent. An e without digits is left
    // unread, so "1e" later fails on an unexpected e.
    bool number() {
        int start = pos_;
        while (pos_ < s_.size() && s_[pos_].isDigit()) ++pos_;
        if (pos_ < s_.size() && s_[pos_] == QLatin1Char('.')) {
            ++pos_;
            while (pos_ < s_.size() && s_[pos_].isDigit()) ++pos_;
        }
        if (pos_ < s_.size() && (s_[pos_] == QLatin1Char('e') || s_[pos_] == QLatin1Char('E'))) {
            int save = pos_++;
            if (pos_ < s_.size() && (s_[pos_] == QLatin1Char('+') || s_[pos_] == QLatin1Char('-'))) ++pos_;
            if (pos_ < s_.size() && s_[pos_].isDigit()) {
                while (pos_ < s_.size() && s_[pos_].isDigit()) ++pos_;
            } else {
                pos_ = save;
            }
        }
        bool ok = false;
        // The C locale makes '.' the decimal point whatever the user's locale; a lone "." fails
        // here.
        double v = QLocale::c().toDouble(s_.mid(start, pos_ - start), &ok);
        if (!ok || !std::isfinite(v)) return setError(QStringLiteral("angka tidak sah"));
        // Whole numbers from 0 to 65535 take three bytes, so 7 becomes kTokInt, 07, 00. Values
        // such as 2.5 or 70000 take kTokNum and eight bytes.
        if (v >= 0 && v <= 65535 && v == std::floor(v)) {
            out_.append(char(kTokInt));
            add16(out_, std::uint16_t(v));
        } else {
            out_.append(char(kTokNum));
            char raw[8];
            std::memcpy(raw, &v, 8);  // little-endian IEEE double
            out_.append(raw, 8);
        }
        return true;
    }

    // Reads a cell reference at the current position; false (without an
    // error message) when the text there is not one.
    bool cellRef(Ref& r) {
        // Works on a copy of the position and commits pos_ only on success, so referenceOrFunction
        // can report its own message.
        int p = pos_;
        r = Ref{};
        if (p < s_.size() && s_[p] == QLatin1Char('$')) {
            r.colAbs = true;
            ++p;
        }
        int col = 0, letters = 0;
        // Up to four letters are read so that a fourth letter makes the text no reference. "AB"
        // gives 1*26+2 = 28, which is column index 27.
        while (p < s_.size() && letters < 4) {
            QChar ch = s_[p].toUpper();
            if (ch < QLatin1Char('A') || ch > QLatin1Char('Z')) break;
            col = col * 26 + (ch.unicode() - 'A' + 1);
            ++letters;
            ++p;
        }
        if (letters == 0 || letters > 3) return false;
        if (p < s_.size() && s_[p] == QLatin1Char('$')) {
            r.rowAbs = true;
            ++p;
        }
        long long row = 0;
        int digits = 0;
        // At most eight digits are read: a ninth is left behind, and the next check rejects the
        // text.
        while (p < s_.size() && s_[p].isDigit() && digits < 8) {
            row = row * 10 + s_[p].digitValue();
            ++digits;
            ++p;
        }
        if (digits == 0) return false;
        // A name such as "A1B" or "A1_x" is not a reference.
        if (p < s_.size() && (s_[p].isLetterOrNumber() || s_[p] == QLatin1Char('_'))) return false;
        // Out of bounds is the only failure here that leaves a message, and the caller passes it
        // on.
        if (col < 1 || col > kMaxCols || row < 1 || row > kMaxRows) {
            setError(QStringLiteral("alamat sel di luar batas lembar kerja"));
            return false;
        }
        r.col = col - 1;
        r.row = int(row - 1);
        pos_ = p;
        return true;
    }

    // Letters followed by blanks and "(" make a function call; anything else is tried as a cell.
    // "A1(" is no call, because its letters end at the digit.
    bool referenceOrFunction(Kind& kind) {
        // A function name: letters followed by "(".
        int p = pos_;
        while (p < s_.size() && s_[p].isLetter()) ++p;
        int q = p;
        while (q < s_.size() && s_[q].isSpace()) ++q;
        if (p > pos_ && q < s_.size() && s_[q] == QLatin1Char('(')) {
            QString name = s_.mid(pos_, p - pos_).toUpper();
            if (name != QLatin1String("SUM"))
                return setError(QStringLiteral("fungsi %1 tidak dikenal").arg(name));
            pos_ = q + 1;
            kind = Kind::Value;
            return sumArguments();
        }
        Ref a;
        if (!cellRef(a)) return setError(msg_.isEmpty() ? QStringLiteral("alamat sel tidak sah") : msg_);
        skipBlanks();
        if (!atEnd() && s_[pos_] == QLatin1Char(':')) {
            ++pos_;
            skipBlanks();
            Ref b;
            if (!cellRef(b)) return setError(msg_.isEmpty() ? QStringLiteral("rentang sel tidak sah") : msg_);
            // Stored with the first row/column first.
            if (b.row < a.row) std::swap(a.row, b.row), std::swap(a.rowAbs, b.rowAbs);
            // Each swap carries its $ flag along, so "B5:A2" is stored as rows 1..4 and columns
            // 0..1.
            if (b.col < a.col) std::swap(a.col, b.col), std::swap(a.colAbs, b.colAbs);
            // An area token takes nine bytes (first row, last row, first column, last column) and
            // a single reference takes five; sumArguments relies on these lengths.
            out_.append(char(kTokAreaV));
            add16(out_, std::uint16_t(a.row));
            add16(out_, std::uint16_t(b.row));
            add16(out_, colWord(a));
            add16(out_, colWord(b));
            kind = Kind::Area;
            return true;
        }
        out_.append(char(kTokRefV));
        add16(out_, std::uint16_t(a.row));
        add16(out_, colWord(a));
        kind = Kind::Value;
        return true;
    }

    // Each argument is a full expression, and both ',' and ';' separate the arguments.
    bool sumArguments() {
        int count = 0;
        if (peek(QLatin1Char(')'))) return setError(QStringLiteral("SUM memerlukan argumen"));
        for (;;) {
            int start = out_.size();
            Kind k;
            if (!expression(k)) return false;
            // A bare cell or range is passed as a reference.
            int len = out_.size() - start;
            // Only an argument that is exactly one cell or range token becomes reference class.
            // The difference shows on text: with "5" stored as text in A1, SUM(A1) skips it, while
            // SUM(A1+0) converts it and adds 5.
            if (len == 5 && std::uint8_t(out_[start]) == kTokRefV) out_[start] = char(kTokRefR);
            if (len == 9 && std::uint8_t(out_[start]) == kTokAreaV) out_[start] = char(kTokAreaR);
            ++count;
            skipBlanks();
            if (atEnd()) return setError(QStringLiteral("kurung tutup tidak ada"));
            if (s_[pos_] == QLatin1Char(',') || s_[pos_] == QLatin1Char(';')) {
                ++pos_;
                continue;
            }
            if (s_[pos_] == QLatin1Char(')')) {
                ++pos_;
                break;
            }
            return setError(QStringLiteral("tanda \"%1\" tidak diharapkan").arg(s_[pos_]));
        }
        // The count is checked only after the closing parenthesis is read.
        if (count > kMaxSumArgs) return setError(QStringLiteral("SUM menerima paling banyak 30 argumen"));
        out_.append(char(kTokFuncVarV));
        out_.append(char(count));
        add16(out_, kFuncSum);
        return true;
    }

    QString s_;
    int pos_ = 0;
    QByteArray out_;
    QString msg_;
};

// Evaluation stack item: a value, or a reference to a block of cells.
struct Item {
    // A reference item carries an inclusive block r1..r2 by c1..c2; any other item carries a
    // value.
    bool isRef = false;
    FormulaResult value;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
};

FormulaResult errorResult(ErrorCode e) {
    FormulaResult r;
    r.isError = true;
    r.error = e;
    return r;
}

FormulaResult numberResult(double v) {
    FormulaResult r;
    r.number = v;
    return r;
}

// An empty cell counts as 0. Text is trimmed and read in the C locale, so " 12 " is 12; text that
// does not read as a number is a Value error.
FormulaResult cellAsValue(const FormulaCellValue& c) {
    switch (c.kind) {
        case FormulaCellValue::Kind::Empty: return numberResult(0);
        case FormulaCellValue::Kind::Number: return numberResult(c.number);
        case FormulaCellValue::Kind::Error: return errorResult(c.error);
        case FormulaCellValue::Kind::Text: {
            bool ok = false;
            double v = QLocale::c().toDouble(c.text.trimmed(), &ok);
            return ok ? numberResult(v) : errorResult(ErrorCode::Value);
        }
    }
    return numberResult(0);
}

FormulaResult itemValue(const Item& it, const FormulaCellLookup& lookup) {
    if (!it.isRef) return it.value;
    // A single cell gives its value; a block in a value place has no one value.
    if (it.r1 == it.r2 && it.c1 == it.c2) return cellAsValue(lookup(it.r1, it.c1));
    return errorResult(ErrorCode::Value);
}

// Infinite or NaN results, such as 1e308*10, become a Num error.
FormulaResult finite(double v) {
    return std::isfinite(v) ? numberResult(v) : errorResult(ErrorCode::Num);
}

}  // namespace

bool compileFormula(const QString& text, CompiledFormula& out, QString* error) {
    Parser p(text);
    return p.run(out.tokens, error);
}

// Value-class references are read when pushed; reference-class ones stay blocks until SUM consumes
// them.
FormulaResult evaluateFormula(const CompiledFormula& formula, const FormulaCellLookup& lookup) {
    const QByteArray& t = formula.tokens;
    std::vector<Item> stack;
    int pos = 0;
    auto pop = [&]() {
        Item it = stack.back();
        stack.pop_back();
        return it;
    };
    while (pos < t.size()) {
        std::uint8_t tok = std::uint8_t(t[pos++]);
        switch (tok) {
            case kTokInt: {
                Item it;
                it.value = numberResult(get16(t, pos));
                pos += 2;
                stack.push_back(it);
                break;
            }
            case kTokNum: {
                double v;
                std::memcpy(&v, t.constData() + pos, 8);
                pos += 8;
                Item it;
                it.value = numberResult(v);
                stack.push_back(it);
                break;
            }
            case kTokRefR:
            case kTokRefV: {
                Item it;
                it.isRef = true;
                it.r1 = it.r2 = get16(t, pos);
                // The mask drops the relative flags from the column word, leaving only the column
                // index.
                it.c1 = it.c2 = get16(t, pos + 2) & 0x00FF;
                pos += 4;
                if (tok == kTokRefV) it = Item{false, itemValue(it, lookup)};
                stack.push_back(it);
                break;
            }
            case kTokAreaR:
            case kTokAreaV: {
                Item it;
                it.isRef = true;
                it.r1 = get16(t, pos);
                it.r2 = get16(t, pos + 2);
                it.c1 = get16(t, pos + 4) & 0x00FF;
                it.c2 = get16(t, pos + 6) & 0x00FF;
                pos += 8;
                stack.push_back(it);
                break;
            }
            case kTokAdd:
            case kTokSub:
            case kTokMul:
            case kTokDiv: {
                // A stream short of operands gives a Value error instead of reading an empty
                // stack. The right operand was pushed last, so it pops first.
                if (stack.size() < 2) return errorResult(ErrorCode::Value);
                FormulaResult b = itemValue(pop(), lookup);
                FormulaResult a = itemValue(pop(), lookup);
                Item it;
                // The left operand's error wins over the right one's.
                if (a.isError) it.value = a;
                else if (b.isError) it.value = b;
                else if (tok == kTokAdd) it.value = finite(a.number + b.number);
                else if (tok == kTokSub) it.value = finite(a.number - b.number);
                else if (tok == kTokMul) it.value = finite(a.number * b.number);
                else if (b.number == 0) it.value = errorResult(ErrorCode::Div0);
                else it.value = finite(a.number / b.number);
                stack.push_back(it);
                break;
            }
            case kTokUplus:
            case kTokUminus: {
                if (stack.empty()) return errorResult(ErrorCode::Value);
                FormulaResult a = itemValue(pop(), lookup);
                // Errors pass through both signs unchanged, and unary plus leaves the number as it
                // is.
                if (!a.isError && tok == kTokUminus) a.number = -a.number;
                Item it;
                it.value = a;
                stack.push_back(it);
                break;
            }
            case kTokParen: break;
            case kTokFuncVarV: {
                // The arguments are the last argc items on the stack, in their written order.
                int argc = std::uint8_t(t[pos]) & 0x7F;
                std::uint16_t func = get16(t, pos + 1) & 0x7FFF;
                pos += 3;
                // An unknown function, or fewer items than the count, gives a Name error.
                if (func != kFuncSum || int(stack.size()) < argc) return errorResult(ErrorCode::Name);
                std::vector<Item> args(stack.end() - argc, stack.end());
                stack.resize(stack.size() - argc);
                FormulaResult sum = numberResult(0);
                for (const Item& a : args) {
                    if (sum.isError) break;
                    if (a.isRef) {
                        // Within a block only Number cells are added, and text and empty cells are
                        // skipped. The first error cell ends the sum: the inner break leaves the
                        // columns and the loop test stops the rows.
                        for (int r = a.r1; r <= a.r2 && !sum.isError; ++r)
                            for (int c = a.c1; c <= a.c2; ++c) {
                                FormulaCellValue cell = lookup(r, c);
                                if (cell.kind == FormulaCellValue::Kind::Number) sum.number += cell.number;
                                else if (cell.kind == FormulaCellValue::Kind::Error) {
                                    sum = errorResult(cell.error);
                                    break;
                                }
                            }
                    } else if (a.value.isError) {
                        // An error value ends the sum; a plain value, with text already converted,
                        // is added.
                        sum = a.value;
                    } else {
                        sum.number += a.value.number;
                    }
                }
                Item it;
                // The total is checked for infinity once, after every argument has been added.
                it.value = sum.isError ? sum : finite(sum.number);
                stack.push_back(it);
                break;
            }
            // Any byte the parser does not write ends evaluation with a Value error.
            default: return errorResult(ErrorCode::Value);
        }
    }
    // A well-formed stream leaves exactly one item; anything else is a Value error.
    if (stack.size() != 1) return errorResult(ErrorCode::Value);
    // A top-level reference is read here, so a block left on the stack yields a Value error.
    return itemValue(stack.back(), lookup);
}

}  // namespace xls
