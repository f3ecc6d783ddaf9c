#pragma once
// The texts of the report: the questions and messages of a report run (UTF-8, for the message dialog)
// and the program's own words written into the pages (Latin-1 bytes, as every page the program writes).
#include <string_view>

#include "ui/Texts.h"

namespace tramel {

// Messages.
inline constexpr Bilingual kInspectAllQuestion{
    "All downloads will be inspected now and added to the report.\r\n"
    "Depending on the number this may take several minutes!",
    "Es werden alle Downloads überprüft und in den Report einbezogen.\r\n"
    "Dies kann je nach Anzahl bis zu mehreren Minuten dauern!"};
inline constexpr Bilingual kReportProgressTitle{"generate report...", "Report generieren..."};
inline constexpr Bilingual kReportProgressFor{"... for '", "... für '"};
inline constexpr std::string_view kReportProgressIn = "in : '";
inline constexpr Bilingual kCouldNotCreateStart{"Could not create the file\r\n' ", "Die Datei \r\n' "};
inline constexpr Bilingual kCouldNotCreateEnd{" '", " '\r\nkonnte nicht erstellt werden!"};

// Page texts (Latin-1).
inline constexpr Bilingual kConfigurationsLinkText{"Configurations", "Konfigurationen"};
inline constexpr Bilingual kImportPageBackLine{
    "<A HREF=\"../report.htm\" TARGET=\"links\">Importlist</A><BR><HR>",
    "<A HREF=\"../report.htm\" TARGET=\"links\">Importliste</A><BR><HR>"};
inline constexpr Bilingual kPermanentListLink{"<A HREF=\"p-report.htm\">PermanentList</A></nobr><BR>",
                                              "<A HREF=\"p-report.htm\">Permanente Liste</A></nobr><BR>"};
inline constexpr Bilingual kImportListFor{"<HR><B>ImportList for:<BR><center>",
                                          "<HR><B>ImportListe f\xFCr:<BR><center>"};
inline constexpr Bilingual kImportListLink{"<A HREF=\"report.htm\" TARGET=\"links\">ImportList</A><BR><HR>",
                                           "<A HREF=\"report.htm\" TARGET=\"links\">ImportListe</A><BR><HR>"};
inline constexpr Bilingual kPermanentListFor{"<B>PermanentList for:<BR><center>",
                                             "<B>Permanente Liste f\xFCr:<BR><center>"};
// Both languages end with the German word: that is how the page has always read.
inline constexpr Bilingual kNoEntriesFor{"<B>No entries found..<BR><BR>...f\xFCr ",
                                         "<B>Keine Eintr\xE4ge gefunden..<BR><BR>...f\xFCr "};
inline constexpr Bilingual kClickTheLinks{
    "<BR>Click the links on the side to view the downloaded sites !<BR>",
    "<BR>Klicken Sie auf die Links an der Seite, um die heruntergeladenen Seiten anzuzeigen !<BR>"};
inline constexpr Bilingual kSplitFramesLine{
    "     document.write(\"<BR><A HREF=javascript:singleframes()>Split Frames</A>\")",
    "     document.write(\"<BR><A HREF=javascript:singleframes()>Frames auftrennen</A>\")"};
inline constexpr Bilingual kConfigurationsHeading{"<nobr>Configurations:</nobr><BR><HR>",
                                                  "<nobr>Konfigurationen:</nobr><BR><HR>"};
inline constexpr Bilingual kSlideshowPageWord{"page", "Seite "};

}  // namespace tramel
