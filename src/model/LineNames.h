// Every form line by the name the paper form gives it, as an index of the catalogue and of LineValues.
#pragma once

#include <string_view>

#include "model/FormLines.h"

// Each name is looked up by its page and number text in FormLines when the
// program is compiled, so a name cannot point at another row: a line that is
// not there does not compile.
namespace tax1989 {

// Catalogue rows on no form page.
namespace OffPage {
inline constexpr int AgeCount = LineOn(FormPageId::None, "AGE");  // people aged 65 or older
// The first of the spacer rows that follow Form 1040 page 1.
inline constexpr int SpacerAfterForm1040Page1 = 29;
// A spacer row after Schedule C that no page shows, so only a loaded return
// file sets it; a net capital loss carries it to Schedule D page 2 line 33.
inline constexpr int CarriedToScheduleDPage2Line33 = 159;
inline constexpr int EndRow = static_cast<int>(CatalogueRows) - 1;  // "END", "END": the catalogue's last row
static_assert(IsSpacer(FormLines[SpacerAfterForm1040Page1]) && IsSpacer(FormLines[CarriedToScheduleDPage2Line33]));
static_assert(FormLines[EndRow].numberText == "END" && FormLines[EndRow].label == "END");
}  // namespace OffPage

// Form 1040, pages 1 and 2 (line numbers do not repeat between the pages).
namespace Form1040 {
consteval int Page1(std::string_view number) { return LineOn(FormPageId::Form1040Page1, number); }
consteval int Page2(std::string_view number) { return LineOn(FormPageId::Form1040Page2, number); }
inline constexpr int FilingStatusCode = Page1("1-5");  // lines 1 to 5, a FilingStatus code
inline constexpr int ExemptionCount = Page1("6A-E");  // line 6A-E
// Page 1.
inline constexpr int Line7 = Page1("7");
inline constexpr int Line8A = Page1("8A");
inline constexpr int Line8B = Page1("8B");
inline constexpr int Line9 = Page1("9");
inline constexpr int Line10 = Page1("10");
inline constexpr int Line11 = Page1("11");
inline constexpr int Line12 = Page1("12");
inline constexpr int Line13 = Page1("13");
inline constexpr int Line14 = Page1("14");
inline constexpr int Line15 = Page1("15");
inline constexpr int Line16B = Page1("16B");
inline constexpr int Line17B = Page1("17B");
inline constexpr int Line18 = Page1("18");
inline constexpr int Line19 = Page1("19");
inline constexpr int Line20 = Page1("20");
inline constexpr int Line21B = Page1("21B");
inline constexpr int Line22 = Page1("22");
inline constexpr int Line23 = Page1("23");
inline constexpr int Line24 = Page1("24");
inline constexpr int Line25 = Page1("25");
inline constexpr int Line26 = Page1("26");
inline constexpr int Line27 = Page1("27");
inline constexpr int Line28 = Page1("28");
inline constexpr int Line29 = Page1("29");
inline constexpr int Line30 = Page1("30");
inline constexpr int Line31 = Page1("31");
// Page 2.
inline constexpr int Line32 = Page2("32");
inline constexpr int Line33A = Page2("33A");
inline constexpr int Line34 = Page2("34");
inline constexpr int Line35 = Page2("35");
inline constexpr int Line36 = Page2("36");
inline constexpr int Line37 = Page2("37");
inline constexpr int Line38 = Page2("38");
inline constexpr int Line39 = Page2("39");
inline constexpr int Line40 = Page2("40");
inline constexpr int Line41 = Page2("41");
inline constexpr int Line42 = Page2("42");
inline constexpr int Line43 = Page2("43");
inline constexpr int Line44 = Page2("44");
inline constexpr int Line45 = Page2("45");
inline constexpr int Line46 = Page2("46");
inline constexpr int Line47 = Page2("47");
inline constexpr int Line48 = Page2("48");
inline constexpr int Line49 = Page2("49");
inline constexpr int Line50 = Page2("50");
inline constexpr int Line51 = Page2("51");
inline constexpr int Line52 = Page2("52");
inline constexpr int Line53 = Page2("53");
inline constexpr int Line54 = Page2("54");
inline constexpr int Line55 = Page2("55");
inline constexpr int Line56 = Page2("56");
inline constexpr int Line57 = Page2("57");
inline constexpr int Line58 = Page2("58");
inline constexpr int Line59 = Page2("59");
inline constexpr int Line60 = Page2("60");
inline constexpr int Line61 = Page2("61");
inline constexpr int Line62 = Page2("62");
inline constexpr int Line63 = Page2("63");
inline constexpr int Line64 = Page2("64");
inline constexpr int Line65 = Page2("65");
inline constexpr int Line66 = Page2("66");
inline constexpr int Line67 = Page2("67");
inline constexpr int Line68 = Page2("68");
}  // namespace Form1040

namespace ScheduleA {
consteval int On(std::string_view number) { return LineOn(FormPageId::ScheduleA, number); }
inline constexpr int Line1A = On("1A");
inline constexpr int Line1B = On("1B");
inline constexpr int Line2 = On("2");
inline constexpr int Line3 = On("3");
inline constexpr int Line4 = On("4");
inline constexpr int Line5 = On("5");
inline constexpr int Line6 = On("6");
inline constexpr int Line7 = On("7");
inline constexpr int Line8 = On("8");
inline constexpr int Line9A = On("9A");
inline constexpr int Line9B = On("9B");
inline constexpr int Line10 = On("10");
inline constexpr int Line11 = On("11");
inline constexpr int Line12A = On("12A");
inline constexpr int Line12B = On("12B");
inline constexpr int Line13 = On("13");
inline constexpr int Line14 = On("14");
inline constexpr int Line15 = On("15");
inline constexpr int Line16 = On("16");
inline constexpr int Line17 = On("17");
inline constexpr int Line18 = On("18");
inline constexpr int Line19 = On("19");
inline constexpr int Line20 = On("20");
inline constexpr int Line21 = On("21");
inline constexpr int Line22 = On("22");
inline constexpr int Line23 = On("23");
inline constexpr int Line24 = On("24");
inline constexpr int Line25 = On("25");
inline constexpr int Line26 = On("26");
}  // namespace ScheduleA

namespace ScheduleB {
consteval int On(std::string_view number) { return LineOn(FormPageId::ScheduleB, number); }
inline constexpr int Line1 = On("1");
inline constexpr int Line2 = On("2");
inline constexpr int Line3 = On("3");
inline constexpr int Line4 = On("4");
inline constexpr int Line5 = On("5");
inline constexpr int Line6 = On("6");
inline constexpr int Line7 = On("7");
inline constexpr int Line8 = On("8");
inline constexpr int Line9 = On("9");
}  // namespace ScheduleB

namespace ScheduleC {
consteval int On(std::string_view number) { return LineOn(FormPageId::ScheduleC, number); }
inline constexpr int Line1 = On("1");
inline constexpr int Line2 = On("2");
inline constexpr int Line3 = On("3");
inline constexpr int Line4 = On("4");
inline constexpr int Line5 = On("5");
inline constexpr int Line6 = On("6");
inline constexpr int Line7 = On("7");
inline constexpr int Line8 = On("8");  // first expense line
inline constexpr int Line9 = On("9");
inline constexpr int Line10 = On("10");
inline constexpr int Line11 = On("11");
inline constexpr int Line12 = On("12");
inline constexpr int Line13 = On("13");
inline constexpr int Line14 = On("14");
inline constexpr int Line15 = On("15");
inline constexpr int Line16 = On("16");
inline constexpr int Line17A = On("17A");
inline constexpr int Line17B = On("17B");
inline constexpr int Line18 = On("18");
inline constexpr int Line19 = On("19");
inline constexpr int Line20 = On("20");
inline constexpr int Line21A = On("21A");
inline constexpr int Line21B = On("21B");
inline constexpr int Line22 = On("22");
inline constexpr int Line23 = On("23");
inline constexpr int Line24 = On("24");
inline constexpr int Line25A = On("25A");
inline constexpr int Line25B = On("25B");
inline constexpr int Line25C = On("25C");
inline constexpr int Line25D = On("25D");
inline constexpr int Line26 = On("26");
inline constexpr int Line27 = On("27");
inline constexpr int Line28 = On("28");  // last expense line
inline constexpr int Line29 = On("29");
inline constexpr int Line30 = On("30");
}  // namespace ScheduleC

// Schedule D, page 1.
namespace ScheduleD {
consteval int On(std::string_view number) { return LineOn(FormPageId::ScheduleD, number); }
inline constexpr int Line1 = On("1");
inline constexpr int Line2A = On("2A");
inline constexpr int Line2B = On("2B");
inline constexpr int Line2C = On("2C");
inline constexpr int Line2D = On("2D");
inline constexpr int Line3 = On("3");
inline constexpr int Line4 = On("4");
inline constexpr int Line5 = On("5");
inline constexpr int Line6 = On("6");
inline constexpr int Line8 = On("8");
inline constexpr int Line9A = On("9A");
inline constexpr int Line9B = On("9B");
inline constexpr int Line9C = On("9C");
inline constexpr int Line9D = On("9D");
inline constexpr int Line10 = On("10");
inline constexpr int Line11 = On("11");
inline constexpr int Line12 = On("12");
inline constexpr int Line13 = On("13");
inline constexpr int Line14 = On("14");
inline constexpr int Line15 = On("15");
inline constexpr int Line17 = On("17");
}  // namespace ScheduleD

namespace ScheduleDPage2 {
consteval int On(std::string_view number) { return LineOn(FormPageId::ScheduleDPage2, number); }
inline constexpr int Line18 = On("18");
inline constexpr int Line19 = On("19");
inline constexpr int Line20 = On("20");
inline constexpr int Line21 = On("21");
inline constexpr int Line22 = On("22");
inline constexpr int Line23 = On("23");
inline constexpr int Line24 = On("24");
inline constexpr int Line25 = On("25");
inline constexpr int Line26 = On("26");
inline constexpr int Line27 = On("27");
inline constexpr int Line28 = On("28");
inline constexpr int Line29 = On("29");
inline constexpr int Line30 = On("30");
inline constexpr int Line31 = On("31");
inline constexpr int Line32 = On("32");
inline constexpr int Line33 = On("33");
inline constexpr int Line34 = On("34");
inline constexpr int Line35 = On("35");
inline constexpr int Line36 = On("36");
inline constexpr int Line40 = On("40");
inline constexpr int Line41 = On("41");
inline constexpr int Line42 = On("42");
inline constexpr int Line43 = On("43");
inline constexpr int Line44 = On("44");
inline constexpr int Line45 = On("45");
inline constexpr int Line46 = On("46");
}  // namespace ScheduleDPage2

namespace ScheduleE {
consteval int On(std::string_view number) { return LineOn(FormPageId::ScheduleE, number); }
inline constexpr int Line4 = On("4");
inline constexpr int Line5 = On("5");
inline constexpr int Line6 = On("6");  // first expense line
inline constexpr int Line7 = On("7");
inline constexpr int Line8 = On("8");
inline constexpr int Line9 = On("9");
inline constexpr int Line10 = On("10");
inline constexpr int Line11 = On("11");
inline constexpr int Line12 = On("12");
inline constexpr int Line13 = On("13");
inline constexpr int Line14 = On("14");
inline constexpr int Line15 = On("15");
inline constexpr int Line16 = On("16");
inline constexpr int Line17 = On("17");
inline constexpr int Line18 = On("18");
inline constexpr int Line19 = On("19");  // last expense line
inline constexpr int Line20 = On("20");
inline constexpr int Line21 = On("21");
inline constexpr int Line22 = On("22");
inline constexpr int Line27 = On("27");
inline constexpr int Line28 = On("28");
inline constexpr int Line29 = On("29");
}  // namespace ScheduleE

namespace ScheduleSE {
consteval int On(std::string_view number) { return LineOn(FormPageId::ScheduleSE, number); }
inline constexpr int Line1 = On("1");
inline constexpr int Line2 = On("2");
inline constexpr int Line3 = On("3");
inline constexpr int Line4 = On("4");
inline constexpr int Line5 = On("5");
inline constexpr int Line6 = On("6");
inline constexpr int Line7 = On("7");
inline constexpr int Line9 = On("9");
}  // namespace ScheduleSE

}  // namespace tax1989
