#pragma once
// Formulas of the workbook writer: a small parser that compiles the formula
// text of a cell into Excel 97-2003 formula tokens, and an evaluator of those
// tokens that gives the result stored with the formula in the file.
//
// The language: numbers, cell references (A1, $A$1, mixed), the operators
// + - * / with the usual precedence, unary + and -, parentheses, and SUM with
// one to 30 arguments, each an expression, a cell or a range (F6:F8). A
// leading "=" is optional; blanks are ignored. References address the same
// worksheet. Examples: "=D6*E6", "=SUM(F6:F8)", "=(A1+B1)/2".
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace xls {

// Error values of a cell or formula result, with their codes in the file.
enum class ErrorCode : std::uint8_t {
    Null = 0x00,     // #NULL!
    Div0 = 0x07,     // #DIV/0!
    Value = 0x0F,    // #VALUE!
    Ref = 0x17,      // #REF!
    Name = 0x1D,     // #NAME?
    Num = 0x24,      // #NUM!
    NA = 0x2A,       // #N/A
};

// A compiled formula: its tokens as stored in a FORMULA record (without the
// length prefix).
struct CompiledFormula {
    QByteArray tokens;
};

// Compiles `text`. On a syntax error returns false and puts an Indonesian
// description into `error`.
bool compileFormula(const QString& text, CompiledFormula& out, QString* error);

// What a referenced cell holds, as far as a formula sees it.
struct FormulaCellValue {
    enum class Kind : std::uint8_t { Empty, Number, Text, Error };
    Kind kind = Kind::Empty;
    double number = 0;
    QString text;
    ErrorCode error = ErrorCode::Value;
};

// A formula's result: a number or an error value.
struct FormulaResult {
    bool isError = false;
    double number = 0;
    ErrorCode error = ErrorCode::Value;
};

// Gives the content of the cell (row, column), both counted from 0.
using FormulaCellLookup = std::function<FormulaCellValue(int row, int col)>;

// Evaluates compiled tokens. Empty cells count as 0; a text cell counts as
// its number when it is a plain number, else gives #VALUE! in arithmetic;
// SUM skips texts and empty cells of its references; errors propagate;
// division by 0 gives #DIV/0!.
FormulaResult evaluateFormula(const CompiledFormula& formula, const FormulaCellLookup& lookup);

}  // namespace xls
