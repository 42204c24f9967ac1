#pragma once
// The first three documents of the printed RAB set: the price lists of the
// labour, material and equipment that the bill uses, one row per resource
// (number, description, code, unit, price, note). In the tender forms
// (ViewMode 11, 12) the price column stays blank.
//
//   PrintResourceList(ResourceGroup::Tenaga);   // on a fresh page of the job;
//                                              // ends with the closing block
//                                              // and a new page
#include <cstdint>

enum class ResourceGroup { Tenaga, Material, Alat };

// The whole document of one group: letterhead (PrintWithKop), title, table
// of the resources the collector of the group finds (RekapList), closing
// block, then a new page with MarginTop := S(150).
void PrintResourceList(ResourceGroup group);
// The second and third document of the set.
void PrintMaterialSection();  // PrintResourceList(ResourceGroup::Material)
void PrintAlatSection();      // PrintResourceList(ResourceGroup::Alat)

// The rows of RekapList at CurY, breaking the page inside the table.
void PrintResourceRows();

// When CurY has reached the page limit: the table is closed, a new page
// begun and the header repeated at the top margin.
void CheckResourcePageBreak();
