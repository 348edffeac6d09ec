#pragma once

// The lesson's one window, in plain Win32. It builds its controls from the
// core's layout tables, turns clicks, keys, focus moves and its one-shot timer
// into the session's commands, and shows what each update says: the
// picture's changes, the focus, the page, the help and full screen. It holds
// no rule of the lesson.

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/lesson.h"
#include "view/commands.h"
#include "view/frontend.h"
#include "view/layout.h"
#include "view/session.h"
#include "win32/accessible.h"
#include "win32/gdi.h"
#include "win32/tabcopies.h"

class HelpWindow;

class TForm1 final : private view::Frontend {
public:
    struct Start {
        std::optional<double> Scale;  // --scale F: design pixels to device pixels, whatever the monitor's
        bool FitScale = false;        // --scale fit
        bool QuitOnClose = true;      // closing the window ends the message loop
    };
    // Now: the clock that paces Auto; a test gives one that moves when it says.
    TForm1(HINSTANCE Instance, view::Clock Now, Start At);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle() const { return Form1; }
    void Show(int How);

    // The message loop's look at a message before it goes on: a lesson key is
    // taken here, a click beside the open help closes it, and the session
    // learns where the focus went. Returns whether the message was taken.
    bool PreTranslate(const MSG& Message);
    // A message the loop passes on: to the control's dialog keys, then to the control.
    void Dispatch(MSG& Message);

    // Auto's pace at start, and a run by hand at step N (--interval, --step).
    void SetInterval(int Ms);
    void GoToStep(int N);

    // What the window shows, to read: for tests and benchmarks, which drive
    // the window as a user does.
    const view::Session& Core() const { return Lesson; }
    // A control by its layout name ("bbStart", "mOut", "Memo1", "PageControl1",
    // "ScrollBox1", the pages' names, "Help").
    HWND Control(std::string_view Name) const;
    double Scale() const { return Sized.Scale; }
    POINT Origin() const { return Sized.Origin; }
    // Where a layout rectangle of the first page lies in the window's client area.
    RECT OnPage(const view::layout::Rect& Design) const;
    RECT PanelRect(const view::Place& Where) const;  // a box or cell, in the client area
    RECT RowRect(int LineNo) const;                  // a listing row, in the client area, as scrolled
    bool TimerArmed() const { return Armed; }
    // The step's sentence, as the screen reader last heard it.
    const std::wstring& Sentence() const { return Said; }

    static TForm1* Of(HWND Window);

private:
    struct ControlRef {
        const char* Name;
        HWND Window;
    };

    // The window, built chapter by chapter in the order the controls are laid out.
    void BuildPages();
    void BuildListing();
    void BuildScreen();
    void BuildFooter();
    void BuildCopyPage();
    // Once, when the controls exist: the listing's rows, and the picture as the
    // session starts it.
    void FormCreate();

    // The handlers, each bound to its control's event.
    void bbStartClick();
    void bbNextClick();
    void bbStopClick();
    void bbAutoClick();
    void bbPauseAutoClick();
    void Timer1Timer();

    void Click(lesson::Button Which);
    // What the core asks the window to show, in the order it asks.
    void ShowLine(int LineNo) override;
    void ShowValue(const view::Place& Where) override;
    void ShowScreen(int From) override;
    void EnableButton(lesson::Button Which, bool Enabled) override;
    void ArmTimer(std::optional<int> Ms) override;
    void Say(const std::string& Sentence) override;
    void ShowPage(int Page) override;
    void ShowFullScreen(bool On) override;
    void ShowHelp(bool Shown) override;
    void MoveFocus(view::Focusable Where) override;
    view::Focusable FocusableOf(HWND Window) const;
    void NoteFocus();

    // Sizes and places everything at Scale, the design's (0, 0) at At in
    // the client area (full screen centres it on the monitor).
    void Arrange(double NewScale, POINT At);
    // The fonts and button images at the scale asked for: made once for
    // each scale the window takes, so that full screen and back remake nothing.
    void UseScale();
    double WantedScale(HMONITOR Monitor) const;
    RECT WindowRectFor(SIZE Client, UINT Dpi) const;
    SIZE FrameAt(UINT Dpi) const;
    // The window at its size, centred in Monitor's work area.
    RECT FittedRect(HMONITOR Monitor) const;
    void FitToWorkArea();
    // Where each control lies at the current scale, in its parent: where it
    // is made, and where Arrange moves it.
    struct Places {
        RECT Tabs, Page, Listing, Screen, CopyText;
        std::array<RECT, lesson::ButtonCount> Buttons;  // in the order of lesson::AllButtons
    };
    Places PlacesNow() const;
    void ScrollListing(int Pixels);  // to this offset
    void KeepRowInView(int LineNo);

