// The lesson window on the desktop: centred on it, its icon, Qt's own texts
// in Russian, and every text readable on a dark desktop as on a light one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <cmath>

#include "desktop/adapters/placement.h"
#include "desktop/appsetup.h"
#include "desktop/embeddedimages.h"
#include "desktop/widgets/colors.h"
#include "tests/support/lessonwindow.h"

using namespace support;

// The contrast of two colours as the core measures it (WCAG's ratio).
inline double Contrast(const QColor& A, const QColor& B)
{
    return view::looks::ContrastRatio(widgets::RgbOf(A), widgets::RgbOf(B));
}

TEST_F(LessonWindow, IsCentredOnTheDesktop)
{
    const QRect Desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // Placed again once the frame is known, so wait for that.
    auto Centred = [&] {
        return Form->frameGeometry().topLeft()
               == DesktopCentredTopLeft(Desktop, Form->frameGeometry().size());
    };
    EXPECT_TRUE(QTest::qWaitFor(Centred, 2000));
}

// The program's icon comes from the images compiled in, at every size the
// desktop asks for, and the application hands it to the window.
TEST(Application, IconHasEverySizeOfTheCompiledInImages)
{
    const QIcon Icon = ProgramIcon();
    EXPECT_EQ(Icon.availableSizes(), (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}}));
    for (int N : {16, 24, 32, 48}) {
        const embedded::Image* Compiled = embedded::Find("icon/" + std::to_string(N));
        ASSERT_NE(Compiled, nullptr) << N;
        const QImage Expected = EmbeddedImage(*Compiled);
        EXPECT_TRUE(Icon.pixmap(N, N).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied)
                    == Expected.convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << N << " px";
    }
}

TEST(Application, SetUpGivesTheWindowItsIconAndQtsOwnTextsInRussian)
{
    SetUpApplication(*qApp);
    TForm1 Form{nullptr, support::TestClock()};
    FormControls(Form).CopyPage();
    FormControls(Form).ScreenText();
    EXPECT_EQ(Form.windowIcon().availableSizes(), ProgramIcon().availableSizes());
    EXPECT_EQ(QGuiApplication::desktopFileName(), U("array-lesson"));

    // The context menus of the screen and the copy page, whatever the system locale.
    for (const char* Name : {"mOutText", "Memo1"}) {
        auto* Memo = Form.findChild<QPlainTextEdit*>(U(Name));
        ASSERT_NE(Memo, nullptr);
        std::unique_ptr<QMenu> Menu(Memo->createStandardContextMenu());
        QStringList Texts;
        for (QAction* Action : Menu->actions())
            if (!Action->isSeparator())
                Texts << Action->text().section(QLatin1Char('\t'), 0, 0);  // without the shortcut
        EXPECT_TRUE(Texts.contains(U("&Копировать"))) << Name << ": " << Texts.join(U(", ")).toStdString();
        EXPECT_TRUE(Texts.contains(U("Выделить всё"))) << Name << ": " << Texts.join(U(", ")).toStdString();
    }
}

namespace {

// A dark desktop as Breeze Dark or Adwaita's dark theme give it: light text on
// dark windows, and a dark tooltip colour.
QPalette DarkPalette()
{
    const QColor Window(0x31, 0x36, 0x3b);
    const QColor Light(0xef, 0xf0, 0xf1);
    QPalette P(Window, Window);
    for (auto Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
                      QPalette::BrightText, QPalette::HighlightedText})
        P.setColor(Role, Light);
    P.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
    P.setColor(QPalette::AlternateBase, QColor(0x31, 0x36, 0x3b));
    P.setColor(QPalette::ToolTipBase, QColor(0x31, 0x36, 0x3b));
    P.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    return P;
}

struct TextSite {
    QString Name;
    QColor Text;
    QColor Background;
};

QColor PaletteColor(const QWidget* W, QPalette::ColorRole Role)
{
    return W->palette().color(Role);
}

