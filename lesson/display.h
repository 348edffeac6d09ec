#pragma once

// The operations through which the lesson engine changes what the user sees.
// Plain C++: the engine and its tests use it without any window toolkit; the
// view's picture implements it, and every frontend shows that picture.

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

namespace display {

using TLineSet = std::bitset<256>;  // bit n stands for line n
using TColor = std::uint32_t;       // $00BBGGRR, or $FF0000nn for a system colour
enum class Box { I, J, K };         // the boxes z_i, z_j, z_k
inline constexpr int BoxCount = 3;

// The cells of the lesson's array A: rows 1 to CellRows, columns 1 to CellCols.
inline constexpr int CellRows = 3;
inline constexpr int CellCols = 5;
inline constexpr bool IsCell(int Row, int Col)
{
    return Row >= 1 && Row <= CellRows && Col >= 1 && Col <= CellCols;
}

// What a box or cell shows while its variable has no value yet.
inline constexpr std::string_view Unassigned = "?!";

// Explicit colours are $00BBGGRR (red in the low byte); a high byte of $FF names
// a system colour of the desktop by its index.
inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clMaroon = 0x00000080;
inline constexpr TColor clGreen = 0x00008000;
inline constexpr TColor clBlue = 0x00FF0000;
inline constexpr TColor clYellow = 0x0000FFFF;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clSilver = 0x00C0C0C0;
inline constexpr TColor clCream = 0x00F0FBFF;
inline constexpr TColor clViolet = 0x00FA0580;      // font of the inner block
inline constexpr TColor clReadMark = 0x0080C2FF;    // light orange
inline constexpr TColor clGutterGrey = 0x00E9E9E9;  // line numbers of the listing
inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clInfoBk = 0xFF000018;  // the desktop's tooltip colour: the normal mark
inline constexpr TColor clWrittenMark = clYellow;

inline constexpr bool IsSystemColor(TColor Color)
{
    return (Color >> 24) == 0xFF;
}
inline constexpr int RedOf(TColor Color)
{
    return static_cast<int>(Color & 0xFF);
}
inline constexpr int GreenOf(TColor Color)
{
    return static_cast<int>((Color >> 8) & 0xFF);
}
inline constexpr int BlueOf(TColor Color)
{
    return static_cast<int>((Color >> 16) & 0xFF);
}

// Lines are numbered from 1; a line above 255 can never be a member.
inline bool IsMember(const TLineSet& Lines, int LineNo)
{
    return LineNo >= 1 && LineNo < static_cast<int>(Lines.size())
           && Lines.test(static_cast<std::size_t>(LineNo));
}

class Display {
public:
    virtual ~Display() = default;
    virtual void HighlightLine(int LineNo) = 0;
    virtual void ShowBlock(const TLineSet& Lines) = 0;
    virtual void ShowInnerBlock(const TLineSet& Lines) = 0;
    virtual void ColorLine(int LineNo, TColor Color) = 0;
    virtual void MarkRead(Box Panel) = 0;
    virtual void MarkNormal(Box Panel) = 0;
    virtual void ShowValue(Box Panel, const std::string& Text, bool Mark) = 0;
    virtual void ClearCellMarks() = 0;
    virtual void MarkCellRead(int Row, int Col) = 0;
    virtual void SetCell(int Value, int Row, int Col, bool Mark) = 0;  // shows Value in the cell
    virtual void ClearScreen() = 0;
    virtual void AddScreenLine(const std::string& Text) = 0;
    virtual void AppendToScreenLine(int Index, const std::string& Text) = 0;

    // A cell's caption, set directly, without touching A or the cell's mark.
    // The engine sets no caption but Unassigned, and that through
    // SetCellUnassigned: a display that overrides that need not this.
    virtual void SetCellCaption(int, int, const std::string&) {}

    // A box or cell whose variable has no value: it shows Unassigned. A display
    // that keeps the fact apart from the text overrides these; by default they
    // are the text alone, with the box's mark left as it was.
    virtual void ShowUnassigned(Box Panel) { ShowValue(Panel, std::string(Unassigned), false); }
    virtual void SetCellUnassigned(int Row, int Col) { SetCellCaption(Row, Col, std::string(Unassigned)); }
};

}  // namespace display
