// The core as the page sees it: plain C functions that take numbers and
// strings and give back JSON text (valid until the next call). The page keeps
// no rule of the lesson: what a line, a box or a button shows, what a key or
// a command does, where the focus goes, when Auto's next step is due, what a
// screen reader hears and what every colour is are all decided here, by the
// same core the desktop window runs.

#include <emscripten/emscripten.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "lesson/lesson.h"
#include "lesson/script.h"
#include "view/bar.h"
#include "view/commands.h"
#include "view/help.h"
#include "view/keys.h"
#include "view/layout.h"
#include "view/looks.h"
#include "view/narration.h"
#include "view/predict.h"
#include "view/session.h"
#include "view/statetext.h"
#include "view/words.h"
#include "web/bindings/json.h"

// The page's clock: its own performance.now(), or the one it hands the module
// as `now` (a test's clock that moves only when told, or the page's clock put
// forward to the moment Auto's step is due). Auto's pace is counted on it, so
// every TickIn is in the page's own milliseconds.
// clang-format off
EM_JS(double, lesson_clock, (), {
    return Module["now"] ? Module["now"]() : performance.now();
});
// clang-format on

namespace {

using view::layout::Rect;
using web::Json;

// The user's language: the translations the page loaded, by context and
// source text, as the desktop's translation file holds them.
std::map<std::pair<std::string, std::string>, std::string> Translations;

std::string Translated(std::string_view Context, std::string_view Source)
{
    const auto Found = Translations.find({std::string(Context), std::string(Source)});
    return Found == Translations.end() ? std::string(Source) : Found->second;
}

std::unique_ptr<view::Session> Lesson;
std::string Reply;  // the last answer, read by the page before its next call

const char* Answer(const Json& Out)
{
    Reply = Out.Str();
    return Reply.c_str();
}

// A colour as CSS, from the core's one table of colours: a system colour as
// a plain light desktop has it, the page having no desktop of its own.
std::string Css(view::looks::Rgb Color)
{
    // By hand: printf's formatter would be a tenth of the page's WebAssembly.
    std::string Text = "#";
    for (int Channel : {Color.Red, Color.Green, Color.Blue}) {
        Text += "0123456789abcdef"[(Channel >> 4) & 0xF];
        Text += "0123456789abcdef"[Channel & 0xF];
    }
    return Text;
}

std::string Css(display::TColor Color)
{
    return Css(view::looks::Decode(Color, view::looks::LightDesktop));
}

void Write(Json& Out, std::string_view Name, const Rect& R)
{
    Out.Key(Name).Open('[').Number(R.Left).Number(R.Top).Number(R.Width).Number(R.Height).Close(']');
}

void WriteLook(Json& Out, view::layout::Look Which)
{
    const view::layout::LookRow Look = view::layout::LookOf(Which);
    Out.Key("look").Open('{');
    Out.Field("face", Look.Face.Face).Field("px", Look.Face.PixelHeight).Field("bold", Look.Face.Bold);
    Out.Field("color", Css(Look.Color)).Field("static", Look.Static);
    Out.Close('}');
}

// A caption as the user reads it: in the page's language.
std::string Caption(const char* Source, bool Translate = true)
{
    return Translate ? Translated(view::layout::Context, Source) : std::string(Source);
}

std::string_view RunName(lesson::RunState Run)
{
    switch (Run) {
    case lesson::RunState::Idle: return "Idle";
    case lesson::RunState::ByHand: return "ByHand";
    case lesson::RunState::Automatic: return "Automatic";
    }
    return "";
}

// A key's modifiers, as bits of one number.
enum Modifier { Shift = 1, Ctrl = 2, Alt = 4, System = 8, Repeat = 16 };

void WriteLines(Json& Out, const view::Changes& Changed)
{
    const view::Picture& Shown = Lesson->Shown();
    Out.Key("lines").Open('[');
    for (int LineNo : Changed.Lines) {
        const view::LineLook& Line = Shown.Line(LineNo);
        const view::Heard Heard =
            view::HeardOfLine(Shown, LineNo, Lesson->Words().Program[static_cast<std::size_t>(LineNo - 1)],
                              Lesson->Translator());
        Out.Open('{').Field("n", LineNo).Field("font", Css(Line.Font));
        Out.Field("background", Css(view::looks::LineBackground(Line))).Field("current", Line.Current);
        Out.Field("name", Heard.Name).Field("says", Heard.Description).Close('}');
    }
    Out.Close(']');
}

void WriteValue(Json& Out, const view::layout::ValueRow& Row)
{
    const view::Picture& Shown = Lesson->Shown();
    const view::ValueLook& Value = Shown.Value(Row.Shows);
    const view::Heard Heard = view::HeardOf(Shown, Row.Shows, Lesson->Translator());
    Out.Open('{').Field("name", Row.Name).Field("text", Value.Text).Field("fill", Css(Value.Fill));
    Out.Field("label", Heard.Name).Field("says", Heard.Said()).Close('}');
}

// "Шаг 40 из 124": the steps the run has taken, of a whole run's.
std::string StepCounter(int Steps)
{
    return view::Arg(view::Arg(Translated(view::bar::Context, view::bar::StepOf), std::to_string(Steps)),
                     std::to_string(lesson::RunLength));
}

// The predict mode as the window shows it: whether it is on, the question
// (none while nothing is asked), whether it asks for a value (the field
// then takes the keyboard), the last answers' verdict, the score, and the
// row the keyboard's frame is on (0: none).
void WritePrediction(Json& Out, const view::predict::Shown& Mode)
{
    Out.Key("predict").Open('{').Field("on", Mode.On).Field("question", Mode.Question);
    Out.Field("asksValue", Mode.AsksValue).Field("verdict", Mode.Verdict).Field("score", Mode.Score);
    Out.Field("frame", Mode.Frame).Close('}');
}

// What an update shows: the picture's changes, and the run, what can be done,
// the focus, the page, the help, full screen, the timer and the predict mode.
void WriteUpdate(Json& Out, const view::Update& Next)
{
    const view::Picture& Shown = Lesson->Shown();
    const view::Changes& Changed = Next.Changed;
    WriteLines(Out, Changed);
    Out.Key("values").Open('[');
    for (display::Box Panel : Changed.Boxes)
        WriteValue(Out, view::layout::ValuePanelOf(Panel));
    for (view::CellPlace Cell : Changed.Cells)
        WriteValue(Out, view::layout::ValuePanelOf(Cell));
    Out.Close(']');
    if (Changed.ScreenFrom >= 0) {
        Out.Field("screenFrom", Changed.ScreenFrom).Key("screen").Open('[');
        const auto& Screen = Shown.Screen();
        for (std::size_t n = static_cast<std::size_t>(Changed.ScreenFrom); n < Screen.size(); ++n)
            Out.String(Screen[n]);
        Out.Close(']');
    }
    Out.Key("buttons").Open('[');
    for (lesson::Button Which : Changed.Buttons)
        Out.Open('{')
            .Field("name", view::layout::ButtonOf(Which).Name)
            .Field("enabled", Shown.ButtonEnabled(Which))
            .Close('}');
    Out.Close(']');
    Out.Field("sentence", Next.Sentence).Field("runEnded", Next.RunEnded);
    Out.Field("run", RunName(Next.Run)).Field("steps", Next.Steps).Field("counter", StepCounter(Next.Steps));
    Out.Field("pace", view::PaceSentence(Lesson->Interval(), Lesson->Translator()));
    Out.Key("available").Open('[');
    for (view::Command What : view::AllCommands)
        if (Next.Available[view::IndexOf(What)])
            Out.String(view::NameOf(What));
    Out.Close(']');
    if (Next.Focus)
        Out.Field("focus", view::NameOf(*Next.Focus));
    if (Next.Page)
        Out.Field("page", *Next.Page);
    if (Next.Help)
        Out.Field("help", *Next.Help);
    if (Next.FullScreen)
        Out.Field("fullScreen", *Next.FullScreen);
    if (Next.TickIn)
        Out.Field("tickIn", *Next.TickIn);
    if (Next.Predict)
        WritePrediction(Out, *Next.Predict);
}

// The update since the last one, with what the event itself answered.
const char* Taken(std::string_view Answered, bool Value)
{
    Json Out;
    Out.Open('{').Field(Answered, Value);
    WriteUpdate(Out, Lesson->Take());
    Out.Close('}');
    return Answer(Out);
}

}  // namespace

