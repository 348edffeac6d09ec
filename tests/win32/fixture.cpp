/*
 * Drives the lesson's window inside the test process and measures what it draws. Input goes in as
 * window messages, and each helper that sends it ends by pumping the queue, so a test sees the
 * window after it has reacted. Time comes from the fixture's own `Ms`, which the form reads
 * through a callback, so timers run without waiting. Pictures are copied into a `Shot`, whose
 * pixels can be counted, saved or compared with a fresh repaint. The last functions compute
 * rectangles in unscaled design pixels.
 */
#include "tests/win32/fixture.h"

#include <ole2.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "view/layout.h"
#include "win32/texts.h"

namespace win32test {

// X and Y must lie within the picture, as nothing here checks them. A stored pixel has red in its
// higher byte while a COLORREF has it lowest, so 0x00112233 comes back as 0x00332211.
COLORREF Shot::At(int X, int Y) const
{
    const DWORD Pixel =
        Pixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(X)];
    return RGB((Pixel >> 16) & 0xFF, (Pixel >> 8) & 0xFF, Pixel & 0xFF);
}

// Where is clipped to the picture first, which keeps `At` in range; its right and bottom edges are
// exclusive. Tolerance applies to each channel by itself, not to their sum.
int Shot::Count(const RECT& Where, COLORREF Colour, int Tolerance) const
{
    int Found = 0;
    for (int Y = std::max<int>(0, Where.top); Y < std::min<int>(Height, Where.bottom); ++Y)
        for (int X = std::max<int>(0, Where.left); X < std::min<int>(Width, Where.right); ++X) {
            const COLORREF Pixel = At(X, Y);
            if (std::abs(GetRValue(Pixel) - GetRValue(Colour)) <= Tolerance
                && std::abs(GetGValue(Pixel) - GetGValue(Colour)) <= Tolerance
                && std::abs(GetBValue(Pixel) - GetBValue(Colour)) <= Tolerance)
                ++Found;
        }
    return Found;
}

bool Shot::Save(const char* Path) const
{
    FILE* File = std::fopen(Path, "wb");
    if (!File)
        return false;
    // A bitmap file's rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 +
    // 3) & ~3 gives 16.
    const int Stride = (Width * 3 + 3) & ~3;
    BITMAPFILEHEADER Head{};
    BITMAPINFOHEADER Info{};
    Info.biSize = sizeof Info;
    Info.biWidth = Width;
    // A negative height marks the rows as running top to bottom, the order in which the loop
    // writes them.
    Info.biHeight = -Height;
    Info.biPlanes = 1;
    Info.biBitCount = 24;
    Head.bfType = 0x4D42;
    Head.bfOffBits = sizeof Head + sizeof Info;
    Head.bfSize = Head.bfOffBits + static_cast<DWORD>(Stride * Height);
    std::fwrite(&Head, sizeof Head, 1, File);
    std::fwrite(&Info, sizeof Info, 1, File);
    std::vector<unsigned char> Line(static_cast<std::size_t>(Stride));
    for (int Y = 0; Y < Height; ++Y) {
        for (int X = 0; X < Width; ++X) {
            const COLORREF Pixel = At(X, Y);
            Line[static_cast<std::size_t>(X * 3)] = GetBValue(Pixel);
            Line[static_cast<std::size_t>(X * 3 + 1)] = GetGValue(Pixel);
            Line[static_cast<std::size_t>(X * 3 + 2)] = GetRValue(Pixel);
        }
        std::fwrite(Line.data(), 1, Line.size(), File);
    }
    return std::fclose(File) == 0;
}

