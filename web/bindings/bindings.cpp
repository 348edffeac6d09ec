// The core as the page sees it: plain C functions that take numbers and
// strings and give back JSON text (valid until the next call). The page keeps
// no rule of the lesson: what a line, a box or a button shows, what a step
// says and where a step back ends are all decided here, by the same core the
// desktop window runs.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "lesson/lesson.h"
#include "lesson/script.h"
#include "view/layout.h"
#include "view/narration.h"
#include "view/session.h"
#include "view/words.h"
#include "web/bindings/json.h"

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

// A colour as CSS: an explicit one as #rrggbb, a system colour of the desktop
// as the page's custom property for it (--system-15 for the button face).
std::string Css(display::TColor Color)
{
    if (display::IsSystemColor(Color))
        return "var(--system-" + std::to_string(Color & 0xFF) + ")";
    char Hex[8];
    std::snprintf(Hex, sizeof Hex, "#%02x%02x%02x", display::RedOf(Color), display::GreenOf(Color),
                  display::BlueOf(Color));
    return Hex;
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

std::string ButtonName(lesson::Button Which)
{
    return view::layout::ButtonOf(Which).Name;
}

void WriteValue(Json& Out, const view::layout::ValueRow& Row)
{
    const view::Picture& Shown = Lesson->Shown();
    const view::ValueLook& Value = Shown.Value(Row.Shows);
    const view::Translate& Tr = Lesson->Translator();
    std::string Says = view::ValueWords(Value, Tr);
    const std::string Mark = view::MarkWords(Value.Fill, Tr);
    if (!Mark.empty())
        Says += ", " + Mark;
    Out.Open('{').Field("name", Row.Name).Field("text", Value.Text).Field("fill", Css(Value.Fill));
    Out.Field("says", Says).Close('}');
}

const char* Update(const view::Changes& Changed, const std::string& Sentence, bool RunEnded = false)
{
    const view::Picture& Shown = Lesson->Shown();
    Json Out;
    Out.Open('{');
    Out.Key("lines").Open('[');
    for (int LineNo : Changed.Lines) {
        const view::LineLook& Line = Shown.Line(LineNo);
        Out.Open('{').Field("n", LineNo).Field("font", Css(Line.Font)).Field("current", Line.Current);
        Out.Field("says", view::LineDescription(Line, Lesson->Translator())).Close('}');
    }
    Out.Close(']');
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
            .Field("name", ButtonName(Which))
            .Field("enabled", Shown.ButtonEnabled(Which))
            .Close('}');
    Out.Close(']');
    if (Changed.Timer || Changed.TimerRearmed)
        Out.Key("timer")
            .Open('{')
            .Field("on", Shown.TimerEnabled())
            .Field("rearmed", Changed.TimerRearmed)
            .Field("interval", Shown.Interval())
            .Close('}');
    Out.Field("sentence", Sentence);
    Out.Field("canStepBack", Lesson->Engine().CanStepBack()).Field("steps", Lesson->Engine().StepsTaken());
    Out.Field("canPageDown", Lesson->CanPageDown()).Field("canPageUp", Lesson->CanPageUp());
    Out.Field("runEnded", RunEnded);
    Out.Close('}');
    return Answer(Out);
}

const char* TakeUpdate()
{
    view::Update Next = Lesson->Take();
    return Update(Next.Changed, Next.Sentence, Next.RunEnded);
}

}  // namespace