    // Window procedures: the frame, the pages, the listing's scroll box.
    static LRESULT CALLBACK FormProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK PageProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK ListingProc(HWND, UINT, WPARAM, LPARAM);
    // The buttons are the system's, subclassed only to answer a screen reader.
    static LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT FormMessage(HWND, UINT, WPARAM, LPARAM);
    LRESULT PageMessage(HWND, UINT, WPARAM, LPARAM);
    LRESULT ListingMessage(HWND, UINT, WPARAM, LPARAM);
    bool Command(HWND From, WPARAM, LPARAM);
    LRESULT CustomDraw(NMCUSTOMDRAW& Draw);
    void PaintDemo(HDC Dc, const RECT& Dirty);
    void PaintListing(HDC Dc, const RECT& Dirty);
    void PaintBuffered(HWND Window, HDC Target, const RECT& Dirty);
    void PaintInto(HWND Window, HDC Dc);
    void PaintValue(HDC Dc, std::size_t Panel);
    // A bitmap of Window's size to paint into, kept from one paint to the next.
    HDC BackBuffer(HWND Window, HDC Target);

    HINSTANCE Instance;
    view::Session Lesson;
    view::Driver Shell{Lesson, *this};  // the session's updates, shown through this window
    Start Asked;
    view::looks::SystemColours Desktop;

    HWND Form1 = nullptr;
    HWND PageControl1 = nullptr;
    HWND Demo = nullptr;  // the first page
    HWND TabSheet2 = nullptr;
    HWND ScrollBox1 = nullptr;
    HWND mOut = nullptr;
    HWND Memo1 = nullptr;
    std::array<HWND, lesson::ButtonCount> Buttons{};  // in the order of lesson::AllButtons
    TabCopies TabsPainted;
    std::unique_ptr<HelpWindow> Help;

    // What the window shows, as it last showed it: a row per listing line, a
    // look per value panel in the layout's order.
    std::vector<view::LineLook> Rows;
    std::vector<view::ValueLook> Values;
    std::wstring Said;
    bool Armed = false;
    HWND Focus = nullptr;  // where the session was last told the focus is
    HWND FocusBeforeDeactivation = nullptr;

    // The scale and the things made for it.
    gdi::Scaler Sized;
    struct Fonts {
        HFONT Form = nullptr, Heading = nullptr, Name = nullptr, Number = nullptr, Value = nullptr,
              Screen = nullptr, Listing = nullptr, CopyPage = nullptr;
    };
    struct AtScale {
        double Scale;
        Fonts Font;
        std::array<HIMAGELIST, lesson::ButtonCount> Glyphs;  // in the order of lesson::AllButtons
        int RowPixels;
        int RowLead;
    };
    std::vector<AtScale> Scales;  // the most recent first
    // The current scale's, from Scales.
    Fonts Font;
    std::array<HIMAGELIST, lesson::ButtonCount> Glyphs{};
    int RowPixels = 0;  // a listing row's height in device pixels
    int RowLead = 0;    // the listing font's internal leading, drawn above its row
    struct Buffer {
        SIZE Size{};
        HDC Dc = nullptr;
        HBITMAP Bits = nullptr;
        HGDIOBJ Before = nullptr;
    };
    std::array<Buffer, 2> Buffers;         // the first page's and the listing's
    std::vector<std::wstring> LabelTexts;  // in the order of layout::Labels()
    HBRUSH RingBrush = nullptr;
    COLORREF RingColour = 0;
    int Scroll = 0;            // the listing's offset
    SCROLLINFO ScrollShown{};  // the listing's scroll bar as last set
    HBRUSH Cream = nullptr;
    bool Full = false;
    WINDOWPLACEMENT Windowed{};  // the window's place before full screen
    UINT Dpi = 96;

    msaa::Accessible* PageAccess = nullptr;
    msaa::Accessible* ListingAccess = nullptr;
    std::array<msaa::Accessible*, lesson::ButtonCount> ButtonAccess{};  // in the order of lesson::AllButtons
    std::vector<ControlRef> Controls;
};