// Every text of the first page with the colour it is drawn in and the colour
// behind it; a value panel's fill is read from what it paints.
std::vector<TextSite> TextSites(TForm1& Form)
{
    std::vector<TextSite> Sites;
    auto Find = [&](const char* Name) { return Form.findChild<QWidget*>(QString::fromUtf8(Name)); };
    for (const char* Name : {"mOutText", "Memo1"}) {
        QWidget* Memo = Find(Name);
        Sites.push_back({Name, PaletteColor(Memo, QPalette::Text), PaletteColor(Memo, QPalette::Base)});
    }
    const struct {
        const char* Label;
        const char* Behind;
    } Labels[] = {{"Label4", "Panel7"}, {"Label9", "Panel6"},  {"Label3", "Panel2"},  {"Label8", "Panel5"},
                  {"Label2", "Panel2"}, {"Label1", "Panel2"},  {"Label19", "Panel2"}, {"Label6", "Panel2"},
                  {"Label5", "Panel2"}, {"Label18", "Panel2"}, {"Label13", "Panel2"}};
    for (const auto& L : Labels)
        Sites.push_back({L.Label, PaletteColor(Find(L.Label), QPalette::WindowText),
                         PaletteColor(Find(L.Behind), QPalette::Window)});
    for (const char* Name : {"bbStart", "bbNext", "bbStop", "bbAuto", "bbPauseAuto"})
        Sites.push_back({Name, PaletteColor(Find(Name), QPalette::ButtonText),
                         PaletteColor(Find(Name), QPalette::Button)});
    const FormControls W(Form);
    for (int n = 1; n <= lesson::LineCount; ++n) {
        const QLabel* Row = W.Row(n);
        Sites.push_back({QStringLiteral("line %1").arg(n), PaletteColor(Row, QPalette::WindowText),
                         PaletteColor(Row, QPalette::Window)});
    }
    // Three steps into a run: A[1, 1] written, i read, A[1, 2] as yet untouched.
    QTest::mouseClick(W.bbStart, Qt::LeftButton);
    for (int n = 0; n < 3; ++n)
        QTest::mouseClick(W.bbNext, Qt::LeftButton);
    const struct {
        const char* Mark;
        const char* Panel;
    } Marks[] = {{"normal", "za12"}, {"read", "z_i"}, {"written", "za11"}};
    for (const auto& M : Marks) {
        QWidget* Panel = Find(M.Panel);
        Sites.push_back({QStringLiteral("value panel, %1 mark").arg(M.Mark),
                         PaletteColor(Panel, QPalette::WindowText),
                         Panel->grab().toImage().pixelColor(8, 8)});
    }
    return Sites;
}

std::vector<TextSite> SitesUnder(const QPalette& Palette)
{
    const QPalette Before = QApplication::palette();
    QApplication::setPalette(Palette);
    TForm1 Form{nullptr, support::TestClock()};
    Form.show();
    FormControls(Form).CopyPage();
    FormControls(Form).ScreenText();
    std::vector<TextSite> Sites;
    if (QTest::qWaitForWindowExposed(&Form))
        Sites = TextSites(Form);
    QApplication::setPalette(Before);
    return Sites;
}

}  // namespace

// The desktop's palette may not make any text harder to read than the lesson
// draws it on a light desktop, and where the lesson fixes one colour of a pair
// the text keeps 4.5:1 on a dark desktop. (A few pairs are the lesson's own, both
// colours fixed, and are kept as they are: the light grey line numbers and
// headings, and the green condition on the yellow highlight.)
TEST(DarkDesktop, EveryTextStaysAsReadableAsOnALightOne)
{
    const std::vector<TextSite> Light = SitesUnder(QApplication::palette());
    const std::vector<TextSite> Dark = SitesUnder(DarkPalette());
    ASSERT_FALSE(Light.empty());
    ASSERT_EQ(Dark.size(), Light.size());
    for (std::size_t n = 0; n < Dark.size(); ++n) {
        const double Was = Contrast(Light[n].Text, Light[n].Background);
        const double Is = Contrast(Dark[n].Text, Dark[n].Background);
        EXPECT_GE(Is + 1e-9, std::min(view::looks::MinTextContrast, Was))
            << Dark[n].Name.toStdString() << ": " << Dark[n].Text.name().toStdString() << " on "
            << Dark[n].Background.name().toStdString() << " is " << Is << ":1, on a light desktop " << Was
            << ":1";
    }
    // The two that a dark desktop used to spoil.
    int Checked = 0;
    for (const TextSite& Site : Dark) {
        if (Site.Name == U("mOutText") || Site.Name == U("value panel, normal mark")) {
            EXPECT_GE(Contrast(Site.Text, Site.Background), view::looks::MinTextContrast)
                << Site.Name.toStdString();
            ++Checked;
        }
    }
    EXPECT_EQ(Checked, 2) << "a site of the check is missing";
}

// On a light desktop nothing changes: the screen's text is the desktop's, the
// normal mark is the desktop's tooltip colour.
TEST(DarkDesktop, ALightDesktopLooksAsItDid)
{
    int Checked = 0;
    for (const TextSite& Site : SitesUnder(QApplication::palette())) {
        if (Site.Name == U("mOutText")) {
            EXPECT_EQ(Site.Text, QApplication::palette().color(QPalette::Text));
            ++Checked;
        }
        if (Site.Name == U("value panel, normal mark")) {
            EXPECT_EQ(Site.Background, QApplication::palette().color(QPalette::ToolTipBase));
            ++Checked;
        }
    }
    EXPECT_EQ(Checked, 2) << "a site of the check is missing";
}

TEST(DarkDesktop, ContrastRatioIsWcags)
{
    for (int Level = 0; Level < 256; ++Level) {
        const double Channel = Level / 255.0;
        const double Expected =
            Channel <= 0.03928 ? Channel / 12.92 : std::pow((Channel + 0.055) / 1.055, 2.4);
        EXPECT_NEAR(view::looks::LinearLevel(Level), Expected, 1e-12) << Level;
    }
    EXPECT_NEAR(Contrast(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(Qt::white, Qt::white), 1.0, 1e-9);
    EXPECT_NEAR(Contrast(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(Contrast(QColor(128, 0, 0), QColor(255, 255, 220)), 10.74, 0.01);
}