extern "C" {

// The page's language, one text at a time, before lesson_open.
EMSCRIPTEN_KEEPALIVE void lesson_translate(const char* Context, const char* Source, const char* Translation)
{
    Translations[{Context, Source}] = Translation;
}

// The window as the layout table has it, with its captions in the page's
// language, and the lesson's program text.
EMSCRIPTEN_KEEPALIVE const char* lesson_layout()
{
    namespace layout = view::layout;
    Json Out;
    Out.Open('{');
    Out.Key("client").Open('[').Number(layout::ClientSize.Width).Number(layout::ClientSize.Height).Close(']');
    Out.Key("page").Open('[').Number(layout::PageSize.Width).Number(layout::PageSize.Height).Close(']');
    Out.Field("title", Caption(layout::Title)).Field("pageControl", layout::PageControl);
    WriteLook(Out, layout::Look::Form);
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
    Out.Field("margin", Listing.PanelMargin).Field("gutterColor", Css(display::clGutterGrey));
    Out.Field("background", Css(display::clWhite));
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
    for (const layout::ValueRow& Row : layout::ValuePanels()) {
        Out.Open('{').Field("name", Row.Name).Field("left", Row.Left).Field("top", Row.Top);
        Out.Field("label", view::PlaceName(Row.Shows)).Close('}');
    }
    Out.Close(']').Close('}');
    const layout::ScreenLayout& Screen = layout::Screen();
    Out.Key("screen").Open('{').Field("name", Screen.Name).Field("parent", Screen.Parent);
    Write(Out, "rect", Screen.Where);
    Out.Field("background", Css(Screen.Background));
    WriteLook(Out, layout::Look::Screen);
    Out.Close('}');
    Out.Key("buttons").Open('{').Field("parent", layout::ButtonParent).Field("top", layout::ButtonTop);
    Out.Field("height", layout::ButtonHeight).Field("glyphSize", layout::GlyphSize).Key("rows").Open('[');
    for (const layout::ButtonRow& Row : layout::Buttons()) {
        Out.Open('{').Field("name", Row.Name).Field("left", Row.Left).Field("width", Row.Width);
        Out.Field("caption", Caption(Row.Caption)).Field("glyph", Row.Glyph).Close('}');
    }
    Out.Close(']').Close('}');
    const layout::CopyPageLayout& Copy = layout::CopyText();
    Out.Key("copy").Open('{').Field("name", Copy.Name);
    Write(Out, "rect", Copy.Where);
    WriteLook(Out, layout::Look::CopyPage);
    Out.Close('}');
    Out.Field("timerInterval", layout::TimerInterval);
    Out.Key("program").Open('[');
    for (const std::string& Line : view::LessonTexts(Translated).Program)
        Out.String(Line);
    Out.Close(']');
    Out.Close('}');
    return Answer(Out);
}

// A new lesson in the page's language; everything it shows.
EMSCRIPTEN_KEEPALIVE const char* lesson_open()
{
    Lesson = std::make_unique<view::Session>(view::LessonTexts(Translated), Translated);
    Lesson->Take();
    return Update(Lesson->Shown().Everything(), {});
}

// Everything the lesson shows now, as if all of it had changed: what the
// page's tests hold the page to.
EMSCRIPTEN_KEEPALIVE const char* lesson_picture()
{
    return Update(Lesson->Shown().Everything(), {});
}

// A click on a button, in the order of lesson::AllButtons.
EMSCRIPTEN_KEEPALIVE const char* lesson_press(int Button)
{
    if (Button >= 0 && Button < static_cast<int>(lesson::ButtonCount))
        Lesson->Press(lesson::AllButtons[static_cast<std::size_t>(Button)]);
    return TakeUpdate();
}

EMSCRIPTEN_KEEPALIVE const char* lesson_tick()
{
    Lesson->Tick();
    return TakeUpdate();
}

EMSCRIPTEN_KEEPALIVE const char* lesson_step_back()
{
    Lesson->StepBack();
    return TakeUpdate();
}

// The keys of a presenter's remote and of getting around (see view::Session).
EMSCRIPTEN_KEEPALIVE const char* lesson_page_down()
{
    Lesson->PageDown();
    return TakeUpdate();
}

EMSCRIPTEN_KEEPALIVE const char* lesson_page_up()
{
    Lesson->PageUp();
    return TakeUpdate();
}

EMSCRIPTEN_KEEPALIVE const char* lesson_home()
{
    Lesson->Home();
    return TakeUpdate();
}

EMSCRIPTEN_KEEPALIVE const char* lesson_end()
{
    Lesson->End();
    return TakeUpdate();
}

// Auto's pace: + and -.
EMSCRIPTEN_KEEPALIVE const char* lesson_faster()
{
    Lesson->Faster();
    return TakeUpdate();
}

EMSCRIPTEN_KEEPALIVE const char* lesson_slower()
{
    Lesson->Slower();
    return TakeUpdate();
}

// A link's moment: step Step of a run by hand (clamped to the steps a run by
// hand can show), reached from the lesson as it opened.
EMSCRIPTEN_KEEPALIVE const char* lesson_go_to(int Step)
{
    Lesson->GoToStep(Step);
    return TakeUpdate();
}

}  // extern "C"