extern "C" {

// The page's language, one text at a time, before lesson_open.
EMSCRIPTEN_KEEPALIVE void lesson_translate(const char* Context, const char* Source, const char* Translation)
{
    Translations[{Context, Source}] = Translation;
}

// The window as the layout table has it, with its captions in the page's
// language, its colours from the core's table, and the lesson's program text.
EMSCRIPTEN_KEEPALIVE const char* lesson_layout()
{
    namespace layout = view::layout;
    namespace looks = view::looks;
    Json Out;
    Out.Open('{');
    Out.Key("client").Open('[').Number(layout::ClientSize.Width).Number(layout::ClientSize.Height).Close(']');
    Write(Out, "pageArea", layout::PageArea);
    Out.Field("title", Caption(layout::Title)).Field("pageControl", layout::PageControl);
    WriteLook(Out, layout::Look::Form);
    Out.Field("buttonFace", Css(display::clBtnFace));
    Out.Key("focusRing").Open('{').Field("color", Css(looks::FocusRing));
    Out.Field("width", looks::FocusRingWidth).Field("inset", looks::FocusRingInset).Close('}');
    Out.Key("pages").Open('[');
    for (const layout::PageRow& Row : layout::Pages())
        Out.Open('{').Field("name", Row.Name).Field("caption", Caption(Row.Caption)).Close('}');
    Out.Close(']');
    Out.Key("panels").Open('[');
    for (const layout::PanelRow& Row : layout::Panels()) {
        Out.Open('{').Field("name", Row.Name).Field("parent", Row.Parent);
        Write(Out, "rect", Row.Where);
        Out.Field("raised", Row.Outer == layout::Bevel::Raised).Field("own", Row.OwnBackground).Close('}');
    }
    Out.Close(']');
    const layout::ListingLayout& Listing = layout::Listing();
    Out.Key("listing").Open('{').Field("name", Listing.ScrollBox);
    Write(Out, "rect", Listing.Where);
    Out.Field("holder", Listing.Holder)
        .Field("gutter", Listing.Gutter)
        .Field("gutterWidth", Listing.GutterWidth);
    Out.Field("spacer", Listing.Spacer).Field("spacerWidth", Listing.SpacerWidth).Field("code", Listing.Code);
    Out.Field("margin", Listing.PanelMargin).Field("gutterColor", Css(looks::GutterNumber));
    Out.Field("background", Css(looks::ListingBackground));
    WriteLook(Out, layout::Look::Listing);
    Out.Close('}');
    Out.Key("labels").Open('[');
    for (const layout::LabelRow& Row : layout::Labels()) {
        Out.Open('{').Field("name", Row.Name).Field("parent", Row.Parent);
        Out.Field("caption", Caption(Row.Caption, Row.Translated));
        Write(Out, "rect", Row.Where);
        Out.Field("centre", Row.Alignment == layout::Align::TopCentre);
        WriteLook(Out, Row.Style);
        Out.Close('}');
    }
    Out.Close(']');
    Out.Key("values").Open('{').Field("parent", layout::ValueParent);
    Out.Key("size").Open('[').Number(layout::ValueSize.Width).Number(layout::ValueSize.Height).Close(']');
    WriteLook(Out, layout::Look::Value);
    Out.Key("rows").Open('[');
    for (const layout::ValueRow& Row : layout::ValuePanels())
        Out.Open('{').Field("name", Row.Name).Field("left", Row.Left).Field("top", Row.Top).Close('}');
    Out.Close(']').Close('}');
    const layout::ScreenLayout& Screen = layout::Screen();
    Out.Key("screen").Open('{').Field("name", Screen.Name).Field("parent", Screen.Parent);
    Out.Field("label", view::ScreenName(Translated));
    Write(Out, "rect", Screen.Where);
    Out.Field("background", Css(Screen.Background));
    WriteLook(Out, layout::Look::Screen);
    Out.Close('}');
    Out.Key("buttons").Open('{').Field("parent", layout::ButtonParent).Field("top", layout::ButtonTop);
    Out.Field("height", layout::ButtonHeight).Field("glyphSize", layout::GlyphSize).Key("rows").Open('[');
    for (const layout::ButtonRow& Row : layout::Buttons()) {
        Out.Open('{').Field("name", Row.Name).Field("command", view::NameOf(view::CommandOf(Row.Which)));
        Out.Field("focus", view::NameOf(view::FocusableOf(Row.Which)));
        Out.Field("left", Row.Left).Field("width", Row.Width);
        Out.Field("caption", Caption(Row.Caption)).Field("glyph", Row.Glyph).Close('}');
    }
    Out.Close(']').Close('}');
    const layout::CopyPageLayout& Copy = layout::CopyText();
    Out.Key("copy").Open('{').Field("name", Copy.Name).Field("label", view::CopyTextName(Translated));
    Write(Out, "rect", Copy.Where);
    // A text box's own background: white, as the desktop's text boxes have it.
    Out.Field("background", Css(display::clWhite));
    WriteLook(Out, layout::Look::CopyPage);
    Out.Close('}');
    Out.Key("program").Open('[');
    for (const std::string& Line : view::LessonTexts(Translated).Program)
        Out.String(Line);
    Out.Close(']');
    Out.Close('}');
    return Answer(Out);
}

// What the help says, in the page's language: the keys from the core's key
// table, as a page has them, what the colours mean, each with a sample
// drawn as the lesson draws it, and the version.
EMSCRIPTEN_KEEPALIVE const char* lesson_help()
{
    namespace help = view::help;
    namespace looks = view::looks;
    Json Out;
    Out.Open('{');
    Out.Field("title", Translated(help::Context, help::Title));
    Out.Field("keysHeading", Translated(help::Context, help::KeysHeading));
    Out.Field("coloursHeading", Translated(help::Context, help::LegendHeading));
    Out.Field("close", Translated(help::Context, help::Close));
    // As the programs print it for --version: the same in every language.
    Out.Field("version", "array-lesson " LESSON_VERSION);
    Out.Key("keys").Open('[');
    for (const view::KeyLine& Line : view::KeyLines(Translated, false))
        Out.Open('{').Field("keys", Line.Keys).Field("meaning", Line.Meaning).Close('}');
    Out.Close(']');
    // Each row on the sample the desktop's help shows it on.
    Out.Key("colours").Open('[');
    for (const help::LegendRow& Row : help::Legend()) {
        const help::Sample Shown = help::SampleOf(Row);
        Out.Open('{').Field("sample", Shown.Text).Field("background", Css(Shown.Background));
        Out.Field("color", Css(Shown.Font))
            .Field("meaning", Translated(help::Context, Row.Meaning))
            .Close('}');
    }
    Out.Close(']');
    Out.Close('}');
    return Answer(Out);
}

// The bar beside the window, in the page's language: its controls, each
// with its command, what the step counter counts to, the link's words, the
// name of every command there is (every one must have a control, or a key),
// and the predict mode's strip.
EMSCRIPTEN_KEEPALIVE const char* lesson_bar()
{
    namespace bar = view::bar;
    Json Out;
    Out.Open('{');
    Out.Field("name", Translated(bar::Context, bar::Name)).Field("runLength", lesson::RunLength);
    Out.Field("goTo", Translated(bar::Context, bar::GoTo));
    Out.Field("link", Translated(bar::Context, bar::Link))
        .Field("linkCopied", Translated(bar::Context, bar::LinkCopied));
    Out.Key("controls").Open('[');
    for (const bar::Control& Row : bar::Controls)
        Out.Open('{')
            .Field("command", view::NameOf(Row.What))
            .Field("label", Translated(bar::Context, Row.Label))
            .Close('}');
    Out.Close(']');
    Out.Key("commands").Open('[');
    for (view::Command What : view::AllCommands)
        Out.String(view::NameOf(What));
    Out.Close(']');
    // The predict mode's strip: its look, and the keys of the keypad beside
    // its value field, named as the help names them, for a pointer or a
    // finger with no keyboard.
    Out.Key("predict").Open('{');
    WriteLook(Out, view::layout::Look::Strip);
    Out.Field("minus", view::KeyName(view::Key::Minus, view::Chord::Plain, Translated));
    Out.Field("enter", view::KeyName(view::Key::Return, view::Chord::Plain, Translated));
    Out.Field("escape", view::KeyName(view::Key::Escape, view::Chord::Plain, Translated));
    Out.Close('}');
    Out.Close('}');
    return Answer(Out);
}

// A new lesson in the page's language: the first show, everything in one update.
EMSCRIPTEN_KEEPALIVE const char* lesson_open()
{
    Lesson = std::make_unique<view::Session>(view::LessonTexts(Translated), Translated,
                                             [] { return lesson_clock(); });
    Json Out;
    Out.Open('{');
    WriteUpdate(Out, Lesson->Open());
    Out.Close('}');
    return Answer(Out);
}

// A command by its name ("Start", "Back", "ShowPage"), with its number (the
// step of GoTo, the page of ShowPage); done: whether it could be done now.
EMSCRIPTEN_KEEPALIVE const char* lesson_do(const char* Name, int N)
{
    const std::optional<view::Command> What = view::CommandNamed(Name);
    const bool Done = What && Lesson->Do(*What, N);
    return Taken("done", Done);
}

// A press of the mouse beside the open help; ours: it closed the help, and
// the page drops it.
EMSCRIPTEN_KEEPALIVE const char* lesson_press_beside_help()
{
    return Taken("ours", Lesson->PressBesideHelp());
}

// A key by the core's name for it ("PageDown", "Plus"), with its modifiers
// (Modifier); ours: whether it was the lesson's, when the page stops it from
// going on.
EMSCRIPTEN_KEEPALIVE const char* lesson_key(const char* Name, int Modifiers)
{
    bool Ours = false;
    if (const std::optional<view::Key> Which = view::KeyNamed(Name)) {
        view::KeyPress Press{*Which};
        Press.Shift = (Modifiers & Shift) != 0;
        Press.Ctrl = (Modifiers & Ctrl) != 0;
        Press.Alt = (Modifiers & Alt) != 0;
        Press.System = (Modifiers & System) != 0;
        Press.Repeat = (Modifiers & Repeat) != 0;
        Ours = Lesson->Key(Press);
    }
    return Taken("ours", Ours);
}

// The predict mode's value field answered with Return (or the keypad's
// Enter): its text, as typed; taken: whether it was a value (digits, with a
// minus or not) and answered the question. Where it was not, nothing is done
// and the text stays to be mended.
EMSCRIPTEN_KEEPALIVE const char* lesson_answer_value(const char* Text)
{
    return Taken("taken", Lesson->AnswerValue(Text));
}

// The keyboard focus moved, by the user or the browser: where it is now, by
// the core's name ("Tabs", "Next", "None"). Nothing shown changes with it.
EMSCRIPTEN_KEEPALIVE void lesson_focused(const char* Name)
{
    Lesson->Focused(view::FocusableNamed(Name).value_or(view::Focusable::None));
}

// The page's one-shot timer ran out, or the page was shown again: the core
// takes Auto's step if it is due.
EMSCRIPTEN_KEEPALIVE const char* lesson_tick()
{
    Lesson->Tick();
    return Taken("ticked", true);
}

// Everything the lesson shows now, as if all of it had changed, and what
// frames it: what the page's tests hold the page to. Takes nothing, so the
// next update says what it would have said.
EMSCRIPTEN_KEEPALIVE const char* lesson_picture()
{
    view::Update Now;
    Now.Changed = Lesson->Shown().Everything();
    Now.Run = Lesson->Run();
    Now.Steps = Lesson->Steps();
    Now.Available = Lesson->Available();
    Now.Focus = Lesson->Focus();
    Now.Page = Lesson->Page();
    Now.Help = Lesson->HelpShown();
    Now.FullScreen = Lesson->FullScreen();
    Now.Predict = Lesson->Prediction();
    Json Out;
    Out.Open('{');
    WriteUpdate(Out, Now);
    Out.Field("interval", Lesson->Interval());
    if (const std::optional<double> Due = Lesson->TickDue())
        Out.Key("tickDue").Number(static_cast<long long>(std::ceil(*Due)));
    Out.Close('}');
    return Answer(Out);
}

// The whole state as text, one fact a line, in the words every frontend
// reports it in: what the page and the desktop window are compared by.
EMSCRIPTEN_KEEPALIVE const char* lesson_state()
{
    Reply = view::SessionText(*Lesson);
    return Reply.c_str();
}

}  // extern "C"