Shot Capture(HWND Window)
{
    // What is waiting to be painted is painted, and nothing more: a part the
    // window failed to repaint after a change shows as it was.
    RedrawWindow(Window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT Client{};
    GetClientRect(Window, &Client);
    Shot Taken;
    Taken.Width = Client.right;
    Taken.Height = Client.bottom;
    BITMAPINFO Format{};
    Format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    Format.bmiHeader.biWidth = Taken.Width;
    Format.bmiHeader.biHeight = -Taken.Height;
    Format.bmiHeader.biPlanes = 1;
    Format.bmiHeader.biBitCount = 32;
    Format.bmiHeader.biCompression = BI_RGB;
    HDC Screen = GetDC(Window);
    HDC Copy = CreateCompatibleDC(Screen);
    void* Bits = nullptr;
    HBITMAP Image = CreateDIBSection(Screen, &Format, DIB_RGB_COLORS, &Bits, nullptr, 0);
    HGDIOBJ Before = SelectObject(Copy, Image);
    BitBlt(Copy, 0, 0, Taken.Width, Taken.Height, Screen, 0, 0, SRCCOPY);
    // GDI may batch its drawing; the copy has to be finished before the bitmap's memory is read
    // directly.
    GdiFlush();
    const auto* Pixels = static_cast<const DWORD*>(Bits);
    // The memory belongs to the bitmap, so it is copied out before DeleteObject. At 32 bits a
    // pixel the rows have no padding, and one run of Width * Height values takes them all.
    Taken.Pixels.assign(
        Pixels, Pixels + static_cast<std::size_t>(Taken.Width) * static_cast<std::size_t>(Taken.Height));
    SelectObject(Copy, Before);
    DeleteObject(Image);
    DeleteDC(Copy);
    ReleaseDC(Window, Screen);
    return Taken;
}

// Counts the pixels of Window that change once Afresh is made to repaint whole, that is, those
// left out of date on the screen. Window must keep its size between the two captures, since both
// are read by the same index.
int StalePixels(HWND Window, HWND Afresh, const char* Name)
{
    const Shot Shown = Capture(Window);
    RedrawWindow(Afresh, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    const Shot Painted = Capture(Window);
    int Stale = 0;
    for (std::size_t At = 0; At < Shown.Pixels.size(); ++At) {
        const DWORD Was = Shown.Pixels[At];
        const DWORD Now = Painted.Pixels[At];
        for (int Shift : {0, 8, 16})
            if (std::abs(static_cast<int>((Was >> Shift) & 0xFF) - static_cast<int>((Now >> Shift) & 0xFF))
                > 16) {
                ++Stale;
                // Leaves the channel loop only, so a pixel differing in several channels counts
                // once.
                break;
            }
    }
    if (Stale > 0) {
        Shown.Save((std::string(Name) + "_shown.bmp").c_str());
        Painted.Save((std::string(Name) + "_afresh.bmp").c_str());
    }
    return Stale;
}

void LessonWindow::SetUp()
{
    // A screen reader's requests are answered through COM, as in the program.
    OleInitialize(nullptr);
    Open();
}

// Also called by a test to replace the window with one started otherwise. The old form is
// destroyed and its remaining messages drained before the new one is made.
void LessonWindow::Open(TForm1::Start At)
{
    Form.reset();
    Pump();
    Form = std::make_unique<TForm1>(
        GetModuleHandleW(nullptr), [this] { return Ms; }, At);
    Form->Show(SW_SHOW);
    SetForegroundWindow(Form->Handle());
    SetActiveWindow(Form->Handle());
    Pump();
}

void LessonWindow::TearDown()
{
    // The form goes before COM is shut down, as it may still hold COM objects.
    Form.reset();
    Pump();
    OleUninitialize();
}

// Empties the queue and returns without waiting. The form may take a message in `PreTranslate`,
// which ends its handling; with no form, as between two windows, messages go straight to their
// window procedures.
void LessonWindow::Pump()
{
    MSG Message;
    while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE))
        if (!Form || !Form->PreTranslate(Message)) {
            if (Form)
                Form->Dispatch(Message);
            else
                DispatchMessageW(&Message);
        }
}

void LessonWindow::Click(const char* ButtonName)
{
    SendMessageW(Control(ButtonName), BM_CLICK, 0, 0);
    Pump();
}

