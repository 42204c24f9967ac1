// Formula parser and evaluator of the workbook writer: tokens checked byte
// by byte against the Excel 97-2003 encoding, refused formulas, results.
#include <gtest/gtest.h>

#include <QMap>
#include <cmath>
#include <cstring>

#include "platform/xls_formula.h"

using namespace xls;

namespace {

// Compiles the text and returns its tokens. A failed compile is reported with the parser's error
// text, and the test goes on with whatever f.tokens holds.
QByteArray tokens(const QString& text) {
    CompiledFormula f;
    QString error;
    EXPECT_TRUE(compileFormula(text, f, &error)) << text.toStdString() << ": " << error.toStdString();
    return f.tokens;
}

// Each int becomes one byte, so the expected tables are written as plain numbers.
QByteArray bytes(std::initializer_list<int> v) {
    QByteArray b;
    for (int x : v) b.append(char(x));
    return b;
}

// Copies the double's bytes as they lie in memory. This matches the eight-byte payload after the
// number token when the host is little-endian.
QByteArray doubleBytes(double d) {
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &d, 8);
    return b;
}

}  // namespace

TEST(XlsFormula, ProductOfTwoCells) {
    // tRefV D6, tRefV E6, tMul; columns carry the relative row/column bits.
    EXPECT_EQ(tokens(QStringLiteral("=D6*E6")),
              bytes({0x44, 0x05, 0x00, 0x03, 0xC0, 0x44, 0x05, 0x00, 0x04, 0xC0, 0x05}));
}

TEST(XlsFormula, ColumnSum) {
    // tAreaR F6:F8, tFuncVarV with 1 argument, function 4 (SUM).
    EXPECT_EQ(tokens(QStringLiteral("=SUM(F6:F8)")),
              bytes({0x25, 0x05, 0x00, 0x07, 0x00, 0x05, 0xC0, 0x05, 0xC0, 0x42, 0x01, 0x04, 0x00}));
}

