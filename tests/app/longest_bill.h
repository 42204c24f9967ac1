#pragma once
// The bill of the print checks with every field at the most the program
// takes: each stored text as long as its record holds (with blanks and
// without, with Indonesian characters and Windows-1252 bytes kept in stored
// fields), each typed text as long as its window takes, the largest
// figures, and the counts at their edges (a division of 150 items, one of
// none and one of one item; schedules of 1 to 52 weeks; none to 364
// realised days). Every text is made from one table of fields and their
// limits (kFieldLimits, longest_bill.cpp): a field added there is at its
// limit in every output.
//
//   everyoutput::gContent = everyoutput::Content::Widest;  // what the fields hold
//   everyoutput::LoadLongBill(13, 0);  // the lists in memory: 13 weeks, nothing realised
//   const QString name = everyoutput::ProjectName();
#include <QString>
#include <QStringList>
#include <vector>

#include "progress/report_rows.h"

namespace everyoutput {

// The texts the outputs show (kFieldLimits gives each its limits).
enum class Field {
    ProjectCode, ProjectKegiatan, ProjectName, ProjectLocation, ProjectYear, ProjectVolume,
    DivisionCode, DivisionTitle, ItemDescription, ItemUnit,
    AnalysisCode, AnalysisName, AnalysisUnit, AnalysisGroup, ResourceCode, ResourceName, ResourceUnit, ResourceNote,
    SpecType, SpecQuality,
    Company, Signer, Position, City,
    Supervisor, SupervisorNip, Pptk, PptkNip, SiteManager, Agency, Programme, Region,
};

// How a text fills its field: words with blanks, one word without a blank,
// or words up to what the field's window takes.
enum class Shape { Words, Solid, Typed };

// What the fields hold besides their length: the longest texts of words
// (above), the widest text each length allows (capitals "W" and "M"), texts
// with tabs and other control characters and the Windows-1252 bytes
// 0x80..0x9F kept, or empty texts with zero and negative figures.
enum class Content { Longest, Widest, Controls, Empty };
extern Content gContent;
// Counts at 1: one division of one item, one week, one realised day.
extern bool gOne;
// Materials beyond the fixture's six, each in every analysis (the page-end sweep).
extern int gExtraMaterials;

// The items of each division (a sweep sets its own, then puts these back).
extern std::vector<int> kDivisionSizesLong;

// The text `field` holds in the fixture's content, from `head` on.
QString Full(Field field, const QString& head, int seed, Shape shape = Shape::Words, bool capitals = false);
QString ProjectName();
QString CompanyName();
// Words of the vocabulary from `head` on, at most `length` characters.
QString Sentence(const QString& head, int seed, int length);

// The fixture in memory: the bill at its limits, its prices and progress; a
// schedule of `weeks` weeks with `days` realised days.
void LoadLongBill(int weeks, int days);
// The items worked on realised day `day` (as LoadLongBill spreads them).
QStringList WorkedOn(int day);
// The report's main data at its limits.
TReportMainData MainData();
// The method statements of the analyses, in the working folder.
void WriteMethodFiles();

}  // namespace everyoutput
