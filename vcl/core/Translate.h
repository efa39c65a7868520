#pragma once

// The texts a user reads, in the user's language.
//
// Every such text is written in English in the source, wrapped in Tr with
// the name of the place it belongs to; the translation catalogues are keyed
// by that pair. Until a language is chosen, or when the chosen language has
// no translation of a text, Tr answers the English text itself, so that the
// program always has words to show.
//
// This header needs nothing but the standard library: the reports that run
// without a display, and code that must not see the toolkit, call it too.

#include <string>
#include <vector>

// The text in the chosen language, as UTF-8. The pointer stays valid for the
// rest of the program.
const char* Tr(const char* context, const char* english);

// The language the environment asks for, by the rules desktop programs on
// Linux follow: the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is
// set and not empty decides. LANGUAGE may list several languages with ':'
// between them; the first one offered wins there. A value such as
// "de_DE.UTF-8" or "nb_NO" names its language in the part before '_', '.'
// or '@'. The answer is the language's code among `offered`, or "" for
// English (also for "C", "POSIX" and a language not offered). "no", the
// older code for Norwegian, is taken as "nb".
std::string ChooseLanguage(const char* language, const char* lcAll, const char* lcMessages,
                           const char* lang, const std::vector<std::string>& offered);

// The same, asked of this process's environment.
std::string LanguageFromEnvironment(const std::vector<std::string>& offered);

// Loads the catalogue "<catalogue>_<language>.qm" from the first of
// `folders` that has it, and the toolkit's own translations of its standard
// dialogs and buttons where the system has them. An empty language, or a
// catalogue found nowhere, leaves the program in English; the answer says
// whether the catalogue was loaded. Call it before any window is made.
bool UseLanguage(const std::string& language, const std::string& catalogue,
                 const std::vector<std::string>& folders);

// The language in use: "" for English.
std::string CurrentLanguage();

// Back to English: unloads every catalogue. For tests that run one language
// after another.
void UseEnglish();
