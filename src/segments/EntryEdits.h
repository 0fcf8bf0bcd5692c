#pragma once

class Tfr_FormTAVO;

// The Edit of the D01, D02 and F01 lists: the segment's entry dialog filled from the list's
// current row as stored, shown modally and, when the user saves, the row written back while the
// dialog is still open (a refusal keeps it open with the typing) and the list read again. An
// untouched Save writes back what is stored. An empty list is only warned about.
namespace segments {

void editD01(Tfr_FormTAVO &list);
void editD02(Tfr_FormTAVO &list);
// Also derives the loan's money, collectibility and arrears for the report month as the F01
// collection does and writes the whole row with an upsert.
void editF01(Tfr_FormTAVO &list);

// Plugs the three into their lists (segments::segmentActions).
void registerEntryEdits();

} // namespace segments