// Posted key messages don't change the keyboard state, so Shift and Ctrl are set in the thread's
// own state and stay there until Pump has handled the stroke.
void LessonWindow::Press(const KeyStroke& Key)
{
    BYTE State[256] = {};
    GetKeyboardState(State);
    State[VK_SHIFT] = Key.Shift ? 0x80 : 0;
    State[VK_CONTROL] = Key.Ctrl ? 0x80 : 0;
    SetKeyboardState(State);
    HWND To = GetFocus() ? GetFocus() : Form->Handle();
    // Packed as Windows packs it: repeat count 1 in the low bits, the scan code from bit 16, the
    // extended key in bit 24, and in bit 30 whether the key was already down. The release below
    // also sets bit 31.
    const LPARAM Flags =
        1 | static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(Key.Code), MAPVK_VK_TO_VSC) << 16)
        | (Key.Extended ? (1 << 24) : 0) | (Key.Repeat ? (1 << 30) : 0);
    PostMessageW(To, WM_KEYDOWN, Key.Code, Flags);
    PostMessageW(To, WM_KEYUP, Key.Code, Flags | (1 << 30) | (1u << 31));
    Pump();
    State[VK_SHIFT] = 0;
    State[VK_CONTROL] = 0;
    SetKeyboardState(State);
}

void LessonWindow::Type(const std::string& Text)
{
    // Only the key code is kept, without the Shift state VkKeyScanW reports, so Text should hold
    // characters typed with a bare key.
    for (char Character : Text)
        Press({static_cast<WPARAM>(LOBYTE(VkKeyScanW(static_cast<wchar_t>(Character))))});
}

void LessonWindow::ClickRow(int LineNo)
{
    HWND Listing = Control("ScrollBox1");
    RECT Row = Form->RowRect(LineNo);
    // The row comes in the form's client coordinates, while a mouse message needs the listing's; a
    // RECT is mapped as its two corner points.
    MapWindowPoints(Form->Handle(), Listing, reinterpret_cast<POINT*>(&Row), 2);
    const LPARAM Where = MAKELPARAM((Row.left + Row.right) / 2, (Row.top + Row.bottom) / 2);
    PostMessageW(Listing, WM_LBUTTONDOWN, MK_LBUTTON, Where);
    PostMessageW(Listing, WM_LBUTTONUP, 0, Where);
    Pump();
}

std::string TextOf(HWND Control)
{
    // One character more for the terminating null; the text is then cut to the length really
    // copied.
    std::wstring Text(static_cast<std::size_t>(GetWindowTextLengthW(Control)) + 1, L'\0');
    Text.resize(
        static_cast<std::size_t>(GetWindowTextW(Control, Text.data(), static_cast<int>(Text.size()))));
    return texts::Utf8(Text);
}

void LessonWindow::TimerRunsOut()
{
    // The clock moves up to the due time but not back: at 500 with a tick due at 750 it becomes
    // 750, at 800 it stays. With no tick due the message is still posted.
    if (const std::optional<double> Due = Form->Core().TickDue())
        Ms = std::max(Ms, *Due);
    // As the system delivers a timer that ran out.
    PostMessageW(Form->Handle(), WM_TIMER, 1, 0);
    Pump();
}

HWND LessonWindow::ControlOf(view::Focusable Where) const
{
    switch (Where) {
    case view::Focusable::None: return nullptr;
    case view::Focusable::Tabs: return Control("PageControl1");
    case view::Focusable::Screen: return Control("mOut");
    case view::Focusable::CopyText: return Control("Memo1");
    case view::Focusable::Help: return Control("Help");
    case view::Focusable::Answer: return Control("PredictAnswer");
    default: break;
    }
    // The remaining values are the lesson's buttons, found by their layout names.
    if (const std::optional<lesson::Button> Which = view::ButtonOf(Where))
        return Control(view::layout::ButtonOf(*Which).Name);
    return nullptr;
}

// The first page lies inside the tab control's frame, 4 pixels in and 24
// down, below the row of tabs.
RECT DesignOnPage(int Left, int Top, int Width, int Height)
{
    return {4 + Left, 24 + Top, 4 + Left + Width, 24 + Top + Height};
}

// The listing's scroll box is at 0, 27 on the page, with a 2-pixel sunken
// border; its panel's 1-pixel bevel, the 30-pixel gutter and the 15-pixel
// spacer come before the code column.
RECT ListingRow(int LineNo, int Scrolled)
{
    // Row 1 unscrolled starts at 54, and each later row one `DesignRowHeight` lower; scrolling
    // down moves them up.
    const int Top = 24 + 27 + 2 + 1 + (LineNo - 1) * DesignRowHeight - Scrolled;
    return {4 + 2 + 1 + 30 + 15, Top, 4 + 2 + 1 + 30 + 15 + 300, Top + DesignRowHeight};
}

}  // namespace win32test