TEST(XlsFormula, TokenTable) {
    struct Case {
        const char* text;
        QByteArray expected;
    };
    const Case cases[] = {
        // Absolute and mixed references.
        {"$A$1", bytes({0x44, 0x00, 0x00, 0x00, 0x00})},
        {"A$2", bytes({0x44, 0x01, 0x00, 0x00, 0x40})},
        {"$IV65536", bytes({0x44, 0xFF, 0xFF, 0xFF, 0x80})},
        // Small whole numbers as tInt, others as tNum.
        {"=7", bytes({0x1E, 0x07, 0x00})},
        {"=2.5", bytes({0x1F}) + doubleBytes(2.5)},
        {"=70000", bytes({0x1F}) + doubleBytes(70000)},
        // Precedence, unary minus, parentheses, blanks, lower case.
        {"= a1 + b1 * 2", bytes({0x44, 0, 0, 0, 0xC0, 0x44, 0, 0, 1, 0xC0, 0x1E, 2, 0, 0x05, 0x03})},
        {"=-(A1-B1)/4", bytes({0x44, 0, 0, 0, 0xC0, 0x44, 0, 0, 1, 0xC0, 0x04, 0x15, 0x13, 0x1E, 4, 0, 0x06})},
        // SUM of a cell (reference class), an expression and a reversed range.
        {"=SUM(B2,C2*2,D9:D3)",
         bytes({0x24, 1, 0, 1, 0xC0, 0x44, 1, 0, 2, 0xC0, 0x1E, 2, 0, 0x05, 0x25, 2, 0, 8, 0, 3, 0xC0, 3, 0xC0, 0x42,
                0x03, 0x04, 0x00})},
    };
    // Case texts are Latin-1 literals, and the reference cases have no leading "=".
    for (const Case& c : cases) EXPECT_EQ(tokens(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(XlsFormula, RefusedFormulas) {
    const char* bad[] = {"",        "=",         "=A1*",      "=(A1",    "=A1)",     "=SUM()",   "=SUM(A1",
                         "=AVERAGE(A1:A3)", "=A0",  "=IW1",      "=A65537", "=A1:B2",   "=A1:B2*2", "=1..2",
                         "=A1 A2",  "=\"teks\"", "=SUM(A1:)", "=#REF!"};
    // Every text must fail and give an error containing "tidak sah". The list covers broken
    // syntax, out-of-range cells, bare ranges, a quoted text, an error literal and AVERAGE.
    for (const char* text : bad) {
        CompiledFormula f;
        QString error;
        EXPECT_FALSE(compileFormula(QString::fromLatin1(text), f, &error)) << text;
        EXPECT_TRUE(error.contains(QStringLiteral("tidak sah"))) << text << " -> " << error.toStdString();
    }
    CompiledFormula f;
    // SUM with thirty-one arguments is refused, and a null error pointer is accepted.
    QString many = QStringLiteral("=SUM(") + QStringList(QList<QString>(31, QStringLiteral("1"))).join(',') + ")";
    EXPECT_FALSE(compileFormula(many, f, nullptr));
}

TEST(XlsFormula, Evaluation) {
    // Keys are zero-based (row, column), so D6 is (5, 3).
    QMap<QPair<int, int>, FormulaCellValue> cells;
    auto num = [&](int r, int c, double v) {
        FormulaCellValue x;
        x.kind = FormulaCellValue::Kind::Number;
        x.number = v;
        cells[{r, c}] = x;
    };
    auto txt = [&](int r, int c, const QString& t) {
        FormulaCellValue x;
        x.kind = FormulaCellValue::Kind::Text;
        x.text = t;
        cells[{r, c}] = x;
    };
    num(5, 3, 3);      // D6
    num(5, 4, 1500.5);  // E6
    num(6, 3, 2);      // D7
    num(6, 4, 10);     // E7
    txt(7, 3, QStringLiteral("Unit"));  // D8
    txt(7, 4, QStringLiteral(" 4.5 "));  // E8
    // A missing cell comes back as a default FormulaCellValue; "=Z99+1" giving 1 shows that such a
    // cell counts as zero.
    auto lookup = [&](int r, int c) { return cells.value({r, c}); };
    auto eval = [&](const char* text) {
        CompiledFormula f;
        EXPECT_TRUE(compileFormula(QString::fromLatin1(text), f, nullptr)) << text;
        return evaluateFormula(f, lookup);
    };
    struct Case {
        const char* text;
        double value;
    };
    // For example, SUM(D6:E7) is 3 + 1500.5 + 2 + 10 = 1515.5. Extending to row 8 adds nothing
    // because D8 and E8 hold texts, yet E8*2 gives 9 because " 4.5 " converts in arithmetic.
    const Case values[] = {
        {"=D6*E6", 4501.5},         {"=SUM(D6:E7)", 1515.5},   {"=SUM(D6:E8)", 1515.5},  // texts skipped
        {"=D7-E7*2", -18},          {"=(D7-E7)*2", -16},       {"=-D6+1", -2},
        {"=E8*2", 9},               {"=Z99+1", 1},             {"=SUM(D6,2,E7/2)", 10},
        {"=SUM(D9:D20)", 0},        {"=1/4", 0.25},
    };
    for (const Case& c : values) {
        FormulaResult r = eval(c.text);
        EXPECT_FALSE(r.isError) << c.text;
        EXPECT_DOUBLE_EQ(r.number, c.value) << c.text;
    }
    // Arithmetic on the text "Unit" gives a Value error, unlike the blank-padded number text in
    // E8.
    FormulaResult r = eval("=D8*2");
    EXPECT_TRUE(r.isError);
    EXPECT_EQ(r.error, ErrorCode::Value);
    // D7 - 2 is 0, so the division gives Div0.
    r = eval("=D6/(D7-2)");
    EXPECT_TRUE(r.isError);
    EXPECT_EQ(r.error, ErrorCode::Div0);
    r = eval("=SUM(D6,D8)");  // a text given as a cell reference is skipped
    EXPECT_FALSE(r.isError);
    // Only D6's 3 counts.
    EXPECT_DOUBLE_EQ(r.number, 3);
}
