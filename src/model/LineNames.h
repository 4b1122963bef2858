// Every form line by the name the paper form gives it, as an index of the catalogue and of LineValues.
#pragma once

namespace tax1989 {

// Catalogue rows on no form page.
namespace OffPage {
inline constexpr int AgeCount = 0;  // people aged 65 or older
// The first of the spacer rows that follow Form 1040 page 1.
inline constexpr int SpacerAfterForm1040Page1 = 29;
// A spacer row after Schedule C that no page shows, so only a loaded return
// file sets it; a net capital loss carries it to Schedule D page 2 line 33.
inline constexpr int CarriedToScheduleDPage2Line33 = 159;
inline constexpr int EndRow = 255;  // "END", "END": the catalogue's last row
}  // namespace OffPage

// Form 1040, pages 1 and 2 (line numbers do not repeat between the pages).
namespace Form1040 {
inline constexpr int FilingStatusCode = 1;  // lines 1 to 5, a FilingStatus code
inline constexpr int ExemptionCount = 2;  // line 6A-E
// Page 1.
inline constexpr int Line7 = 3;
inline constexpr int Line8A = 4;
inline constexpr int Line8B = 5;
inline constexpr int Line9 = 6;
inline constexpr int Line10 = 7;
inline constexpr int Line11 = 8;
inline constexpr int Line12 = 9;
inline constexpr int Line13 = 10;
inline constexpr int Line14 = 11;
inline constexpr int Line15 = 12;
inline constexpr int Line16B = 13;
inline constexpr int Line17B = 14;
inline constexpr int Line18 = 15;
inline constexpr int Line19 = 16;
inline constexpr int Line20 = 17;
inline constexpr int Line21B = 18;
inline constexpr int Line22 = 19;
inline constexpr int Line23 = 20;
inline constexpr int Line24 = 21;
inline constexpr int Line25 = 22;
inline constexpr int Line26 = 23;
inline constexpr int Line27 = 24;
inline constexpr int Line28 = 25;
inline constexpr int Line29 = 26;
inline constexpr int Line30 = 27;
inline constexpr int Line31 = 28;
// Page 2.
inline constexpr int Line32 = 33;
inline constexpr int Line33A = 34;
inline constexpr int Line34 = 35;
inline constexpr int Line35 = 36;
inline constexpr int Line36 = 37;
inline constexpr int Line37 = 38;
inline constexpr int Line38 = 39;
inline constexpr int Line39 = 40;
inline constexpr int Line40 = 41;
inline constexpr int Line41 = 42;
inline constexpr int Line42 = 43;
inline constexpr int Line43 = 44;
inline constexpr int Line44 = 45;
inline constexpr int Line45 = 46;
inline constexpr int Line46 = 47;
inline constexpr int Line47 = 48;
inline constexpr int Line48 = 49;
inline constexpr int Line49 = 50;
inline constexpr int Line50 = 51;
inline constexpr int Line51 = 52;
inline constexpr int Line52 = 53;
inline constexpr int Line53 = 54;
inline constexpr int Line54 = 55;
inline constexpr int Line55 = 56;
inline constexpr int Line56 = 57;
inline constexpr int Line57 = 58;
inline constexpr int Line58 = 59;
inline constexpr int Line59 = 60;
inline constexpr int Line60 = 61;
inline constexpr int Line61 = 62;
inline constexpr int Line62 = 63;
inline constexpr int Line63 = 64;
inline constexpr int Line64 = 65;
inline constexpr int Line65 = 66;
inline constexpr int Line66 = 67;
inline constexpr int Line67 = 68;
inline constexpr int Line68 = 69;
}  // namespace Form1040

namespace ScheduleA {
inline constexpr int Line1A = 72;
inline constexpr int Line1B = 73;
inline constexpr int Line2 = 74;
inline constexpr int Line3 = 75;
inline constexpr int Line4 = 76;
inline constexpr int Line5 = 77;
inline constexpr int Line6 = 78;
inline constexpr int Line7 = 79;
inline constexpr int Line8 = 80;
inline constexpr int Line9A = 81;
inline constexpr int Line9B = 82;
inline constexpr int Line10 = 83;
inline constexpr int Line11 = 84;
inline constexpr int Line12A = 85;
inline constexpr int Line12B = 86;
inline constexpr int Line13 = 87;
inline constexpr int Line14 = 88;
inline constexpr int Line15 = 89;
inline constexpr int Line16 = 90;
inline constexpr int Line17 = 91;
inline constexpr int Line18 = 92;
inline constexpr int Line19 = 93;
inline constexpr int Line20 = 94;
inline constexpr int Line21 = 95;
inline constexpr int Line22 = 96;
inline constexpr int Line23 = 97;
inline constexpr int Line24 = 98;
inline constexpr int Line25 = 99;
inline constexpr int Line26 = 100;
}  // namespace ScheduleA

namespace ScheduleB {
inline constexpr int Line1 = 106;
inline constexpr int Line2 = 107;
inline constexpr int Line3 = 108;
inline constexpr int Line4 = 109;
inline constexpr int Line5 = 110;
inline constexpr int Line6 = 111;
inline constexpr int Line7 = 112;
inline constexpr int Line8 = 113;
inline constexpr int Line9 = 114;
}  // namespace ScheduleB

namespace ScheduleC {
inline constexpr int Line1 = 120;
inline constexpr int Line2 = 121;
inline constexpr int Line3 = 122;
inline constexpr int Line4 = 123;
inline constexpr int Line5 = 124;
inline constexpr int Line6 = 125;
inline constexpr int Line7 = 126;
inline constexpr int Line8 = 127;  // first expense line
inline constexpr int Line9 = 128;
inline constexpr int Line10 = 129;
inline constexpr int Line11 = 130;
inline constexpr int Line12 = 131;
inline constexpr int Line13 = 132;
inline constexpr int Line14 = 133;
inline constexpr int Line15 = 134;
inline constexpr int Line16 = 135;
inline constexpr int Line17A = 136;
inline constexpr int Line17B = 137;
inline constexpr int Line18 = 138;
inline constexpr int Line19 = 139;
inline constexpr int Line20 = 140;
inline constexpr int Line21A = 141;
inline constexpr int Line21B = 142;
inline constexpr int Line22 = 143;
inline constexpr int Line23 = 144;
inline constexpr int Line24 = 145;
inline constexpr int Line25A = 146;
inline constexpr int Line25B = 147;
inline constexpr int Line25C = 148;
inline constexpr int Line25D = 149;
inline constexpr int Line26 = 150;
inline constexpr int Line27 = 151;
inline constexpr int Line28 = 152;  // last expense line
inline constexpr int Line29 = 153;
inline constexpr int Line30 = 154;
}  // namespace ScheduleC

// Schedule D, page 1.
namespace ScheduleD {
inline constexpr int Line1 = 161;
inline constexpr int Line2A = 162;
inline constexpr int Line2B = 163;
inline constexpr int Line2C = 164;
inline constexpr int Line2D = 165;
inline constexpr int Line3 = 166;
inline constexpr int Line4 = 167;
inline constexpr int Line5 = 168;
inline constexpr int Line6 = 169;
inline constexpr int Line8 = 170;
inline constexpr int Line9A = 171;
inline constexpr int Line9B = 172;
inline constexpr int Line9C = 173;
inline constexpr int Line9D = 174;
inline constexpr int Line10 = 175;
inline constexpr int Line11 = 176;
inline constexpr int Line12 = 177;
inline constexpr int Line13 = 178;
inline constexpr int Line14 = 179;
inline constexpr int Line15 = 180;
inline constexpr int Line17 = 181;
}  // namespace ScheduleD

namespace ScheduleDPage2 {
inline constexpr int Line18 = 182;
inline constexpr int Line19 = 183;
inline constexpr int Line20 = 184;
inline constexpr int Line21 = 185;
inline constexpr int Line22 = 186;
inline constexpr int Line23 = 187;
inline constexpr int Line24 = 188;
inline constexpr int Line25 = 189;
inline constexpr int Line26 = 190;
inline constexpr int Line27 = 191;
inline constexpr int Line28 = 192;
inline constexpr int Line29 = 193;
inline constexpr int Line30 = 194;
inline constexpr int Line31 = 195;
inline constexpr int Line32 = 196;
inline constexpr int Line33 = 197;
inline constexpr int Line34 = 198;
inline constexpr int Line35 = 199;
inline constexpr int Line36 = 200;
inline constexpr int Line40 = 201;
inline constexpr int Line41 = 202;
inline constexpr int Line42 = 203;
inline constexpr int Line43 = 204;
inline constexpr int Line44 = 205;
inline constexpr int Line45 = 206;
inline constexpr int Line46 = 207;
}  // namespace ScheduleDPage2

namespace ScheduleE {
inline constexpr int Line4 = 208;
inline constexpr int Line5 = 209;
inline constexpr int Line6 = 210;  // first expense line
inline constexpr int Line7 = 211;
inline constexpr int Line8 = 212;
inline constexpr int Line9 = 213;
inline constexpr int Line10 = 214;
inline constexpr int Line11 = 215;
inline constexpr int Line12 = 216;
inline constexpr int Line13 = 217;
inline constexpr int Line14 = 218;
inline constexpr int Line15 = 219;
inline constexpr int Line16 = 220;
inline constexpr int Line17 = 221;
inline constexpr int Line18 = 222;
inline constexpr int Line19 = 223;  // last expense line
inline constexpr int Line20 = 224;
inline constexpr int Line21 = 225;
inline constexpr int Line22 = 226;
inline constexpr int Line27 = 227;
inline constexpr int Line28 = 228;
inline constexpr int Line29 = 229;
}  // namespace ScheduleE

namespace ScheduleSE {
inline constexpr int Line1 = 235;
inline constexpr int Line2 = 236;
inline constexpr int Line3 = 237;
inline constexpr int Line4 = 238;
inline constexpr int Line5 = 239;
inline constexpr int Line6 = 240;
inline constexpr int Line7 = 241;
inline constexpr int Line9 = 242;
}  // namespace ScheduleSE

}  // namespace tax1989
