#pragma once

// The lesson's one window, in plain Win32. It builds its controls from the
// core's layout tables, turns clicks, keys, focus moves and its one-shot timer
// into the session's commands, and shows what each update says: the
// picture's changes, the focus, the page, the help, full screen and the
// predict mode's strip. It holds no rule of the lesson.

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lesson/lesson.h"
#include "view/commands.h"
#include "view/frontend.h"
#include "view/session.h"
#include "win32/adapters/focusring.h"
#include "win32/adapters/placement.h"
#include "win32/adapters/tabcopies.h"
#include "win32/widgets/gdi.h"
#include "win32/widgets/scaled.h"

class CodeListing;
class HelpWindow;
class MemoryView;
class PredictStrip;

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
    void Show(int How)
    {
        ShowWindow(Form1, How);
        UpdateWindow(Form1);
    }

    // The message loop's look at a message before it goes on: a lesson key is
    // taken here, a click beside the open help closes it, and the session
    // learns where the focus went. Returns whether the message was taken.
    bool PreTranslate(const MSG& Message);
    // A message the loop passes on: to the control's dialog keys, then to the control.
    void Dispatch(MSG& Message);

    // Auto's pace at start, and a run by hand at step N (--interval, --step).
    void SetInterval(int Ms) { Shell.SetInterval(Ms); }
    void GoToStep(int N) { Shell.Do(view::Command::GoTo, N); }
    // The predict mode on at start (--predict).
    void Predict()
    {
        if (!Lesson.Predicting())
            Shell.Do(view::Command::Predict);
    }

    // What the window shows, to read: for tests and benchmarks, which drive
    // the window as a user does.
    const view::Session& Core() const { return Lesson; }
    // A control by its layout name ("bbStart", "mOut", "Memo1", "PageControl1",
    // "ScrollBox1", the pages' names, "Help", the predict mode's strip
    // "Predict" and its "PredictQuestion", "PredictAnswer", "PredictVerdict",
    // "PredictScore"); none before it is made.
    HWND Control(std::string_view Name) const;
    double Scale() const { return Sized.Scale; }
    RECT PanelRect(const view::Place& Where) const;  // a box or cell, in the client area
    RECT RowRect(int LineNo) const;                  // a listing row, in the client area, as scrolled
    int FramedRow() const;                           // the row the listing frames; 0: none
    bool TimerArmed() const { return Armed; }
    // The step's sentence, as the screen reader last heard it.
    const std::wstring& Sentence() const { return Said; }
    // What a screen reader hears on the focused button: the sentence, and in
    // the predict mode the answers' verdict and the next question.
    std::wstring Spoken() const;

private:
    // The window, built chapter by chapter in the order the controls are laid out.
    void BuildPages();
    void BuildListing();
    void BuildMemoryView();
    void BuildScreen();
    void BuildFooter();
    void BuildCopyPage();
    // Once, when the controls exist: the lesson as the session opens it, the
    // task's lines in blue, the lesson idle.
    void FormCreate() { Shell.Open(); }

    // The handlers, each bound to its control's event.
    void bbStartClick() { Click(lesson::Button::Start); }
    void bbNextClick() { Click(lesson::Button::Next); }
    void bbStopClick() { Click(lesson::Button::Stop); }
    void bbAutoClick() { Click(lesson::Button::Auto); }
    void bbPauseAutoClick() { Click(lesson::Button::PauseAuto); }
    void Timer1Timer() { Shell.Tick(); }

    void Click(lesson::Button Which);
    void RowPressed(int LineNo);
    // What the core asks the window to show, in the order it asks.
    void ShowLine(int LineNo) override;
    void ShowValue(const view::Place& Where) override;
    void ShowScreen(int From) override;
    void EnableButton(lesson::Button Which, bool Enabled) override
    {
        EnableWindow(Buttons[lesson::IndexOf(Which)], Enabled);
    }
    void ArmTimer(std::optional<int> Ms) override;
    void Say(const std::string& Sentence) override;
    void ShowPage(int Page) override;
    void ShowFullScreen(bool On) override;
    void ShowHelp(bool Shown) override;
    void ShowPrediction(const view::predict::Shown& Mode) override;
    void MoveFocus(view::Focusable Where) override;
    HWND ControlOf(view::Focusable Where) const;  // none where it is not made
    view::Focusable FocusableOf(HWND Window) const;
    void NoteFocus();
    bool Ours(HWND Window) const;  // in the lesson's window or its help

    // The scale the window takes beside others on Monitor: the monitor's, or the one asked for.
    double WantedScale(HMONITOR Monitor) const
    {
        return placement::ScaleOn(Monitor, Asked.Scale, Asked.FitScale, ClientNow());
    }
    // The client area in design pixels: as designed, or taller by the
    // predict mode's strip.
    view::layout::Size ClientNow() const
    {
        return Lesson.Predicting() ? view::layout::ClientSizePredicting : view::layout::ClientSize;
    }
    // Sizes and places everything at Scale, the design's (0, 0) at At in
    // the client area (full screen centres it on the monitor).
    void Arrange(double NewScale, POINT At);
    // The window's client area at its scale, as designed (with the strip in
    // the predict mode).
    SIZE Designed() const { return {Sized(ClientNow().Width), Sized(ClientNow().Height)}; }
    // Sizes and places the window anew for the client area it has now, in
    // full screen or on its monitor.
    void Refit();
    // The window at its size, centred in its monitor's work area.
    void FitToWorkArea();
    // Where a control of the first page or the copy page lies at the current scale, in its page.
    RECT OnPage(const view::layout::Rect& Design) const;
    HWND NewPage(int Index);

    LRESULT FormMessage(HWND, UINT, WPARAM, LPARAM);
    LRESULT PageMessage(HWND, UINT, WPARAM, LPARAM);

    HINSTANCE Instance;
    view::Session Lesson;
    view::Driver Shell{Lesson, *this};  // the session's updates, shown through this window
    Start Asked;
    view::looks::SystemColours Desktop;
    Scaled Made;        // what the window draws with, at each scale it took
    gdi::Scaler Sized;  // the current scale, and where the design's (0, 0) lies in the client area
    UINT Dpi = 96;

    HWND Form1 = nullptr;
    HWND PageControl1 = nullptr;
    HWND Demo = nullptr;  // the first page
    HWND TabSheet2 = nullptr;
    HWND mOut = nullptr;
    HWND Memo1 = nullptr;
    std::array<HWND, lesson::ButtonCount> Buttons{};  // in the order of lesson::AllButtons
    std::unique_ptr<CodeListing> ScrollBox1;
    std::unique_ptr<MemoryView> Memory;
    TabCopies TabsPainted;
    FocusRing Ring;
    std::unique_ptr<HelpWindow> Help;
    // The predict mode's strip below the pages, made when the mode is first on.
    std::unique_ptr<PredictStrip> Strip;
    std::vector<std::pair<const char*, HWND>> Controls;  // by layout name

    std::wstring Said;
    bool Armed = false;
    HWND Focus = nullptr;  // where the session was last told the focus is
    HWND FocusBeforeDeactivation = nullptr;
    HBRUSH Cream = nullptr;
    bool Full = false;
    WINDOWPLACEMENT Windowed{};  // the window's place before full screen
};
