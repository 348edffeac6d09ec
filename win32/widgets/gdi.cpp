#include "win32/widgets/gdi.h"

#include <cmath>

#include "win32/texts.h"

namespace gdi {

namespace {

// A button image list's states, PBS_NORMAL (1) to PBS_STYLUSHOT (6): the
// image of state n is the list's image n - 1.
constexpr int ButtonStates = 6;
constexpr int DisabledState = 4;  // PBS_DISABLED

view::looks::Rgb RgbOf(COLORREF Colour)
{
    return {GetRValue(Colour), GetGValue(Colour), GetBValue(Colour)};
}

}  // namespace

view::looks::SystemColours DesktopColours()
{
    view::looks::SystemColours Desktop;
    Desktop.WindowText = RgbOf(GetSysColor(COLOR_WINDOWTEXT));
    Desktop.ButtonFace = RgbOf(GetSysColor(COLOR_BTNFACE));
    Desktop.InfoBk = RgbOf(GetSysColor(COLOR_INFOBK));
    Desktop.Window = RgbOf(GetSysColor(COLOR_WINDOW));
    return Desktop;
}

COLORREF Ref(view::looks::Rgb Colour)
{
    return RGB(Colour.Red, Colour.Green, Colour.Blue);
}

COLORREF Ref(display::TColor Colour, const view::looks::SystemColours& Desktop)
{
    return Ref(view::looks::Decode(Colour, Desktop));
}

int Scaler::operator()(int Design) const
{
    return static_cast<int>(std::lround(Design * Scale));
}

RECT Scaler::Rect(const view::layout::Rect& Design) const
{
    const auto Edge = [this](int Value) { return (*this)(Value); };
    return {Origin.x + Edge(Design.Left), Origin.y + Edge(Design.Top),
            Origin.x + Edge(Design.Left + Design.Width), Origin.y + Edge(Design.Top + Design.Height)};
}

HFONT MakeFont(const view::layout::Font& Face, double Scale)
{
    // A negative height is the character's height without its internal
    // leading, as the layout's pixel heights are.
    const int Height = -std::max(1, static_cast<int>(std::lround(Face.PixelHeight * Scale)));
    const std::wstring Name = texts::Wide(Face.Face);
    return CreateFontW(Height, 0, 0, 0, Face.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       Name.c_str());
}

HIMAGELIST ButtonGlyphs(HINSTANCE Instance, const char* Glyph, int Size, view::looks::Rgb Face)
{
    const std::wstring Name = texts::Wide(Glyph);
    auto* Image =
        static_cast<HBITMAP>(LoadImageW(Instance, Name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!Image)
        return nullptr;
    BITMAP Info{};
    GetObjectW(Image, sizeof Info, &Info);
    BITMAPINFO Format{};
    Format.bmiHeader = {sizeof(BITMAPINFOHEADER), Size, -Size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC Screen = GetDC(nullptr);
    HDC From = CreateCompatibleDC(Screen);
    HDC To = CreateCompatibleDC(Screen);
    void* Bits = nullptr;
    HBITMAP Scaled = CreateDIBSection(Screen, &Format, DIB_RGB_COLORS, &Bits, nullptr, 0);
    SelectObject(From, Image);
    SelectObject(To, Scaled);
    // Nearest pixels: a blend would tint the disc's edge with the magenta key.
    SetStretchBltMode(To, COLORONCOLOR);
    StretchBlt(To, 0, 0, Size, Size, From, 0, 0, Info.bmWidth, Info.bmHeight, SRCCOPY);
    GdiFlush();
    const auto* Pixels = static_cast<const DWORD*>(Bits);
    void* GreyBits = nullptr;
    HBITMAP Disabled = CreateDIBSection(Screen, &Format, DIB_RGB_COLORS, &GreyBits, nullptr, 0);
    auto* Grey = static_cast<DWORD*>(GreyBits);
    for (std::size_t n = 0; n < static_cast<std::size_t>(Size) * static_cast<std::size_t>(Size); ++n) {
        // A DIB's pixel is 0x00RRGGBB; the magenta key stays.
        const DWORD Pixel = Pixels[n];
        const view::looks::Rgb Faded = view::looks::DisabledGlyph({static_cast<int>((Pixel >> 16) & 0xFF),
                                                                   static_cast<int>((Pixel >> 8) & 0xFF),
                                                                   static_cast<int>(Pixel & 0xFF)},
                                                                  Face);
        Grey[n] = (Pixel & 0xFFFFFF) == 0xFF00FF
                      ? Pixel
                      : static_cast<DWORD>(Faded.Red << 16 | Faded.Green << 8 | Faded.Blue);
    }
    DeleteDC(From);
    DeleteDC(To);
    ReleaseDC(nullptr, Screen);
    DeleteObject(Image);

    // Each bitmap goes in once: adding it with its key turns the key black
    // in the bitmap itself, and a second copy of it would show a black
    // square round the disc (a focused, hot or pressed button). The other
    // states are copies of the normal image within the list.
    HIMAGELIST List = ImageList_Create(Size, Size, ILC_COLOR24 | ILC_MASK, ButtonStates, 0);
    ImageList_AddMasked(List, Scaled, RGB(255, 0, 255));
    ImageList_AddMasked(List, Disabled, RGB(255, 0, 255));
    ImageList_SetImageCount(List, ButtonStates);
    ImageList_Copy(List, DisabledState - 1, List, 1, ILCF_MOVE);
    for (int State : {2, 3, 5, 6})  // PBS_HOT, PBS_PRESSED, PBS_DEFAULTED, PBS_STYLUSHOT
        ImageList_Copy(List, State - 1, List, 0, ILCF_MOVE);
    DeleteObject(Scaled);
    DeleteObject(Disabled);
    return List;
}

void RaisedBevel(HDC Dc, RECT& Where)
{
    DrawEdge(Dc, &Where, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
}

void SunkenEdge(HDC Dc, RECT& Where)
{
    DrawEdge(Dc, &Where, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
}

void Fill(HDC Dc, const RECT& Where, COLORREF Colour)
{
    // ExtTextOut with an opaque rectangle fills without making a brush.
    SetBkColor(Dc, Colour);
    ExtTextOutW(Dc, 0, 0, ETO_OPAQUE, &Where, nullptr, 0, nullptr);
}

BackBuffer::~BackBuffer()
{
    Free();
}

void BackBuffer::Free()
{
    if (!Dc)
        return;
    SelectObject(Dc, Before);
    DeleteObject(Bits);
    DeleteDC(Dc);
    Dc = nullptr;
}

HDC BackBuffer::For(HWND Window, HDC Target)
{
    RECT Client{};
    GetClientRect(Window, &Client);
    const SIZE Now{std::max<LONG>(1, Client.right), std::max<LONG>(1, Client.bottom)};
    if (Dc && (Size.cx != Now.cx || Size.cy != Now.cy))
        Free();
    if (!Dc) {
        Dc = CreateCompatibleDC(Target);
        Bits = CreateCompatibleBitmap(Target, Now.cx, Now.cy);
        Before = SelectObject(Dc, Bits);
        Size = Now;
    }
    return Dc;
}

}  // namespace gdi
