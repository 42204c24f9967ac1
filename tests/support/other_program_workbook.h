#pragma once
// Workbooks made by another spreadsheet program, at test time: the cells are
// written as a Gnumeric file and Gnumeric's ssconvert turns it into an
// Excel 97-2003 workbook, with the results of its formulas computed and
// stored by Gnumeric itself.
//
//     using namespace otherwb;
//     ASSERT_TRUE(MakeXlsWithGnumeric(path, {{"Uraian", "Volume"},
//                                            {"Galian", "=12.5*4"}}));
//
// A cell's content chooses its kind: "" leaves the cell empty, a leading
// "=" makes a formula (Gnumeric's syntax: "," between arguments), a plain
// number (C locale) a number cell, anything else a text; a leading "'"
// makes the rest a text even when it looks like a number or a formula.
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <vector>

namespace otherwb {

using Rows = std::vector<QStringList>;

inline QString xmlEscaped(const QString& s) { return s.toHtmlEscaped(); }

// The Gnumeric file of the rows (row 0 first) on one sheet.
inline QByteArray GnumericXml(const Rows& rows, const QString& sheet = QStringLiteral("Data")) {
    int maxCol = 0;
    for (const QStringList& r : rows) maxCol = std::max(maxCol, int(r.size()));
    QString x;
    x += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<gnm:Workbook xmlns:gnm=\"http://www.gnumeric.org/v10.dtd\">\n"
                        "<gnm:SheetNameIndex><gnm:SheetName>%1</gnm:SheetName></gnm:SheetNameIndex>\n"
                        "<gnm:Sheets><gnm:Sheet><gnm:Name>%1</gnm:Name>\n"
                        "<gnm:MaxCol>%2</gnm:MaxCol><gnm:MaxRow>%3</gnm:MaxRow>\n<gnm:Cells>\n")
             .arg(xmlEscaped(sheet))
             .arg(std::max(0, maxCol - 1))
             .arg(std::max(0, int(rows.size()) - 1));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()); ++c) {
            const QString& v = rows[r][c];
            if (v.isEmpty()) continue;
            bool number = false;
            QLocale::c().toDouble(v, &number);
            QString attrs, content = v;
            if (v.startsWith(QLatin1Char('\''))) {
                attrs = QStringLiteral(" ValueType=\"60\"");
                content = v.mid(1);
            } else if (v.startsWith(QLatin1Char('='))) {
                // a formula: no value type
            } else if (number) {
                attrs = QStringLiteral(" ValueType=\"40\"");
            } else {
                attrs = QStringLiteral(" ValueType=\"60\"");
            }
            x += QStringLiteral("<gnm:Cell Row=\"%1\" Col=\"%2\"%3>%4</gnm:Cell>\n")
                     .arg(r)
                     .arg(c)
                     .arg(attrs, xmlEscaped(content));
        }
    x += QStringLiteral("</gnm:Cells></gnm:Sheet></gnm:Sheets></gnm:Workbook>\n");
    return x.toUtf8();
}

// Writes the rows as an Excel 97-2003 workbook made by ssconvert; false
// (with the reason in `error`) when that fails.
inline bool MakeXlsWithGnumeric(const QString& xlsPath, const Rows& rows, QString* error = nullptr,
                                const QString& sheet = QStringLiteral("Data")) {
    const QString source = xlsPath + QStringLiteral(".gnumeric");
    {
        QFile f(source);
        if (!f.open(QIODevice::WriteOnly) || f.write(GnumericXml(rows, sheet)) < 0) {
            if (error) *error = f.errorString();
            return false;
        }
    }
    QFile::remove(xlsPath);
    QProcess p;
    p.start(QStringLiteral("ssconvert"),
            {QStringLiteral("-T"), QStringLiteral("Gnumeric_Excel:excel_biff8"), source, xlsPath});
    const bool finished = p.waitForFinished(120000);
    QFile::remove(source);
    if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !QFile::exists(xlsPath)) {
        if (error) *error = QString::fromUtf8(p.readAllStandardError()) + p.errorString();
        return false;
    }
    return true;
}

}  // namespace otherwb
