/*
 * Looks up the lesson's texts in the compiled translations and converts between UTF-8 and UTF-16.
 * SetLanguage keeps the one shared state, a language code, which Translated hands to
 * TranslatedInto. Language names from Windows pass through Utf8 before they are returned.
 */
#include "win32/texts.h"

#include <windows.h>

namespace texts {

namespace {

// Empty until SetLanguage is called, and while it is empty the sources' own texts are shown.
std::string Current;

}  // namespace

void SetLanguage(std::string_view Code)
{
    Current = Code;
}

// A view into Current: the next SetLanguage makes it stale.
std::string_view Language()
{
    return Current;
}

std::string Translated(std::string_view Context, std::string_view Source)
{
    return TranslatedInto(Current, Context, Source);
}

std::string TranslatedInto(std::string_view Code, std::string_view Context, std::string_view Source)
{
    // A few hundred rows, looked up when a text is shown: a plain search is
    // quick enough and needs no table built at start.
    if (!Code.empty())
        for (const TranslatedText& Row : Translations())
            if (Row.Language == Code && Row.Context == Context && Row.Source == Source)
                return Row.Translation;
    return std::string(Source);
}

std::vector<std::string> PreferredLanguages()
{
    std::vector<std::string> Names;
    ULONG Count = 0;
    ULONG Length = 0;
    // The first call, without a buffer, only asks for the length in characters, closing nulls
    // included.
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &Count, nullptr, &Length) && Length > 0) {
        // Each name ends in a null and one more null ends the list: "en-US", null, "ru-RU", null,
        // null gives two names.
        std::wstring List(Length, L'\0');
        if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &Count, List.data(), &Length))
            for (const wchar_t* Name = List.c_str(); *Name; Name += wcslen(Name) + 1)
                Names.push_back(Utf8(Name));
    }
    if (Names.empty()) {
        wchar_t Name[LOCALE_NAME_MAX_LENGTH] = {};
        if (GetUserDefaultLocaleName(Name, LOCALE_NAME_MAX_LENGTH) > 0)
            Names.push_back(Utf8(Name));
    }
    return Names;
}

std::wstring Wide(std::string_view Utf8)
{
    if (Utf8.empty())
        return {};
    // The size is given, not left to a closing null, so Length counts the text alone. Empty text
    // has returned already, since the call refuses a size of 0.
    const int Length =
        MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), nullptr, 0);
    std::wstring Out(static_cast<std::size_t>(Length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), Out.data(), Length);
    return Out;
}

std::string Utf8(std::wstring_view Wide)
{
    if (Wide.empty())
        return {};
    const int Length = WideCharToMultiByte(CP_UTF8, 0, Wide.data(), static_cast<int>(Wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string Out(static_cast<std::size_t>(Length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Wide.data(), static_cast<int>(Wide.size()), Out.data(), Length, nullptr,
                        nullptr);
    return Out;
}

}  // namespace texts
