#pragma once

// Texts for the Windows program: the lesson's translations, compiled in from
// the same Qt Linguist files the desktop and the page use, and the change
// from the core's UTF-8 to the UTF-16 that Windows takes.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "view/words.h"

namespace texts {

struct TranslatedText {
    const char* Language;  // "en"
    const char* Context;
    const char* Source;
    const char* Translation;
};
// Every finished translation of every language (made at build time).
std::span<const TranslatedText> Translations();

// The language the lesson speaks: its own (the sources, Russian) or one of
// the translations'.
void SetLanguage(std::string_view Code);
std::string_view Language();

// Source under Context in the lesson's language; Source where there is none.
std::string Translated(std::string_view Context, std::string_view Source);
// The same in the language Code, whatever the lesson's.
std::string TranslatedInto(std::string_view Code, std::string_view Context, std::string_view Source);

// The desktop's languages, most wanted first, as BCP 47 names ("en-US").
std::vector<std::string> PreferredLanguages();

std::wstring Wide(std::string_view Utf8);
std::string Utf8(std::wstring_view Wide);

}  // namespace texts
