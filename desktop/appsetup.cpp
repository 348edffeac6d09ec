#include "desktop/appsetup.h"

#include "desktop/adapters/destroyedwindow.h"
#include "desktop/embeddedimages.h"
#include "view/options.h"

#include <QApplication>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

QImage EmbeddedImage(const embedded::Image& Image)
{
    // The pixels are constant and outlive the program; QImage only reads them.
    return QImage(reinterpret_cast<const uchar*>(Image.Pixels), Image.Width, Image.Height,
                  static_cast<qsizetype>(Image.Width) * 4, QImage::Format_ARGB32_Premultiplied);
}

QIcon ProgramIcon()
{
    QIcon Icon;
    for (const char* Size : {"icon/16", "icon/24", "icon/32", "icon/48"})
        if (const embedded::Image* Found = embedded::Find(Size))
            Icon.addPixmap(QPixmap::fromImage(EmbeddedImage(*Found)));
    return Icon;
}

QString DesktopLanguage()
{
    std::vector<std::string> Preferred;
    for (const QString& Name : QLocale::system().uiLanguages())
        Preferred.push_back(Name.toStdString());
    return QString::fromUtf8(options::LanguageFor(Preferred));
}

view::Translate EnglishTexts()
{
    auto English = std::make_shared<QTranslator>();
    if (!English->load(QStringLiteral(":/i18n/array-lesson_en")))
        return view::Untranslated;
    return [English](std::string_view Context, std::string_view Source) {
        const QString Found = English->translate(std::string(Context).c_str(), std::string(Source).c_str());
        return Found.isEmpty() ? std::string(Source) : Found.toStdString();
    };
}

std::unique_ptr<QTranslator> QtTranslation(const QString& Language)
{
    auto Translator = std::make_unique<QTranslator>();
    if (!Translator->load(QStringLiteral("qtbase_") + Language,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    QCoreApplication::installTranslator(Translator.get());
    return Translator;
}

std::vector<std::unique_ptr<QTranslator>> InstallLanguage(const QString& Language)
{
    std::vector<std::unique_ptr<QTranslator>> Installed;
    // The lesson is written in Russian; other languages come with the program,
    // compiled from translations/.
    if (Language != QLatin1String("ru")) {
        auto Lesson = std::make_unique<QTranslator>();
        if (Lesson->load(QStringLiteral(":/i18n/array-lesson_") + Language)) {
            QCoreApplication::installTranslator(Lesson.get());
            Installed.push_back(std::move(Lesson));
        }
    }
    // Qt's own texts are English already.
    if (Language != QLatin1String("en")) {
        if (auto Qt = QtTranslation(Language))
            Installed.push_back(std::move(Qt));
    }
    return Installed;
}

void SetUpApplication(QApplication& Application, const QString& Language)
{
    QApplication::setApplicationVersion(QStringLiteral(LESSON_VERSION));
    // Title bars, task bars and Alt+Tab take the icon from here on every
    // platform; an installed menu entry names the same icon.
    QApplication::setWindowIcon(ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("array-lesson"));
    // A window destroyed from outside is closed, and the program ends with it.
    DestroyedWindowCloser::Install();
    // Every text of the window in the lesson's language, Qt's context menus
    // included, whatever the system's locale.
    for (std::unique_ptr<QTranslator>& Translator : InstallLanguage(Language))
        Translator.release()->setParent(&Application);
}
